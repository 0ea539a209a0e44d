#pragma once
// The three table files and their editors described as data: one schema per file drives
// loading, saving, validation and the window's grids, so the three tables share one
// implementation.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/l10n/text_ids.h"

namespace zvz {

// What a column holds, wherever it stands in its grid. The loaders, the checks and the EDS
// writer find a table's columns by it; each has one attribute name in the table files.
enum class Column : std::uint8_t {
    Index,
    Sub_Index,
    Byte_Count,
    Address_1, // Address_1 + k is the address of the object's byte k + 1, up to Address_8
    Address_2,
    Address_3,
    Address_4,
    Address_5,
    Address_6,
    Address_7,
    Address_8,
    Mnemonic,
    Device_ID,
    Poll_Time,
    On_Change,
    COB_ID,
    Dimension,
    Time_Out,
    Send_Time,
};
inline constexpr std::size_t Column_Kinds = static_cast<std::size_t>(Column::Send_Time) + 1;

// The address column of the object's n-th byte, n from 1 to 8.
constexpr Column Address_Column(int n)
{
    return static_cast<Column>(static_cast<int>(Column::Address_1) + n - 1);
}

// The attribute a column is stored under in the files' "row" elements.
const char* Attribute_Of(Column id);

// A data column of a grid (column 0, the row number, is the window's own).
struct Column_Schema {
    Column Id;
    Text_Id Title_Index; // the column title
    Text_Id Hint_Index;  // the hint shown over the title
    int Width;           // pixels
    bool Check_Box = false;
    const char* Attribute = Attribute_Of(Id); // its attribute in the file's "row" elements
};

enum class Check_Kind {
    Range,       // Min..Max
    Not_Between, // outside both Excluded ranges
    Byte_Count,  // 1, 2 or 4
    Address,     // 0..bound - 1, only while the count column holds at least Nth
};

struct Check_Schema {
    Check_Kind Kind;
    int Column;           // grid column checked, from 1: Table_Schema::Position of the checked one
    Text_Id String_Index; // the check's message, after "Error row " and the row number
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::array<std::array<std::int64_t, 2>, 2> Excluded{};
    int Nth = 1; // Address: the object's byte this column holds
};

// What the object browser may fill into a row of a table: an object of another node for an SDO
// request, or a device's PDO for the PDO table that carries it.
enum class Object_Pick { None, Read_Object, Write_Object, Device_TPDO, Device_RPDO };

// The attributes of the columns a pick fills.
namespace pick_attributes {
inline constexpr const char* Device_ID = "Device_ID";
inline constexpr const char* Index = "Index";
inline constexpr const char* Sub_Index = "SubIndex";
inline constexpr const char* N_Byte = "NByte";
inline constexpr const char* Mnemonic = "Mnemonic";
inline constexpr const char* COB_ID = "COB-ID";
inline constexpr const char* Dimension = "Dimension";
} // namespace pick_attributes

// Which DeviceNet data size bounds a table's address columns.
enum class Bound_Source { DN_NB_IN, DN_NB_OUT };

struct Table_Schema {
    const char* Container; // element holding the table's rows
    Text_Id Tab_Index;     // the tab caption
    Text_Id Number_Title_Index;
    int Data_Rows;
    Bound_Source Bound;
    std::vector<Column_Schema> Columns{};
    int Key_Column = 0;                 // grid column: the table ends at the first row whose key cell is blank
    int Count_Column = 0;               // grid column of N Byte or Dimension: how many address columns are checked
    std::vector<Check_Schema> Checks{}; // in the order they are reported
    Object_Pick Pick = Object_Pick::None;

    int Column_Count() const { return static_cast<int>(Columns.size()); }
    std::vector<bool> Check_Box_Columns() const;
    // The grid column (from 1) that holds `id`; 0 when the table has no such column.
    int Position(Column id) const;
    // The data column (from 1) of an attribute; 0 when the table has none.
    int Attribute_Column(const char* attribute) const;
};

// Texts of a table editor window.
struct Table_Window_Texts {
    Text_Id Caption;
    Text_Id Description;
    std::array<Text_Id, 6> Buttons;      // OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row
    std::array<Text_Id, 6> Button_Hints; // in the same order
    Text_Id Delete_Question;             // followed by the row number
    Text_Id Row_Error;                   // "Error row "
    Text_Id Rows_Below_Question;         // rows with data below the table would be dropped
    Text_Id Too_Many_Rows_Warning;       // the file holds more rows than the grid
    Text_Id Discard_Question;            // closing without OK would drop the changes
};

struct Table_File_Schema {
    const char* File_Name;
    const char* Root;
    std::array<Table_Schema, 2> Tables; // first tab, second tab; written in this order
    Table_Window_Texts Texts;
    // One copy flag for both tabs (a row may be pasted on the other tab), or one per tab
    // (a copy on one tab clears the other's flag).
    bool Shared_Copy_Flag;
    int Number_Column_Width = 40;
    int Client_Width = 798;
    int Client_Height = 337;
};

const Table_File_Schema& SDO_Server_Schema();
const Table_File_Schema& SDO_Client_Schema();
const Table_File_Schema& PDO_Schema();

} // namespace zvz
