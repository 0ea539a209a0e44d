/*
 * Decodes a configuration image back into its parameter record and entry tables, then reports the
 * result as JSON or as text. Decode_Bank accepts only an input of exactly Bank_File_Size bytes. It
 * reads the parameter record at Tables_End and the stored sum at Param_Sum_Offset, and adds up the
 * bytes between them. It then reads each table's entries from that table's offset, as many as the
 * record's count names but never past the table's capacity. Image_Reader and the field walkers in
 * bank_fields.h consume fields in image order, and both reports walk the same lists, leaving
 * reserved fields out.
 */
#include "core/compiler/bank_decode.h"

#include <cinttypes>
#include <cstdio>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/compiler/bank_fields.h"

namespace zvz {

namespace {

// Reads little-endian numbers in the order the image writer put them.
class Image_Reader {
public:
    // Each Get advances the pointer past what it read, and nothing checks an end, so the caller
    // must guarantee that the whole record follows; Decode_Bank does this by demanding the exact
    // image size before any read.
    Image_Reader(const std::uint8_t* p) : P_(p) {}

    void Get(std::uint8_t& v) { v = *P_++; }
    void Get(std::uint16_t& v)
    {
        // Low byte first: the bytes 0x34, 0x12 give 0x1234.
        v = static_cast<std::uint16_t>(P_[0] | P_[1] << 8);
        P_ += 2;
    }
    void Get(std::uint32_t& v)
    {
        // Each byte is widened before shifting so the top byte, moved by 24, stays unsigned; the
        // bytes 0x90 0xD0 0x03 0x00 give 0x0003D090, which is 250000.
        v = static_cast<std::uint32_t>(P_[0]) | static_cast<std::uint32_t>(P_[1]) << 8 |
            static_cast<std::uint32_t>(P_[2]) << 16 | static_cast<std::uint32_t>(P_[3]) << 24;
        P_ += 4;
    }
    // Elements are read in order, each at its own width, so an array of four uint8_t takes 4 bytes
    // and an array of n uint32_t takes 4n.
    template <class T, std::size_t N> void Get(std::array<T, N>& a)
    {
        for (T& v : a)
            Get(v);
    }

private:
    const std::uint8_t* P_;
};

// The walker hands over every field in image order and the name is ignored, so the layout follows
// from field order and field types alone.
template <class Record, class Visit> void Read_Record(const std::uint8_t* p, Record& r, Visit visit)
{
    Image_Reader in(p);
    visit(r, [&in](std::string_view, auto& field) { in.Get(field); });
}

void Read_Params(const std::uint8_t* p, TBankParams& r)
{
    Read_Record(p, r, [](TBankParams& x, auto f) { For_Each_Param_Field(x, f); });
}

void Read_Entry(const std::uint8_t* p, TBankEntry& r)
{
    Read_Record(p, r, [](TBankEntry& x, auto f) { For_Each_Entry_Field(x, f); });
}

template <class T> nlohmann::ordered_json Field_Json(const T& v)
{
    // Scalars become one unsigned number and arrays a JSON array of numbers; widening to uint64
    // keeps a uint8_t from being written as anything but a number.
    if constexpr (std::is_integral_v<T>)
        return static_cast<std::uint64_t>(v);
    else {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (auto x : v)
            list.push_back(static_cast<std::uint64_t>(x));
        return list;
    }
}

template <class Record, class Visit> nlohmann::ordered_json Record_Json(const Record& r, Visit visit)
{
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    visit(r, [&o](std::string_view name, const auto& field) {
        // ordered_json keeps the keys in image order; fields with the Fixed_ prefix are skipped.
        if (!Is_Reserved_Field(name))
            o[std::string(name)] = Field_Json(field);
    });
    return o;
}

nlohmann::ordered_json Entry_Json(const TBankEntry& e)
{
    return Record_Json(e, [](const TBankEntry& x, auto f) { For_Each_Entry_Field(x, f); });
}

// snprintf cuts longer output at 159 characters and still ends it with a null, so the returned
// string is at most that long.
std::string Printf(const char* format, auto... args)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

// "250000 (0x0003D090)"; lists as "192.168.2.205" for the four-byte addresses, else "a, b, c".
template <class T> std::string Field_Text(const T& v)
{
    if constexpr (std::is_integral_v<T>) {
        const auto x = static_cast<std::uint32_t>(v);
        // Two hex digits per byte: a uint16_t of 455 prints as "455 (0x01C7)".
        const int digits = static_cast<int>(sizeof(T) * 2);
        return Printf("%" PRIu32 " (0x%0*" PRIX32 ")", x, digits, x);
    } else {
        // Addresses as dotted quads, other lists (the table addresses) in hex.
        const bool dotted = std::is_same_v<typename T::value_type, std::uint8_t>;
        std::string s;
        for (auto x : v) {
            if (!s.empty())
                s += dotted ? "." : ", ";
            s += dotted ? std::to_string(x) : Printf("0x%08" PRIX32, static_cast<std::uint32_t>(x));
        }
        return s;
    }
}

const char* Table_Title(Table_Id t)
{
    static constexpr std::array<const char*, Table_Count> titles = {
        "SDO server read", "SDO server write", "SDO client read", "SDO client write", "Receive PDO", "Transmit PDO"};
    // The titles must stay in Table_Index order, the same order as the keys in Table_Key.
    return titles[Table_Index(t)];
}

// The DeviceNet addresses a table's rows use: slots 4 to 7 for SDO rows, all eight for PDO rows.
std::string Address_Text(const TBankEntry& e, bool pdo)
{
    std::string s;
    for (std::size_t k = pdo ? 0 : 4; k < e.DN_Address.size(); ++k) {
        if (!s.empty())
            s += ' ';
        // Unused slots show as "-", so an SDO row with one address may read "100 - - -".
        s += e.DN_Address[k] == No_Address ? std::string("-") : std::to_string(e.DN_Address[k]);
    }
    return s;
}

std::string Entry_Text(Table_Id t, std::size_t number, const TBankEntry& e)
{
    const std::string dn = Address_Text(e, t == Table_Id::RX_PDO || t == Table_Id::TX_PDO);
    switch (t) {
    case Table_Id::SDO_Srv_Read:
    case Table_Id::SDO_Srv_Write:
        return Printf("  %3zu  Index 0x%04X  Sub 0x%02X  Size %u  DN %s  Mode %u\n", number, e.Obj_Index,
                      e.Obj_SubIndex, e.Data_Len, dn.c_str(), e.Mode);
    case Table_Id::SDO_Cli_Read:
    case Table_Id::SDO_Cli_Write:
        return Printf("  %3zu  Node %u  Index 0x%04X  Sub 0x%02X  Size %u  Poll %" PRIu32 " ms  DN %s  Mode %u\n",
                      number, e.Node_ID, e.Obj_Index, e.Obj_SubIndex, e.Data_Len, e.Time_Value, dn.c_str(), e.Mode);
    case Table_Id::RX_PDO:
    case Table_Id::TX_PDO:
        // PDO rows leave the switch and use the final format, which shows COB-ID and time in place
        // of index and sub-index.
        break;
    }
    return Printf("  %3zu  COB-ID 0x%03" PRIX32 "  Size %u  Time %" PRIu32 " ms  DN %s  Mode %u\n", number, e.COB_ID,
                  e.Data_Len, e.Time_Value, dn.c_str(), e.Mode);
}

} // namespace

const char* Table_Key(Table_Id t)
{
    static constexpr std::array<const char*, Table_Count> keys = {
        "sdo_server_read", "sdo_server_write", "sdo_client_read", "sdo_client_write", "rx_pdo", "tx_pdo"};
    return keys[Table_Index(t)];
}

Decoded_Bank Decode_Bank(std::span<const std::uint8_t> bytes)
{
    // With a wrong size, only Size and Size_Ok are set and everything else keeps its default.
    Decoded_Bank d;
    d.Size = bytes.size();
    d.Size_Ok = bytes.size() == Bank_File_Size;
    if (!d.Size_Ok)
        return d;
    const std::uint8_t* image = bytes.data();
    Read_Params(image + Tables_End, d.Params);
    Image_Reader sum(image + Param_Sum_Offset);
    sum.Get(d.Stored_Sum);
    // A plain byte sum in 32-bit arithmetic, with Param_Sum_Offset excluded; the bytes 0x01 and
    // 0xFF add up to 256.
    for (std::size_t i = Tables_End; i < Param_Sum_Offset; ++i)
        d.Computed_Sum += image[i];

    for (Table_Id t : All_Tables) {
        const std::size_t k = Table_Index(t);
        // A count above capacity is noted and clamped, so reading never goes beyond the table's
        // own region of the image.
        std::size_t n = Table_Count_Field(d.Params, t);
        if (n > Table_Capacity[k]) {
            d.Counts_Too_Large.push_back(t);
            n = Table_Capacity[k];
        }
        d.Tables[k].resize(n);
        for (std::size_t i = 0; i < n; ++i)
            Read_Entry(image + Table_Offset[k] + i * Bank_Entry_Size, d.Tables[k][i]);
    }
    return d;
}

// A file that is read but has the wrong size still returns success; the problem then shows only in
// out.Size_Ok.
Io_Result Decode_Bank_File(const std::string& path, Decoded_Bank& out)
{
    std::string bytes;
    // An image is small; anything far larger is not one, and its size is all there is to say.
    if (Io_Result r = Read_File(path, bytes, 64u * 1024u * 1024u); !r.Ok)
        return r;
    out = Decode_Bank({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return {};
}

nlohmann::ordered_json Decoded_Bank_Json(const Decoded_Bank& d)
{
    nlohmann::ordered_json j;
    j["size"] = d.Size;
    if (!d.Size_Ok) {
        // The three keys are present as null, so a reader of the JSON finds the same keys whatever
        // the size.
        j["param_sum"] = nullptr;
        j["params"] = nullptr;
        j["tables"] = nullptr;
        return j;
    }
    j["param_sum"] = {{"stored", d.Stored_Sum}, {"computed", d.Computed_Sum}};
    j["params"] = Record_Json(d.Params, [](const TBankParams& x, auto f) { For_Each_Param_Field(x, f); });
    nlohmann::ordered_json tables = nlohmann::ordered_json::object();
    for (Table_Id t : All_Tables) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const TBankEntry& e : d.Tables[Table_Index(t)])
            list.push_back(Entry_Json(e));
        tables[Table_Key(t)] = std::move(list);
    }
    j["tables"] = std::move(tables);
    return j;
}

std::string Decoded_Bank_Text(const Decoded_Bank& d)
{
    std::string s = Printf("Size: %zu bytes", d.Size);
    if (!d.Size_Ok)
        return s + Printf(" (a configuration image has %zu)\n", Bank_File_Size);
    s += "\n";
    // DIFFERENT is appended whenever Sum_Ok is false.
    s += Printf("Param_Sum: stored %" PRIu32 " (0x%08" PRIX32 "), computed %" PRIu32 " (0x%08" PRIX32 ")%s\n",
                d.Stored_Sum, d.Stored_Sum, d.Computed_Sum, d.Computed_Sum, d.Sum_Ok() ? "" : ": DIFFERENT");
    s += "\nParameters\n";
    For_Each_Param_Field(d.Params, [&s](std::string_view name, const auto& field) {
        if (!Is_Reserved_Field(name))
            s += "  " + std::string(name) + " = " + Field_Text(field) + "\n";
    });
    for (Table_Id t : All_Tables) {
        const auto& entries = d.Tables[Table_Index(t)];
        s += Printf("\n%s entries: %zu\n", Table_Title(t), entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            s += Entry_Text(t, i + 1, entries[i]);
    }
    return s;
}

} // namespace zvz
