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
static_assert(std::size(Attributes) == Column_Kinds);

// Both SDO files share their root and their containers' names.
constexpr const char* SDO_Root = "DeviceNet_Master_to_SDO_CANopen";
constexpr const char* SDO_Read = "SDO_Read";
constexpr const char* SDO_Write = "SDO_Write";

constexpr std::int64_t Max_Time = 100000000;

// `count` address columns, with consecutive titles and hints.
void Add_Address_Columns(std::vector<Column_Schema>& columns, int count, int first_title, int first_hint, int width)
{
    for (int k = 0; k < count; ++k)
        columns.push_back({.Id = Address_Column(k + 1),
                           .Title_Index = first_title + k,
                           .Hint_Index = first_hint + k,
                           .Width = width});
}

// The address checks of the table's first `count` address columns, messages from first_string on.
void Add_Address_Checks(Table_Schema& t, int count, int first_string)
{
    for (int k = 0; k < count; ++k)
        t.Checks.push_back({.Kind = Check_Kind::Address,
                            .Column = t.Position(Address_Column(k + 1)),
                            .String_Index = first_string + k,
                            .Nth = k + 1});
}

Check_Schema Range(const Table_Schema& t, Column id, std::int64_t min, std::int64_t max, int string_index)
{
    return {.Kind = Check_Kind::Range, .Column = t.Position(id), .String_Index = string_index, .Min = min, .Max = max};
}

Check_Schema Byte_Count(const Table_Schema& t, int string_index)
{
    return {.Kind = Check_Kind::Byte_Count, .Column = t.Position(Column::Byte_Count), .String_Index = string_index};
}

// Both SDO server tables: only their strings and bounds differ.
Table_Schema SDO_Server_Table(const char* container, int tab, int first_title, int first_hint, int first_check,
                              Bound_Source bound)
{
    Table_Schema t{
        .Container = container, .Tab_Index = tab, .Number_Title_Index = first_title, .Data_Rows = 500, .Bound = bound};
    t.Columns = {{.Id = Column::Index, .Title_Index = first_title + 1, .Hint_Index = first_hint, .Width = 65},
                 {.Id = Column::Sub_Index, .Title_Index = first_title + 2, .Hint_Index = first_hint + 1, .Width = 61},
                 {.Id = Column::Byte_Count, .Title_Index = first_title + 3, .Hint_Index = first_hint + 2, .Width = 55}};
    Add_Address_Columns(t.Columns, 4, first_title + 4, first_hint + 3, 80);
    t.Columns.push_back(
        {.Id = Column::Mnemonic, .Title_Index = first_title + 8, .Hint_Index = first_hint + 7, .Width = 225});
    t.Key_Column = t.Position(Column::Index);
    t.Count_Column = t.Position(Column::Byte_Count);

    t.Checks.push_back(Range(t, Column::Index, 0x2000, 0x7FFF, first_check));
    // The PDO variable objects of the converter live in these two ranges.
    t.Checks.push_back({.Kind = Check_Kind::Not_Between,
                        .Column = t.Position(Column::Index),
                        .String_Index = first_check + 1,
                        .Excluded = {{{0x7000, 0x701D}, {0x7050, 0x706D}}}});
    t.Checks.push_back(Range(t, Column::Sub_Index, 0, 255, first_check + 2));
    t.Checks.push_back(Byte_Count(t, first_check + 3));
    Add_Address_Checks(t, 4, first_check + 4);
    return t;
}

// Both SDO client tables; the write table has an "On Change" box after the poll time.
Table_Schema SDO_Client_Table(const char* container, int tab, int first_title, int first_hint, int first_check,
                              Bound_Source bound, std::int64_t min_poll, bool on_change)
{
    Table_Schema t{
        .Container = container, .Tab_Index = tab, .Number_Title_Index = first_title, .Data_Rows = 256, .Bound = bound};
    t.Columns = {{.Id = Column::Device_ID, .Title_Index = first_title + 1, .Hint_Index = first_hint, .Width = 60},
                 {.Id = Column::Index, .Title_Index = first_title + 2, .Hint_Index = first_hint + 1, .Width = 55},
                 {.Id = Column::Sub_Index, .Title_Index = first_title + 3, .Hint_Index = first_hint + 2, .Width = 60},
                 {.Id = Column::Byte_Count, .Title_Index = first_title + 4, .Hint_Index = first_hint + 3, .Width = 45},
                 {.Id = Column::Poll_Time, .Title_Index = first_title + 5, .Hint_Index = first_hint + 4, .Width = 60}};
    if (on_change)
        t.Columns.push_back({.Id = Column::On_Change,
                             .Title_Index = first_title + 6,
                             .Hint_Index = first_hint + 5,
                             .Width = 68,
                             .Check_Box = true});
    const int address = t.Column_Count() + 1;
    Add_Address_Columns(t.Columns, 4, first_title + address, first_hint + address - 1, 70);
    t.Columns.push_back({.Id = Column::Mnemonic,
                         .Title_Index = first_title + address + 4,
                         .Hint_Index = first_hint + address + 3,
                         .Width = on_change ? 95 : 163});
    t.Key_Column = t.Position(Column::Device_ID);
    t.Count_Column = t.Position(Column::Byte_Count);

    t.Checks = {Range(t, Column::Device_ID, 1, 127, first_check),
                Range(t, Column::Index, 0x1000, 0xFFFF, first_check + 1),
                Range(t, Column::Sub_Index, 0, 255, first_check + 2), Byte_Count(t, first_check + 3),
                Range(t, Column::Poll_Time, min_poll, Max_Time, first_check + 4)};
    Add_Address_Checks(t, 4, first_check + 5);
    t.Pick = on_change ? Object_Pick::Write_Object : Object_Pick::Read_Object;
    return t;
}

// Both PDO tables; the transmit table has an "On Change" box after the send time.
Table_Schema PDO_Table(const char* container, int tab, int first_title, int first_hint, int first_check,
                       Bound_Source bound, Column time, bool on_change)
{
    Table_Schema t{
        .Container = container, .Tab_Index = tab, .Number_Title_Index = first_title, .Data_Rows = 30, .Bound = bound};
    t.Columns = {{.Id = Column::COB_ID, .Title_Index = first_title + 1, .Hint_Index = first_hint, .Width = 65},
                 {.Id = Column::Dimension, .Title_Index = first_title + 2, .Hint_Index = first_hint + 1, .Width = 65}};
    Add_Address_Columns(t.Columns, 8, first_title + 3, first_hint + 2, 45);
    t.Columns.push_back({.Id = time, .Title_Index = first_title + 11, .Hint_Index = first_hint + 10, .Width = 65});
    if (on_change)
        t.Columns.push_back({.Id = Column::On_Change,
                             .Title_Index = first_title + 12,
                             .Hint_Index = first_hint + 11,
                             .Width = 68,
                             .Check_Box = true});
    const int mnemonic = t.Column_Count() + 1;
    t.Columns.push_back({.Id = Column::Mnemonic,
                         .Title_Index = first_title + mnemonic,
                         .Hint_Index = first_hint + mnemonic - 1,
                         .Width = on_change ? 105 : 168});
    t.Key_Column = t.Position(Column::COB_ID);
    t.Count_Column = t.Position(Column::Dimension);

    t.Checks = {Range(t, Column::COB_ID, 0, 0x7FF, first_check), Range(t, Column::Dimension, 1, 8, first_check + 1)};
    Add_Address_Checks(t, 8, first_check + 2);
    t.Checks.push_back(Range(t, time, 0, Max_Time, first_check + 10));
    // A receive row listens to a device's transmit PDO, and the other way round.
    t.Pick = on_change ? Object_Pick::Device_RPDO : Object_Pick::Device_TPDO;
    return t;
}

} // namespace

const char* Attribute_Of(Column id)
{
    return Attributes[static_cast<std::size_t>(id)];
}

int Table_Schema::Position(Column id) const
{
    for (std::size_t c = 0; c < Columns.size(); ++c)
        if (Columns[c].Id == id)
            return static_cast<int>(c) + 1;
    return 0;
}

std::vector<bool> Table_Schema::Check_Box_Columns() const
{
    std::vector<bool> boxes;
    for (const Column_Schema& c : Columns)
        boxes.push_back(c.Check_Box);
    return boxes;
}

int Table_Schema::Attribute_Column(const char* attribute) const
{
    for (std::size_t c = 0; c < Columns.size(); ++c)
        if (std::string_view(Columns[c].Attribute) == attribute)
            return static_cast<int>(c) + 1;
    return 0;
}

const Table_File_Schema& SDO_Server_Schema()
{
    static const Table_File_Schema schema{
        .File_Name = SDO_Server_File_Name,
        .Root = SDO_Root,
        .Tables = {SDO_Server_Table(SDO_Read, 706, 708, 732, 749, Bound_Source::DN_NB_IN),
                   SDO_Server_Table(SDO_Write, 707, 717, 740, 757, Bound_Source::DN_NB_OUT)},
        .Texts = {.Caption = 700,
                  .Description = 701,
                  .Buttons = {702, 703, 704, 705, 766, 767},
                  .Button_Hints = {726, 727, 728, 729, 730, 731},
                  .Delete_Question = 765,
                  .Row_Error = 748,
                  .Rows_Below_Question = 768,
                  .Too_Many_Rows_Warning = 769,
                  .Discard_Question = 770},
        .Shared_Copy_Flag = true,
    };
    return schema;
}

// An SDO read puts the answer into the DeviceNet data, an SDO write takes its bytes from it:
// the bounds cross compared with the server.
const Table_File_Schema& SDO_Client_Schema()
{
    static const Table_File_Schema schema{
        .File_Name = SDO_Client_File_Name,
        .Root = SDO_Root,
        .Tables = {SDO_Client_Table(SDO_Read, 808, 810, 839, 861, Bound_Source::DN_NB_OUT, 1, false),
                   SDO_Client_Table(SDO_Write, 809, 821, 849, 870, Bound_Source::DN_NB_IN, 0, true)},
        .Texts = {.Caption = 800,
                  .Description = 801,
                  .Buttons = {802, 803, 804, 805, 806, 807},
                  .Button_Hints = {833, 834, 835, 836, 837, 838},
                  .Delete_Question = 879,
                  .Row_Error = 860,
                  .Rows_Below_Question = 880,
                  .Too_Many_Rows_Warning = 881,
                  .Discard_Question = 882},
        .Shared_Copy_Flag = false,
    };
    return schema;
}

const Table_File_Schema& PDO_Schema()
{
    static const Table_File_Schema schema{
        .File_Name = PDO_File_Name,
        .Root = "DeviceNet_Master_to_PDO",
        .Tables = {PDO_Table("Receive_PDO", 908, 910, 943, 969, Bound_Source::DN_NB_OUT, Column::Time_Out, false),
                   PDO_Table("Transmit_PDO", 909, 923, 955, 980, Bound_Source::DN_NB_IN, Column::Send_Time, true)},
        .Texts = {.Caption = 900,
                  .Description = 901,
                  .Buttons = {902, 903, 904, 905, 906, 907},
                  .Button_Hints = {937, 938, 939, 940, 941, 942},
                  .Delete_Question = 991,
                  .Row_Error = 968,
                  .Rows_Below_Question = 992,
                  .Too_Many_Rows_Warning = 993,
                  .Discard_Question = 994},
        .Shared_Copy_Flag = false,
    };
    return schema;
}

} // namespace zvz
