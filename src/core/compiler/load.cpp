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
#include "core/common/project_xml.h"
#include "core/compiler/bank.h"
#include "core/editors/par_gen.h"
#include "core/editors/project_verdict.h"
#include "core/editors/row_attributes.h"
#include "core/editors/table_schema.h"
#include "core/common/quoted.h"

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

// Reads the numbers of one table row, and on failure says where and why. The row's attributes
// are found in one pass over them; the fields are then taken in the order of the row's rules,
// so that the first fault reported is the first field those rules read.
class Row_Reader {
public:
    Row_Reader(const std::string& file, const Table_Schema& table, std::string& error)
        : File_(file), Table_(table), Error_(error)
    {
    }

    void Start(pugi::xml_node node, std::size_t row, const Name_Runs* runs)
    {
        Node_ = node;
        Row_ = row;
        Values_.Read(Table_, node, runs);
    }

    // 1- and 2-byte fields: the text must fit a signed 32-bit integer; the field keeps the low bits.
    bool Narrow(Column id, std::uint32_t& out) { return Read(id, false, out); }
    // 4-byte fields: the text may be any signed 64-bit integer; the field keeps the low 32 bits.
    bool Wide(Column id, std::uint32_t& out) { return Read(id, true, out); }

    bool Is_Text(Column id, const char* expected) const
    {
        const char* t = Values_.Value(id);
        return t && std::strcmp(t, expected) == 0;
    }

private:
    bool Read(Column id, bool wide, std::uint32_t& out)
    {
        const char* found = Values_.Value(id);
        if (!found)
            return Refuse(id, found);
        if (std::optional<std::uint32_t> v = Plain_Int_Text(found)) {
            out = *v;
            return true;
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
        return Refuse(id, found);
    }

    // Says why the column's text `found` (nullptr: none) gave no number.
    [[gnu::cold]] [[gnu::noinline]] bool Refuse(Column id, const char* found)
    {
        const char* name = Attribute_Of(id);
        if (!found) {
            if (Node_.type() != pugi::node_element)
                return Fail(std::string("the row is not an element, so it has no attribute \"") + name + "\"");
            return Fail(std::string("the attribute \"") + name + "\" is missing");
        }
        return Fail(std::string("the attribute \"") + name + "\" holds " + Quoted(found) +
                    ", which is not an integer number");
    }

    bool Fail(const std::string& what)
    {
        Error_ =
            "The file " + File_ + ", container \"" + Table_.Container + "\", row " + std::to_string(Row_) + ": " + what;
        return false;
    }

    const std::string& File_;
    const Table_Schema& Table_;
    std::string& Error_;
    pugi::xml_node Node_;
    std::size_t Row_ = 0;
    Row_Attributes Values_;
};

// Index, sub-index, size and the addresses in slots 4 to 7 of an SDO row; a client row also
// names the device and its poll time. Addresses beyond the size are not read at all.
bool Load_SDO_Row(Row_Reader& r, bool client, TBankEntry& e)
{
    std::uint32_t v = 0;
    if (!r.Narrow(Column::Index, v))
        return false;
    e.Obj_Index = static_cast<std::uint16_t>(v);
    if (!r.Narrow(Column::Sub_Index, v))
        return false;
    e.Obj_SubIndex = static_cast<std::uint8_t>(v);
    if (client) {
        if (!r.Narrow(Column::Device_ID, v))
            return false;
        e.Node_ID = static_cast<std::uint8_t>(v);
        if (!r.Wide(Column::Poll_Time, v))
            return false;
        e.Time_Value = v;
    }
    if (!r.Narrow(Column::Byte_Count, v))
        return false;
    e.Data_Len = static_cast<std::uint8_t>(v);
    static constexpr std::uint8_t needs[] = {0, 2, 4, 4};
    for (std::size_t k = 0; k < 4; ++k) {
        if (e.Data_Len < needs[k])
            continue;
        if (!r.Narrow(Address_Column(static_cast<int>(k) + 1), v))
            return false;
        e.DN_Address[4 + k] = static_cast<std::uint16_t>(v);
    }
    return true;
}

// COB-ID, time, size and the addresses in slots 0 to 7 of a PDO row.
bool Load_PDO_Row(Row_Reader& r, bool transmit, TBankEntry& e)
{
    std::uint32_t v = 0;
    if (!r.Wide(Column::COB_ID, v))
        return false;
    e.COB_ID = v;
    if (!r.Wide(transmit ? Column::Send_Time : Column::Time_Out, v))
        return false;
    e.Time_Value = v;
    if (!r.Narrow(Column::Dimension, v))
        return false;
    e.Data_Len = static_cast<std::uint8_t>(v);
    for (std::size_t k = 0; k < 8; ++k) {
        // The first address is read whatever the size; address k + 1 only when the size reaches k + 1.
        if (k > 0 && e.Data_Len < k + 1)
            break;
        if (!r.Narrow(Address_Column(static_cast<int>(k) + 1), v))
            return false;
        e.DN_Address[k] = static_cast<std::uint16_t>(v);
    }
    return true;
}

std::uint8_t Mode_Of(Table_Id t, const Row_Reader& r)
{
    switch (t) {
    case Table_Id::SDO_Srv_Write:
        return 1;
    case Table_Id::SDO_Cli_Write:
    case Table_Id::TX_PDO:
        // Bit 1: send also when the data change. Absent or any other text is no error.
        return r.Is_Text(Column::On_Change, "Y") ? 3 : 1;
    default:
        return 0;
    }
}

// One table of a file into its entries; `count` ends as the number of rows read.
Io_Result Load_Table(const Project_Xml_File& file, const Table_Schema& schema, Table_Id id, std::span<TBankEntry> table,
                     std::uint32_t& count)
{
    const std::string& path = file.Path;
    const pugi::xml_node root = file.Xml.Root();
    const pugi::xml_node container = Find_Element(root, schema.Container);
    if (!container)
        return {false, "The file " + path + " has no container \"" + schema.Container + "\" below its root element"};
    const std::vector<pugi::xml_node> rows = Container_Rows(container);
    if (rows.size() > table.size())
        return {false, "The file " + path + ", container \"" + schema.Container + "\", row " +
                           std::to_string(table.size() + 1) + ": the table holds at most " +
                           std::to_string(table.size()) + " rows"};
    const bool pdo = id == Table_Id::RX_PDO || id == Table_Id::TX_PDO;
    const bool client = id == Table_Id::SDO_Cli_Read || id == Table_Id::SDO_Cli_Write;
    std::string error;
    Row_Reader reader(path, schema, error);
    for (std::size_t j = 0; j < rows.size(); ++j) {
        reader.Start(rows[j], j + 1, &file.Xml.Names);
        TBankEntry e; // built from scratch: unread fields and slots are 0
        const bool ok = pdo ? Load_PDO_Row(reader, id == Table_Id::TX_PDO, e) : Load_SDO_Row(reader, client, e);
        if (!ok)
            return {false, error};
        e.Mode = Mode_Of(id, reader);
        table[j] = e;
        count = static_cast<std::uint32_t>(j + 1);
    }
    return {};
}

// The two tables of one file into their entries and counts.
Io_Result Load_File_Tables(Compile_Model& model, const Project_Xml_File& file, const Table_File_Schema& schema,
                           const std::array<Table_Id, 2>& tables)
{
    for (Table_Id t : tables)
        model.Count(t) = 0;
    if (!file.Io.Ok)
        return file.Io;
    if (!file.Xml.Exists)
        return {};
    for (std::size_t k = 0; k < tables.size(); ++k)
        if (Io_Result r = Load_Table(file, schema.Tables[k], tables[k], model.Table(tables[k]), model.Count(tables[k]));
            !r.Ok)
            return r;
    return {};
}

constexpr std::array<Table_Id, 2> Server_Tables = {Table_Id::SDO_Srv_Read, Table_Id::SDO_Srv_Write};
constexpr std::array<Table_Id, 2> Client_Tables = {Table_Id::SDO_Cli_Read, Table_Id::SDO_Cli_Write};
constexpr std::array<Table_Id, 2> PDO_Tables = {Table_Id::RX_PDO, Table_Id::TX_PDO};

} // namespace

Io_Result Compile_Model::Load_ParGen(const std::string& path)
{
    Project_Xml_File file;
    Load_Project_Xml_File(path, file);
    return Load_ParGen(file);
}

Io_Result Compile_Model::Load_ParGen(const Project_Xml_File& file)
{
    for (std::size_t i = 0; i < Table_Count; ++i)
        Params.Table_Address[i] = Device_Image_Address + static_cast<std::uint32_t>(Table_Offset[i]);

    if (!file.Io.Ok)
        return file.Io;
    if (!file.Xml.Exists)
        return {};
    const pugi::xml_node root = file.Xml.Root();

    // Nothing in this file stops a compile: a missing element or a bad number takes a default,
    // the compiler's own rather than the editor's.
    auto text = [&](auto member) { return Element_Text(root, Par_Gen_Element_Name(member)); };
    auto number = [&](auto member, std::int32_t fallback) {
        std::optional<std::string> t = text(member);
        return t ? Int_Text_Or(*t, fallback) : fallback;
    };
    auto unsigned_number = [&](auto member, std::int32_t fallback) {
        return static_cast<std::uint32_t>(number(member, fallback));
    };
    auto is_text = [&](auto member, const char* expected) {
        std::optional<std::string> t = text(member);
        return t && *t == expected;
    };
    using Edit = std::string Par_Gen::*;
    auto address = [&](std::array<std::uint8_t, 4>& bytes, const Edit(&edits)[4], const std::int32_t(&fallbacks)[4]) {
        for (std::size_t i = 0; i < 4; ++i)
            bytes[i] = static_cast<std::uint8_t>(number(edits[i], fallbacks[i]));
    };

    Params.CAN_Device_ID = unsigned_number(&Par_Gen::ID_CANopen, 10);
    Params.CAN_Bit_Rate = CAN_Bit_Rate_Of(number(&Par_Gen::Baud_CANopen, 5));
    Params.CAN_Flags = 0;
    if (is_text(&Par_Gen::Set_Ope_CANopen, "1"))
        Params.CAN_Flags |= CAN_Flag_Set_Operational;
    if (is_text(&Par_Gen::Net_Ope_CANopen, "1"))
        Params.CAN_Flags |= CAN_Flag_Net_Operational;
    // Seconds in the file, milliseconds in the device; wraps as unsigned 32-bit arithmetic does.
    Params.CAN_Start_Delay = unsigned_number(&Par_Gen::NO_Delay_CANopen, 10) * 1000u;
    Params.SDO_Client_Timeout = unsigned_number(&Par_Gen::SDO_TO_CANopen, 10000);
    if (is_text(&Par_Gen::CANopen_En_Sync, "1"))
        Params.CAN_Flags |= CAN_Flag_Sync;
    // Milliseconds in the file, microseconds in the device.
    Params.Sync_Period = unsigned_number(&Par_Gen::CANopen_Sync_Time, 1000) * 1000u;
    Params.DN_Device_ID = unsigned_number(&Par_Gen::ID_DNET_Slave, 1);
    Params.DN_Bit_Rate = DN_Bit_Rate_Of(number(&Par_Gen::Baud_DNET_Slave, 2));
    Params.DN_In_Size = unsigned_number(&Par_Gen::NB_IN_DNET_Slave, 455);
    Params.DN_Out_Size = unsigned_number(&Par_Gen::NB_OUT_DNET_Slave, 455);
    address(Params.IP_Address, {&Par_Gen::Eth_IP1, &Par_Gen::Eth_IP2, &Par_Gen::Eth_IP3, &Par_Gen::Eth_IP4},
            {192, 168, 0, 10});
    address(Params.Subnet_Mask, {&Par_Gen::Eth_SM1, &Par_Gen::Eth_SM2, &Par_Gen::Eth_SM3, &Par_Gen::Eth_SM4},
            {255, 255, 255, 0});
    address(Params.Gateway, {&Par_Gen::Eth_GAT1, &Par_Gen::Eth_GAT2, &Par_Gen::Eth_GAT3, &Par_Gen::Eth_GAT4},
            {192, 168, 0, 1});
    // The typed gateway counts only when the switch element is there and is not "0".
    if (!text(&Par_Gen::Eth_EN_GAT) || is_text(&Par_Gen::Eth_EN_GAT, "0"))
        Params.Gateway.fill(255);
    return {};
}

Io_Result Compile_Model::Load_Tables(const Project_Files& files)
{
    struct File_Source {
        const std::string& Path;
        const Table_File_Schema& Schema;
        std::array<Table_Id, 2> Tables; // of the schema's first and second table
    };
    const File_Source sources[] = {
        {files.SDO_Server, SDO_Server_Schema(), Server_Tables},
        {files.SDO_Client, SDO_Client_Schema(), Client_Tables},
        {files.PDO, PDO_Schema(), PDO_Tables},
    };

    // One document for the three files, as each is done with before the next is read.
    Project_Xml_File file;
    for (const File_Source& f : sources) {
        Load_Project_Xml_File(f.Path, file);
        if (Io_Result r = Load_File_Tables(*this, file, f.Schema, f.Tables); !r.Ok)
            return r;
    }
    return {};
}

Io_Result Compile_Model::Load_Tables(const Project_Documents& documents)
{
    if (Io_Result r = Load_File_Tables(*this, documents.SDO_Server, SDO_Server_Schema(), Server_Tables); !r.Ok)
        return r;
    if (Io_Result r = Load_File_Tables(*this, documents.SDO_Client, SDO_Client_Schema(), Client_Tables); !r.Ok)
        return r;
    return Load_File_Tables(*this, documents.PDO, PDO_Schema(), PDO_Tables);
}

Io_Result Compile_Model::Compile_Project(const Project_Documents& documents)
{
    return Compile_Steps([&] { return Load_ParGen(documents.ParGen); }, [&] { return Load_Tables(documents); });
}

} // namespace zvz
