// The two loaders: ParGen.xml into the parameter record, the three table files into the
// six entry tables. The loaders keep their own defaults, which differ from the editors'.
#include <cstring>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/common/int_text.h"
#include "core/compiler/bank.h"
#include "core/common/project_xml.h"

namespace zvz {
namespace {

std::uint32_t CAN_Bit_Rate_Of(std::int32_t index)
{
    static constexpr std::uint32_t rates[] = {10000, 20000, 50000, 100000, 125000, 250000, 500000, 800000, 1000000};
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(rates)))
        return 250000;
    return rates[index];
}

std::uint32_t DN_Bit_Rate_Of(std::int32_t index)
{
    switch (index) {
    case 0:
        return 125000;
    case 2:
        return 500000;
    default:
        return 250000;
    }
}

// A value quoted in a message, cut short so that a huge attribute cannot flood the message box.
std::string Quoted(const std::string& text)
{
    constexpr std::size_t shown = 40;
    if (text.size() <= shown)
        return "\"" + text + "\"";
    return "\"" + text.substr(0, shown) + "...\"";
}

// Reads the numbers of one table row, and on failure says where and why.
class Row_Reader {
public:
    Row_Reader(const std::string& file, const char* container, std::size_t row, pugi::xml_node node, std::string& error)
        : File_(file), Container_(container), Row_(row), Node_(node), Error_(error)
    {
    }

    // 1- and 2-byte fields: the text must fit a signed 32-bit integer; the field keeps the low bits.
    bool Narrow(const char* name, std::uint32_t& out) { return Read(name, false, out); }
    // 4-byte fields: the text may be any signed 64-bit integer; the field keeps the low 32 bits.
    bool Wide(const char* name, std::uint32_t& out) { return Read(name, true, out); }

    bool Is_Text(const char* name, const char* expected)
    {
        const char* t = Attribute_View(Node_, name, Hint_);
        return t && std::strcmp(t, expected) == 0;
    }

private:
    bool Read(const char* name, bool wide, std::uint32_t& out)
    {
        const char* found = Attribute_View(Node_, name, Hint_);
        if (!found) {
            if (Node_.type() != pugi::node_element)
                return Fail(std::string("the row is not an element, so it has no attribute \"") + name + "\"");
            return Fail(std::string("the attribute \"") + name + "\" is missing");
        }
        const std::string_view text = found;
        if (wide) {
            if (std::optional<std::int64_t> v = Int_Text_64(text)) {
                out = static_cast<std::uint32_t>(static_cast<std::uint64_t>(*v));
                return true;
            }
        } else if (std::optional<std::int32_t> v = Int_Text(text)) {
            out = static_cast<std::uint32_t>(*v);
            return true;
        }
        return Fail(std::string("the attribute \"") + name + "\" holds " + Quoted(std::string(text)) +
                    ", which is not an integer number");
    }

    bool Fail(const std::string& what)
    {
        Error_ = "The file " + File_ + ", container \"" + Container_ + "\", row " + std::to_string(Row_) + ": " + what;
        return false;
    }

    const std::string& File_;
    const char* Container_;
    std::size_t Row_;
    pugi::xml_node Node_;
    pugi::xml_attribute Hint_; // attributes are mostly read in their stored order
    std::string& Error_;
};

enum class Row_Kind { SDO_Server, SDO_Client, PDO };

struct Table_Source {
    Table_Id Table;
    const char* Container;
};

// Index, sub-index, size and the addresses in slots 4 to 7 of an SDO row; a client row also
// names the device and its poll time. Addresses beyond the size are not read at all.
bool Load_SDO_Row(Row_Reader& r, bool client, TBankEntry& e)
{
    std::uint32_t v = 0;
    if (!r.Narrow("Index", v))
        return false;
    e.Obj_Index = static_cast<std::uint16_t>(v);
    if (!r.Narrow("SubIndex", v))
        return false;
    e.Obj_SubIndex = static_cast<std::uint8_t>(v);
    if (client) {
        if (!r.Narrow("Device_ID", v))
            return false;
        e.Node_ID = static_cast<std::uint8_t>(v);
        if (!r.Wide("Poll_Time", v))
            return false;
        e.Time_Value = v;
    }
    if (!r.Narrow("NByte", v))
        return false;
    e.Data_Len = static_cast<std::uint8_t>(v);
    static constexpr const char* names[] = {"Address_B1", "Address_B2", "Address_B3", "Address_B4"};
    static constexpr std::uint8_t needs[] = {0, 2, 4, 4};
    for (std::size_t k = 0; k < 4; ++k) {
        if (e.Data_Len < needs[k])
            continue;
        if (!r.Narrow(names[k], v))
            return false;
        e.DN_Address[4 + k] = static_cast<std::uint16_t>(v);
    }
    return true;
}

// COB-ID, time, size and the addresses in slots 0 to 7 of a PDO row.
bool Load_PDO_Row(Row_Reader& r, bool transmit, TBankEntry& e)
{
    std::uint32_t v = 0;
    if (!r.Wide("COB-ID", v))
        return false;
    e.COB_ID = v;
    if (!r.Wide(transmit ? "Send_Time" : "TimeOut", v))
        return false;
    e.Time_Value = v;
    if (!r.Narrow("Dimension", v))
        return false;
    e.Data_Len = static_cast<std::uint8_t>(v);
    static constexpr const char* names[] = {"Address_B1", "Address_B2", "Address_B3", "Address_B4",
                                            "Address_B5", "Address_B6", "Address_B7", "Address_B8"};
    for (std::size_t k = 0; k < 8; ++k) {
        // Address_B1 is read whatever the size; Address_B<k+1> only when the size reaches k + 1.
        if (k > 0 && e.Data_Len < k + 1)
            break;
        if (!r.Narrow(names[k], v))
            return false;
        e.DN_Address[k] = static_cast<std::uint16_t>(v);
    }
    return true;
}

std::uint8_t Mode_Of(Table_Id t, Row_Reader& r)
{
    switch (t) {
    case Table_Id::SDO_Srv_Write:
        return 1;
    case Table_Id::SDO_Cli_Write:
    case Table_Id::TX_PDO:
        // Bit 1: send also when the data change. Absent or any other text is no error.
        return r.Is_Text("On_Change", "Y") ? 3 : 1;
    default:
        return 0;
    }
}

} // namespace

Io_Result Compile_Model::Load_ParGen(const std::string& path)
{
    for (std::size_t i = 0; i < Table_Count; ++i)
        Params.Table_Address[i] = Device_Image_Address + static_cast<std::uint32_t>(Table_Offset[i]);

    Project_Xml xml;
    if (Io_Result r = Load_Project_Xml(path, xml); !r.Ok)
        return r;
    if (!xml.Exists)
        return {};
    const pugi::xml_node root = xml.Root();

    // Nothing in this file stops a compile: a missing element or a bad number takes a default.
    auto number = [&](const char* name, std::int32_t fallback) {
        std::optional<std::string> t = Element_Text(root, name);
        return t ? Int_Text_Or(*t, fallback) : fallback;
    };
    auto unsigned_number = [&](const char* name, std::int32_t fallback) {
        return static_cast<std::uint32_t>(number(name, fallback));
    };
    auto is_text = [&](const char* name, const char* expected) {
        std::optional<std::string> t = Element_Text(root, name);
        return t && *t == expected;
    };
    auto address = [&](std::array<std::uint8_t, 4>& bytes, const char* const(&names)[4],
                       const std::int32_t(&fallbacks)[4]) {
        for (std::size_t i = 0; i < 4; ++i)
            bytes[i] = static_cast<std::uint8_t>(number(names[i], fallbacks[i]));
    };

    Params.CAN_Device_ID = unsigned_number("CAN_ID_DEV", 10);
    Params.CAN_Bit_Rate = CAN_Bit_Rate_Of(number("CAN_BAUD", 5));
    Params.CAN_Flags = 0;
    if (is_text("CAN_SET_OPE", "1"))
        Params.CAN_Flags |= CAN_Flag_Set_Operational;
    if (is_text("CAN_NET_OPE", "1"))
        Params.CAN_Flags |= CAN_Flag_Net_Operational;
    // Seconds in the file, milliseconds in the device; wraps as unsigned 32-bit arithmetic does.
    Params.CAN_Start_Delay = unsigned_number("CAN_DELAY", 10) * 1000u;
    Params.SDO_Client_Timeout = unsigned_number("CAN_SDO_TIMEOUT", 10000);
    if (is_text("CANopen_Enable_Sync", "1"))
        Params.CAN_Flags |= CAN_Flag_Sync;
    // Milliseconds in the file, microseconds in the device.
    Params.Sync_Period = unsigned_number("CANopen_Sync_Time", 1000) * 1000u;
    Params.DN_Device_ID = unsigned_number("DN_ID", 1);
    Params.DN_Bit_Rate = DN_Bit_Rate_Of(number("DN_Baud", 2));
    Params.DN_In_Size = unsigned_number("DN_NB_IN", 455);
    Params.DN_Out_Size = unsigned_number("DN_NB_OUT", 455);
    address(Params.IP_Address, {"Eth_IP1", "Eth_IP2", "Eth_IP3", "Eth_IP4"}, {192, 168, 0, 10});
    address(Params.Subnet_Mask, {"Eth_SUB1", "Eth_SUB2", "Eth_SUB3", "Eth_SUB4"}, {255, 255, 255, 0});
    address(Params.Gateway, {"Eth_GAT1", "Eth_GAT2", "Eth_GAT3", "Eth_GAT4"}, {192, 168, 0, 1});
    // The typed gateway counts only when the switch element is there and is not "0".
    if (!Element_Text(root, "Eth_EN_GAT") || is_text("Eth_EN_GAT", "0"))
        Params.Gateway.fill(255);
    return {};
}

Io_Result Compile_Model::Load_Tables(const Project_Files& files)
{
    struct File_Source {
        const std::string& Path;
        Row_Kind Kind;
        Table_Source First;
        Table_Source Second;
    };
    const File_Source sources[] = {
        {files.SDO_Server,
         Row_Kind::SDO_Server,
         {Table_Id::SDO_Srv_Read, "SDO_Read"},
         {Table_Id::SDO_Srv_Write, "SDO_Write"}},
        {files.SDO_Client,
         Row_Kind::SDO_Client,
         {Table_Id::SDO_Cli_Read, "SDO_Read"},
         {Table_Id::SDO_Cli_Write, "SDO_Write"}},
        {files.PDO, Row_Kind::PDO, {Table_Id::RX_PDO, "Receive_PDO"}, {Table_Id::TX_PDO, "Transmit_PDO"}},
    };

    // One document for the three files, as each is done with before the next is read.
    Project_Xml xml;
    for (const File_Source& f : sources) {
        Count(f.First.Table) = 0;
        Count(f.Second.Table) = 0;
        if (Io_Result r = Load_Project_Xml(f.Path, xml); !r.Ok)
            return r;
        if (!xml.Exists)
            continue;
        const pugi::xml_node root = xml.Root();
        for (const Table_Source& src : {f.First, f.Second}) {
            const pugi::xml_node container = Find_Element(root, src.Container);
            if (!container)
                return {false,
                        "The file " + f.Path + " has no container \"" + src.Container + "\" below its root element"};
            const std::vector<pugi::xml_node> rows = Container_Rows(container);
            std::span<TBankEntry> table = Table(src.Table);
            if (rows.size() > table.size())
                return {false, "The file " + f.Path + ", container \"" + src.Container + "\", row " +
                                   std::to_string(table.size() + 1) + ": the table holds at most " +
                                   std::to_string(table.size()) + " rows"};
            std::string error;
            for (std::size_t j = 0; j < rows.size(); ++j) {
                Row_Reader reader(f.Path, src.Container, j + 1, rows[j], error);
                TBankEntry e; // built from scratch: unread fields and slots are 0
                const bool ok = f.Kind == Row_Kind::PDO ? Load_PDO_Row(reader, src.Table == Table_Id::TX_PDO, e)
                                                        : Load_SDO_Row(reader, f.Kind == Row_Kind::SDO_Client, e);
                if (!ok)
                    return {false, error};
                e.Mode = Mode_Of(src.Table, reader);
                table[j] = e;
                Count(src.Table) = static_cast<std::uint32_t>(j + 1);
            }
        }
    }
    return {};
}

} // namespace zvz
