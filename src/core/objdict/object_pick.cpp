/*
 * Decides whether a dictionary entry or a device PDO may fill a row of the SDO client or PDO
 * tables, and builds the cells it would fill. Pick_SDO_Object checks an entry's size and access
 * against the direction of the row. Device_PDOs walks the communication-parameter objects of one
 * direction, resolves each one's COB-ID and mapping through PDO_COB_ID and PDO_Mapping, and
 * attaches either the COB-ID and Dimension cells or a refusal. A refusal is a Pick_Result with a
 * Text_Id reason and a suffix naming the object or the value at fault; an Ok result carries the
 * cells.
 */
#include "core/objdict/object_pick.h"

#include <cstdio>

namespace zvz {

namespace {

namespace pa = pick_attributes;

// A refusal never carries cells, so a caller can test Ok() and then use Cells without a second
// check.
Pick_Result Refused(Text_Id reason, std::string suffix = {})
{
    return {reason, std::move(suffix), {}};
}

std::string Hex_Text(std::uint64_t v, int digits)
{
    char buf[24];
    // %0*llX pads to at least `digits` hex digits but prints a wider value in full, e.g. 0x1234
    // with 3 digits gives "0x1234".
    std::snprintf(buf, sizeof buf, "0x%0*llX", digits, static_cast<unsigned long long>(v));
    return buf;
}

// At most Pick_Mnemonic_Max characters, never cutting a UTF-8 sequence.
std::string Cut_Mnemonic(const std::string& name)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so only lead bytes count as characters.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80)
            continue;
        // The lead byte of character number Pick_Mnemonic_Max + 1 is where the cut falls, keeping
        // exactly 32 whole characters; e.g. a 40-character ASCII name keeps its first 32 bytes,
        // and a name of 32 or fewer is returned whole.
        if (chars++ == Pick_Mnemonic_Max)
            return name.substr(0, i);
    }
    return name;
}

bool Can_Read(const std::string& access)
{
    // The comparison is exact, so the access must already be lower case, as the reader stores it;
    // an empty or unknown access is neither readable nor writable.
    return access == "ro" || access == "rw" || access == "rwr" || access == "rww" || access == "const";
}

bool Can_Write(const std::string& access)
{
    return access == "wo" || access == "rw" || access == "rwr" || access == "rww";
}

// COB-ID and flags of a communication parameter's sub 1: the valid and RTR bits cleared.
Pick_Result PDO_COB_ID(const Object_Dictionary& dict, Device_PDO& pdo)
{
    const Od_Entry* e = dict.Find(pdo.Comm_Index, 1);
    if (!e || !e->Default_Number) {
        // A default that is present but not numeric while no node ID is known is reported as
        // needing one, since a $NODEID value cannot be resolved without it; every other failure,
        // including a missing sub 1, is unresolved.
        if (e && e->Default && !dict.Node_ID)
            return Refused(Text_Id::Pick_COB_ID_Needs_Node_ID, Object_Address_Text(pdo.Comm_Index, 1));
        return Refused(Text_Id::Pick_COB_ID_Unresolved, Object_Address_Text(pdo.Comm_Index, 1));
    }
    // Bits 31 and 30 are cleared before the range check, so 0x80000181 still yields 0x181;
    // whatever is left above 0x7FF, such as a 29-bit identifier, is refused with the raw value in
    // the suffix.
    const auto id = static_cast<std::uint64_t>(*e->Default_Number) & ~std::uint64_t{0xC0000000};
    if (*e->Default_Number < 0 || id > 0x7FF)
        return Refused(Text_Id::Pick_COB_ID_Not_11_Bit, Hex_Text(static_cast<std::uint64_t>(*e->Default_Number), 3));
    pdo.COB_ID = static_cast<std::uint32_t>(id);
    return {};
}

// The entries of the mapping parameter and their total length.
Pick_Result PDO_Mapping(const Object_Dictionary& dict, Device_PDO& pdo)
{
    const Od_Entry* count = dict.Find(pdo.Map_Index, 0);
    // Sub 0 holds the number of mapped entries and is accepted from 0 to 0x40 (64).
    if (!count || !count->Default_Number || *count->Default_Number < 0 || *count->Default_Number > 0x40)
        return Refused(Text_Id::Pick_Mapping_Unresolved, Object_Address_Text(pdo.Map_Index, 0));
    int bits = 0;
    for (int sub = 1; sub <= *count->Default_Number; ++sub) {
        const Od_Entry* e = dict.Find(pdo.Map_Index, static_cast<std::uint8_t>(sub));
        if (!e || !e->Default_Number || *e->Default_Number < 0 || *e->Default_Number > 0xFFFFFFFF)
            return Refused(Text_Id::Pick_Mapping_Unresolved, Object_Address_Text(pdo.Map_Index, sub));
        // Each mapping entry packs the index in bits 31 to 16, the sub-index in bits 15 to 8 and
        // the length in bits in 7 to 0; e.g. 0x60000108 maps 0x6000 sub 1 with 8 bits.
        const auto v = static_cast<std::uint32_t>(*e->Default_Number);
        pdo.Mapped.push_back(
            {static_cast<std::uint16_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<int>(v & 0xFF)});
        bits += static_cast<int>(v & 0xFF);
    }
    // The bit total is rounded up to whole bytes: 12 bits gives 2. A count of 0, or only
    // zero-length entries, gives 0 bytes and is refused; more than 8 bytes is refused with the
    // byte count.
    pdo.Bytes = (bits + 7) / 8;
    if (pdo.Bytes == 0)
        return Refused(Text_Id::Pick_Mapping_Empty);
    if (pdo.Bytes > 8)
        return Refused(Text_Id::Pick_Mapping_Too_Long, std::to_string(pdo.Bytes));
    return {};
}

} // namespace

std::string Object_Address_Text(std::uint16_t index, std::optional<int> sub)
{
    // The index always shows four hex digits and the sub-index is decimal, e.g. "0x1A00 sub 3".
    std::string text = Hex_Text(index, 4);
    if (sub)
        text += " sub " + std::to_string(*sub);
    return text;
}

Pick_Result Pick_SDO_Object(const Object_Dictionary& dict, const Od_Entry& entry, bool write)
{
    // Only fixed sizes of 1, 2 or 4 bytes pass; 0 means variable or unknown and has a reason of
    // its own.
    if (entry.Bytes == 0)
        return Refused(Text_Id::Pick_Size_Variable);
    if (entry.Bytes != 1 && entry.Bytes != 2 && entry.Bytes != 4)
        return Refused(Text_Id::Pick_Size_Not_1_2_4, std::to_string(entry.Bytes));
    const std::string where = Object_Address_Text(entry.Index, entry.Sub);
    if (!Can_Read(entry.Access) && !Can_Write(entry.Access))
        return Refused(Text_Id::Pick_Access_Unknown, entry.Access.empty() ? where : entry.Access);
    if (!write && !Can_Read(entry.Access))
        return Refused(Text_Id::Pick_Read_Write_Only, where);
    if (write && !Can_Write(entry.Access))
        return Refused(Text_Id::Pick_Write_Read_Only, where);

    Pick_Result r;
    // The device ID cell is filled only when the file itself gives a node ID; a node ID passed
    // only to the reader for $NODEID does not fill it.
    if (dict.DCF_Node_ID)
        r.Cells.push_back({pa::Device_ID, std::to_string(*dict.DCF_Node_ID)});
    r.Cells.push_back({pa::Index, Hex_Text(entry.Index, 4)});
    r.Cells.push_back({pa::Sub_Index, std::to_string(entry.Sub)});
    r.Cells.push_back({pa::N_Byte, std::to_string(entry.Bytes)});
    r.Cells.push_back({pa::Mnemonic, Cut_Mnemonic(entry.Name)});
    return r;
}

std::vector<Device_PDO> Device_PDOs(const Object_Dictionary& dict, bool device_transmit)
{
    // Transmit PDOs use 0x1800 and 0x1A00, receive PDOs 0x1400 and 0x1600; each range spans 0x200
    // indices, and the mapping index pairs with the communication index by the same offset, e.g.
    // 0x1802 gives PDO 3 with mapping 0x1A02.
    const std::uint16_t comm_base = device_transmit ? 0x1800 : 0x1400;
    const std::uint16_t map_base = device_transmit ? 0x1A00 : 0x1600;
    std::vector<Device_PDO> pdos;
    for (const Od_Object& o : dict.Objects) {
        // Only objects the dictionary holds are listed, so a gap in the indices leaves a gap in
        // the PDO numbers.
        if (o.Index < comm_base || o.Index >= comm_base + 0x200)
            continue;
        Device_PDO pdo;
        pdo.Number = o.Index - comm_base + 1;
        pdo.Comm_Index = o.Index;
        pdo.Map_Index = static_cast<std::uint16_t>(map_base + (o.Index - comm_base));
        // Both are evaluated so the mapping fields are filled either way, but when both fail the
        // COB-ID's refusal is the one kept.
        Pick_Result cob = PDO_COB_ID(dict, pdo);
        Pick_Result map = PDO_Mapping(dict, pdo);
        if (!cob.Ok())
            pdo.Pick = std::move(cob);
        else if (!map.Ok())
            pdo.Pick = std::move(map);
        else
            pdo.Pick.Cells = {{pa::COB_ID, Hex_Text(*pdo.COB_ID, 3)}, {pa::Dimension, std::to_string(pdo.Bytes)}};
        pdos.push_back(std::move(pdo));
    }
    return pdos;
}

} // namespace zvz
