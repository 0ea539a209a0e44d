#pragma once
// What choosing an object of a device's object dictionary puts into a row of the SDO client
// or PDO tables, or why it is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/editors/table_schema.h"
#include "core/objdict/eds_reader.h"

namespace zvz {

// Columns of the object browser: index, name, type, size, access, PDO.
inline constexpr int Browser_Column_Count = 6;

// Mnemonics longer than this are cut when a pick fills them in.
inline constexpr std::size_t Pick_Mnemonic_Max = 32;

struct Pick_Cell {
    const char* Attribute; // the column's attribute in the table file
    std::string Text;
};

struct Pick_Result {
    Text_Id Reason = Text_Id::None; // the refusal; None: the pick is allowed
    std::string Suffix;             // follows the reason's text
    std::vector<Pick_Cell> Cells;

    bool Ok() const { return Reason == Text_Id::None; }
};

// A sub-object (or a VAR / DOMAIN object) for an SDO read or write row.
Pick_Result Pick_SDO_Object(const Object_Dictionary& dict, const Od_Entry& entry, bool write);

struct Mapped_Object {
    std::uint16_t Index = 0;
    std::uint8_t Sub = 0;
    int Bits = 0;
};

struct Device_PDO {
    int Number = 0;               // from 1
    std::uint16_t Comm_Index = 0; // 0x1800 + n - 1 or 0x1400 + n - 1
    std::uint16_t Map_Index = 0;  // 0x1A00 + n - 1 or 0x1600 + n - 1
    std::optional<std::uint32_t> COB_ID;
    int Bytes = 0; // total of the mapping, rounded up
    std::vector<Mapped_Object> Mapped;
    Pick_Result Pick; // COB-ID and Dimension, or why not
};

// The device's transmit PDOs (its TPDOs, which a Receive_PDO row listens to) or receive PDOs.
std::vector<Device_PDO> Device_PDOs(const Object_Dictionary& dict, bool device_transmit);

// Which of a device's PDOs a table picks: TPDOs for the receive table, RPDOs for the transmit one.
inline bool Picks_Device_TPDO(Object_Pick pick)
{
    return pick == Object_Pick::Device_TPDO;
}

// "0x1018", "0x1018 sub 2".
std::string Object_Address_Text(std::uint16_t index, std::optional<int> sub = std::nullopt);

} // namespace zvz
