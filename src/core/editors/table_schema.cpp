/*
 * Builds the three table-file schemas (SDO server, SDO client, PDO) as data and answers column
 * lookups on them. Each file schema is assembled once, on the first call of its accessor, from two
 * table builders. Each builder fills the columns first, then resolves key, count and checked
 * columns through Position, so the checks point at grid columns. Title, hint and check-message ids
 * are taken from one starting id per kind, counted up in column order. Attribute_Of maps a Column
 * to its XML attribute by enumerator value, and every Column_Schema gets its Attribute from it.
 */
#include "core/editors/table_schema.h"

#include <iterator>
#include <string_view>

#include "core/common/file_names.h"

namespace zvz {
namespace {

// Every attribute of the three table files, in the order of the Column enumerators.
const char* const Attributes[] = {"Index",      "SubIndex",   "NByte",      "Address_B1", "Address_B2",
                                  "Address_B3", "Address_B4", "Address_B5", "Address_B6", "Address_B7",
                                  "Address_B8", "Mnemonic",   "Device_ID",  "Poll_Time",  "On_Change",
                                  "COB-ID",     "Dimension",  "TimeOut",    "Send_Time"};
// The table is indexed by the Column value, so adding an enumerator without its attribute, or the
// other way round, stops the build here rather than misnaming a column.
static_assert(std::size(Attributes) == Column_Kinds);

// Both SDO files share their root and their containers' names.
constexpr const char* SDO_Root = "DeviceNet_Master_to_SDO_CANopen";
// These two names serve as container names in the server and the client file alike, for the read
// and the write tab.
constexpr const char* SDO_Read = "SDO_Read";
constexpr const char* SDO_Write = "SDO_Write";

// The upper bound of every poll-time, time-out and send-time range check; the lower bound differs
// per table.
constexpr std::int64_t Max_Time = 100000000;

// `count` address columns, with consecutive titles and hints.
void Add_Address_Columns(std::vector<Column_Schema>& columns, int count, Text_Id first_title, Text_Id first_hint,
                         int width)
{
    // Column k + 1 takes the k-th title and hint after the first ones, so four columns from title
    // t get t, t + 1, t + 2, t + 3.
    for (int k = 0; k < count; ++k)
        columns.push_back({.Id = Address_Column(k + 1),
                           .Title_Index = first_title + k,
                           .Hint_Index = first_hint + k,
                           .Width = width});
}

// The address checks of the table's first `count` address columns, messages from first_string on.
void Add_Address_Checks(Table_Schema& t, int count, Text_Id first_string)
{
    // Check k + 1 applies only while the count column holds at least k + 1, so a byte count of 2
    // leaves the third and fourth address cells unchecked. The columns must already be in
    // t.Columns, or Position gives 0.
    for (int k = 0; k < count; ++k)
        t.Checks.push_back({.Kind = Check_Kind::Address,
                            .Column = t.Position(Address_Column(k + 1)),
                            .String_Index = first_string + k,
                            .Nth = k + 1});
}

// Resolves the grid column at call time, so it must follow the column list's construction; a
// column the table lacks gives column 0.
Check_Schema Range(const Table_Schema& t, Column id, std::int64_t min, std::int64_t max, Text_Id string_index)
{
    return {.Kind = Check_Kind::Range, .Column = t.Position(id), .String_Index = string_index, .Min = min, .Max = max};
}

// The table's byte-count column must already be in t.Columns, like Range's column.
Check_Schema Byte_Count(const Table_Schema& t, Text_Id string_index)
{
    return {.Kind = Check_Kind::Byte_Count, .Column = t.Position(Column::Byte_Count), .String_Index = string_index};
}

// Both SDO server tables: only their strings and bounds differ.
Table_Schema SDO_Server_Table(const char* container, Text_Id tab, Text_Id first_title, Text_Id first_hint,
                              Text_Id first_check, Bound_Source bound)
{
    // The number column takes first_title itself, so the data columns' titles start at first_title
    // + 1, while their hints start at first_hint.
    Table_Schema t{
        .Container = container, .Tab_Index = tab, .Number_Title_Index = first_title, .Data_Rows = 500, .Bound = bound};
    // Index, SubIndex and NByte come first; the four address columns follow at titles first_title
    // + 4 to + 7 and hints first_hint + 3 to + 6.
    t.Columns = {{.Id = Column::Index, .Title_Index = first_title + 1, .Hint_Index = first_hint, .Width = 65},
                 {.Id = Column::Sub_Index, .Title_Index = first_title + 2, .Hint_Index = first_hint + 1, .Width = 61},
                 {.Id = Column::Byte_Count, .Title_Index = first_title + 3, .Hint_Index = first_hint + 2, .Width = 55}};
    Add_Address_Columns(t.Columns, 4, first_title + 4, first_hint + 3, 80);
    // Mnemonic follows the addresses: title first_title + 8, hint first_hint + 7.
    t.Columns.push_back(
        {.Id = Column::Mnemonic, .Title_Index = first_title + 8, .Hint_Index = first_hint + 7, .Width = 225});
    // A blank Index cell ends the server table; the byte count decides how many address checks a
    // row gets.
    t.Key_Column = t.Position(Column::Index);
    t.Count_Column = t.Position(Column::Byte_Count);

    // The server accepts indexes 0x2000 to 0x7FFF only, and the next check cuts the two PDO
    // variable ranges out of that span.
    t.Checks.push_back(Range(t, Column::Index, 0x2000, 0x7FFF, first_check));
    // The PDO variable objects of the converter live in these two ranges.
    t.Checks.push_back({.Kind = Check_Kind::Not_Between,
                        .Column = t.Position(Column::Index),
                        .String_Index = first_check + 1,
                        .Excluded = {{{0x7000, 0x701D}, {0x7050, 0x706D}}}});
    // Check messages run in order from first_check: index range, excluded ranges, sub-index, byte
    // count, then four address messages from first_check + 4.
    t.Checks.push_back(Range(t, Column::Sub_Index, 0, 255, first_check + 2));
    t.Checks.push_back(Byte_Count(t, first_check + 3));
    Add_Address_Checks(t, 4, first_check + 4);
    return t;
}

// Both SDO client tables; the write table has an "On Change" box after the poll time.
Table_Schema SDO_Client_Table(const char* container, Text_Id tab, Text_Id first_title, Text_Id first_hint,
                              Text_Id first_check, Bound_Source bound, std::int64_t min_poll, bool on_change)
{
    // Client tables hold fewer rows than server tables (256 against 500).
    Table_Schema t{
        .Container = container, .Tab_Index = tab, .Number_Title_Index = first_title, .Data_Rows = 256, .Bound = bound};
    // The five leading columns take titles first_title + 1 to + 5 and hints first_hint to + 4.
    t.Columns = {{.Id = Column::Device_ID, .Title_Index = first_title + 1, .Hint_Index = first_hint, .Width = 60},
                 {.Id = Column::Index, .Title_Index = first_title + 2, .Hint_Index = first_hint + 1, .Width = 55},
                 {.Id = Column::Sub_Index, .Title_Index = first_title + 3, .Hint_Index = first_hint + 2, .Width = 60},
                 {.Id = Column::Byte_Count, .Title_Index = first_title + 4, .Hint_Index = first_hint + 3, .Width = 45},
                 {.Id = Column::Poll_Time, .Title_Index = first_title + 5, .Hint_Index = first_hint + 4, .Width = 60}};
    // Only the write table gets this box, which pushes every later title and hint one id further.
    if (on_change)
        t.Columns.push_back({.Id = Column::On_Change,
                             .Title_Index = first_title + 6,
                             .Hint_Index = first_hint + 5,
                             .Width = 68,
                             .Check_Box = true});
    // One past the columns so far: 6 for the read table (five columns), 7 for the write table, so
    // its addresses take titles + 7 to + 10 and hints + 6 to + 9.
    const int address = t.Column_Count() + 1;
    Add_Address_Columns(t.Columns, 4, first_title + address, first_hint + address - 1, 70);
    // The narrower mnemonic leaves room for the "On Change" box in the same window width.
    t.Columns.push_back({.Id = Column::Mnemonic,
                         .Title_Index = first_title + address + 4,
                         .Hint_Index = first_hint + address + 3,
                         .Width = on_change ? 95 : 163});
    // A blank Device_ID cell ends a client table.
    t.Key_Column = t.Position(Column::Device_ID);
    t.Count_Column = t.Position(Column::Byte_Count);

    // The messages are first_check to first_check + 4 for these five checks and first_check + 5 to
    // + 8 for the addresses; the poll time's lower bound is min_poll, 1 for read and 0 for write.
    t.Checks = {Range(t, Column::Device_ID, 1, 127, first_check),
                Range(t, Column::Index, 0x1000, 0xFFFF, first_check + 1),
                Range(t, Column::Sub_Index, 0, 255, first_check + 2), Byte_Count(t, first_check + 3),
                Range(t, Column::Poll_Time, min_poll, Max_Time, first_check + 4)};
    Add_Address_Checks(t, 4, first_check + 5);
    // Only whether the table is the write table decides which kind of object the browser offers.
    t.Pick = on_change ? Object_Pick::Write_Object : Object_Pick::Read_Object;
    return t;
}

// Both PDO tables; the transmit table has an "On Change" box after the send time.
Table_Schema PDO_Table(const char* container, Text_Id tab, Text_Id first_title, Text_Id first_hint, Text_Id first_check,
                       Bound_Source bound, Column time, bool on_change)
{
    // A PDO table holds at most 30 rows in the grid.
    Table_Schema t{
        .Container = container, .Tab_Index = tab, .Number_Title_Index = first_title, .Data_Rows = 30, .Bound = bound};
    // COB-ID and Dimension lead, then eight address columns at titles first_title + 3 to + 10 and
    // the time column at first_title + 11.
    t.Columns = {{.Id = Column::COB_ID, .Title_Index = first_title + 1, .Hint_Index = first_hint, .Width = 65},
                 {.Id = Column::Dimension, .Title_Index = first_title + 2, .Hint_Index = first_hint + 1, .Width = 65}};
    Add_Address_Columns(t.Columns, 8, first_title + 3, first_hint + 2, 45);
    t.Columns.push_back({.Id = time, .Title_Index = first_title + 11, .Hint_Index = first_hint + 10, .Width = 65});
    // The transmit table's box comes directly after its send time.
    if (on_change)
        t.Columns.push_back({.Id = Column::On_Change,
                             .Title_Index = first_title + 12,
                             .Hint_Index = first_hint + 11,
                             .Width = 68,
                             .Check_Box = true});
    // 12 for the receive table and 13 for the transmit table: 2 + 8 + 1 columns, plus the box when
    // present.
    const int mnemonic = t.Column_Count() + 1;
    t.Columns.push_back({.Id = Column::Mnemonic,
                         .Title_Index = first_title + mnemonic,
                         .Hint_Index = first_hint + mnemonic - 1,
                         .Width = on_change ? 105 : 168});
    // A blank COB-ID ends a PDO table, and the Dimension of 1 to 8 decides how many of the eight
    // address cells are checked.
    t.Key_Column = t.Position(Column::COB_ID);
    t.Count_Column = t.Position(Column::Dimension);

    // COB-IDs are limited to 0 to 0x7FF and dimensions to 1 to 8; the address messages take
    // first_check + 2 to + 9.
    t.Checks = {Range(t, Column::COB_ID, 0, 0x7FF, first_check), Range(t, Column::Dimension, 1, 8, first_check + 1)};
    Add_Address_Checks(t, 8, first_check + 2);
    // The time check comes last, after all eight address checks.
    t.Checks.push_back(Range(t, time, 0, Max_Time, first_check + 10));
    // A receive row listens to a device's transmit PDO, and the other way round.
    t.Pick = on_change ? Object_Pick::Device_RPDO : Object_Pick::Device_TPDO;
    // The returned schema carries its checks in the order Check_Table_Row reports them.
    return t;
}

} // namespace

// The Column value indexes Attributes, so it must be below Column_Kinds.
const char* Attribute_Of(Column id)
{
    return Attributes[static_cast<std::size_t>(id)];
}

// Linear search over the few columns; the result is 1-based because grid column 0 is the row
// number, and 0 means the column is absent.
int Table_Schema::Position(Column id) const
{
    // With the server table's order, Column::Byte_Count sits third and gives 3.
    for (std::size_t c = 0; c < Columns.size(); ++c)
        if (Columns[c].Id == id)
            return static_cast<int>(c) + 1;
    return 0;
}

// One entry per data column, in grid order, with no entry for the row-number column.
std::vector<bool> Table_Schema::Check_Box_Columns() const
{
    std::vector<bool> boxes;
    for (const Column_Schema& c : Columns)
        boxes.push_back(c.Check_Box);
    return boxes;
}

// Compares text, not pointers, so any attribute spelling matches; `attribute` must not be null,
// since a string_view is built from it.
int Table_Schema::Attribute_Column(const char* attribute) const
{
    // Returns the first match; a table lists each attribute at most once.
    for (std::size_t c = 0; c < Columns.size(); ++c)
        if (std::string_view(Columns[c].Attribute) == attribute)
            return static_cast<int>(c) + 1;
    return 0;
}

// Built once, on first use, by a function-local static; the returned reference stays valid until
// the program ends.
const Table_File_Schema& SDO_Server_Schema()
{
    // The read tab is bounded by DN_NB_IN and the write tab by DN_NB_OUT, the reverse of the
    // client file.
    static const Table_File_Schema schema{
        .File_Name = SDO_Server_File_Name,
        .Root = SDO_Root,
        .Tables = {SDO_Server_Table(SDO_Read, Text_Id::Server_Read_Tab, Text_Id::Server_Read_Number_Title,
                                    Text_Id::Server_Read_Index_Hint, Text_Id::Server_Read_Index_Range,
                                    Bound_Source::DN_NB_IN),
                   SDO_Server_Table(SDO_Write, Text_Id::Server_Write_Tab, Text_Id::Server_Write_Number_Title,
                                    Text_Id::Server_Write_Index_Hint, Text_Id::Server_Write_Index_Range,
                                    Bound_Source::DN_NB_OUT)},
        .Texts = {.Caption = Text_Id::Server_Caption,
                  .Description = Text_Id::Server_Title,
                  .Buttons = {Text_Id::Server_OK, Text_Id::Server_Cancel, Text_Id::Server_Delete_Row,
                              Text_Id::Server_Insert_Row, Text_Id::Server_Copy_Row, Text_Id::Server_Paste_Row},
                  .Button_Hints = {Text_Id::Server_OK_Hint, Text_Id::Server_Cancel_Hint,
                                   Text_Id::Server_Delete_Row_Hint, Text_Id::Server_Insert_Row_Hint,
                                   Text_Id::Server_Copy_Row_Hint, Text_Id::Server_Paste_Row_Hint},
                  .Delete_Question = Text_Id::Server_Ask_Delete_Row,
                  .Row_Error = Text_Id::Server_Row_Error,
                  .Rows_Below_Question = Text_Id::Server_Ask_Drop_Rows_Below,
                  .Too_Many_Rows_Warning = Text_Id::Server_Too_Many_Rows,
                  .Discard_Question = Text_Id::Server_Ask_Discard},
        .Shared_Copy_Flag = true,
    };
    // Both server tabs share one copy flag, so a row copied on one tab may be pasted on the other.
    return schema;
}

// An SDO read puts the answer into the DeviceNet data, an SDO write takes its bytes from it:
// the bounds cross compared with the server.
const Table_File_Schema& SDO_Client_Schema()
{
    // The client's write table is the one with the "On Change" box; its poll time may be 0, the
    // read table's must be at least 1.
    static const Table_File_Schema schema{
        .File_Name = SDO_Client_File_Name,
        .Root = SDO_Root,
        .Tables = {SDO_Client_Table(SDO_Read, Text_Id::Client_Read_Tab, Text_Id::Client_Read_Number_Title,
                                    Text_Id::Client_Read_Device_ID_Hint, Text_Id::Client_Read_Device_ID_Range,
                                    Bound_Source::DN_NB_OUT, 1, false),
                   SDO_Client_Table(SDO_Write, Text_Id::Client_Write_Tab, Text_Id::Client_Write_Number_Title,
                                    Text_Id::Client_Write_Device_ID_Hint, Text_Id::Client_Write_Device_ID_Range,
                                    Bound_Source::DN_NB_IN, 0, true)},
        .Texts = {.Caption = Text_Id::Client_Caption,
                  .Description = Text_Id::Client_Title,
                  .Buttons = {Text_Id::Client_OK, Text_Id::Client_Cancel, Text_Id::Client_Delete_Row,
                              Text_Id::Client_Insert_Row, Text_Id::Client_Copy_Row, Text_Id::Client_Paste_Row},
                  .Button_Hints = {Text_Id::Client_OK_Hint, Text_Id::Client_Cancel_Hint,
                                   Text_Id::Client_Delete_Row_Hint, Text_Id::Client_Insert_Row_Hint,
                                   Text_Id::Client_Copy_Row_Hint, Text_Id::Client_Paste_Row_Hint},
                  .Delete_Question = Text_Id::Client_Ask_Delete_Row,
                  .Row_Error = Text_Id::Client_Row_Error,
                  .Rows_Below_Question = Text_Id::Client_Ask_Drop_Rows_Below,
                  .Too_Many_Rows_Warning = Text_Id::Client_Too_Many_Rows,
                  .Discard_Question = Text_Id::Client_Ask_Discard},
        .Shared_Copy_Flag = false,
    };
    // The client keeps one copy flag per tab.
    return schema;
}

// The PDO file has its own root; its containers are named inline as they appear nowhere else here.
const Table_File_Schema& PDO_Schema()
{
    // The receive table carries a time-out column and no box; the transmit table carries a send
    // time and the "On Change" box.
    static const Table_File_Schema schema{
        .File_Name = PDO_File_Name,
        .Root = "DeviceNet_Master_to_PDO",
        .Tables = {PDO_Table("Receive_PDO", Text_Id::PDO_Receive_Tab, Text_Id::PDO_Receive_Number_Title,
                             Text_Id::PDO_Receive_COB_ID_Hint, Text_Id::PDO_Receive_COB_ID_Range,
                             Bound_Source::DN_NB_OUT, Column::Time_Out, false),
                   PDO_Table("Transmit_PDO", Text_Id::PDO_Transmit_Tab, Text_Id::PDO_Transmit_Number_Title,
                             Text_Id::PDO_Transmit_COB_ID_Hint, Text_Id::PDO_Transmit_COB_ID_Range,
                             Bound_Source::DN_NB_IN, Column::Send_Time, true)},
        .Texts = {.Caption = Text_Id::PDO_Caption,
                  .Description = Text_Id::PDO_Title,
                  .Buttons = {Text_Id::PDO_OK, Text_Id::PDO_Cancel, Text_Id::PDO_Delete_Row, Text_Id::PDO_Insert_Row,
                              Text_Id::PDO_Copy_Row, Text_Id::PDO_Paste_Row},
                  .Button_Hints = {Text_Id::PDO_OK_Hint, Text_Id::PDO_Cancel_Hint, Text_Id::PDO_Delete_Row_Hint,
                                   Text_Id::PDO_Insert_Row_Hint, Text_Id::PDO_Copy_Row_Hint,
                                   Text_Id::PDO_Paste_Row_Hint},
                  .Delete_Question = Text_Id::PDO_Ask_Delete_Row,
                  .Row_Error = Text_Id::PDO_Row_Error,
                  .Rows_Below_Question = Text_Id::PDO_Ask_Drop_Rows_Below,
                  .Too_Many_Rows_Warning = Text_Id::PDO_Too_Many_Rows,
                  .Discard_Question = Text_Id::PDO_Ask_Discard},
        .Shared_Copy_Flag = false,
    };
    // The PDO schema also keeps one copy flag per tab.
    return schema;
}

} // namespace zvz
