#include "core/editors/table_schema.h"

#include <string_view>

namespace zvz {
namespace {

const char* const Address_Attributes[] = {"Address_B1", "Address_B2", "Address_B3", "Address_B4",
                                          "Address_B5", "Address_B6", "Address_B7", "Address_B8"};

constexpr std::int64_t Max_Time = 100000000;

// `count` address columns from grid column `first`, with consecutive titles and hints.
void Add_Address_Columns(std::vector<Column_Schema>& columns, int count, int first_title, int first_hint, int width)
{
    for (int k = 0; k < count; ++k)
        columns.push_back({Address_Attributes[k], first_title + k, first_hint + k, width});
}

// The address checks of columns first..first + count - 1, messages from first_string on.
void Add_Address_Checks(std::vector<Check_Schema>& checks, int first, int count, int first_string)
{
    for (int k = 0; k < count; ++k)
        checks.push_back(
            {.Kind = Check_Kind::Address, .Column = first + k, .String_Index = first_string + k, .Nth = k + 1});
}

Check_Schema Range(int column, std::int64_t min, std::int64_t max, int string_index)
{
    return {.Kind = Check_Kind::Range, .Column = column, .String_Index = string_index, .Min = min, .Max = max};
}

// Both SDO server tables: only their strings and bounds differ.
Table_Schema SDO_Server_Table(const char* container, int tab, int first_title, int first_hint, int first_check,
                              Bound_Source bound)
{
    Table_Schema t{container, tab, first_title, {}, 1, 3, 500, bound, {}};
    t.Columns = {{"Index", first_title + 1, first_hint, 65},
                 {"SubIndex", first_title + 2, first_hint + 1, 61},
                 {"NByte", first_title + 3, first_hint + 2, 55}};
    Add_Address_Columns(t.Columns, 4, first_title + 4, first_hint + 3, 80);
    t.Columns.push_back({"Mnemonic", first_title + 8, first_hint + 7, 225});

    t.Checks.push_back(Range(1, 0x2000, 0x7FFF, first_check));
    // The PDO variable objects of the converter live in these two ranges.
    t.Checks.push_back({.Kind = Check_Kind::Not_Between,
                        .Column = 1,
                        .String_Index = first_check + 1,
                        .Excluded = {{{0x7000, 0x701D}, {0x7050, 0x706D}}}});
    t.Checks.push_back(Range(2, 0, 255, first_check + 2));
    t.Checks.push_back({.Kind = Check_Kind::Byte_Count, .Column = 3, .String_Index = first_check + 3});
    Add_Address_Checks(t.Checks, 4, 4, first_check + 4);
    return t;
}

// Both SDO client tables; the write table has an "On Change" box after the poll time.
Table_Schema SDO_Client_Table(const char* container, int tab, int first_title, int first_hint, int first_check,
                              Bound_Source bound, std::int64_t min_poll, bool on_change)
{
    Table_Schema t{container, tab, first_title, {}, 1, 4, 256, bound, {}};
    t.Columns = {{"Device_ID", first_title + 1, first_hint, 60},
                 {"Index", first_title + 2, first_hint + 1, 55},
                 {"SubIndex", first_title + 3, first_hint + 2, 60},
                 {"NByte", first_title + 4, first_hint + 3, 45},
                 {"Poll_Time", first_title + 5, first_hint + 4, 60}};
    if (on_change)
        t.Columns.push_back({"On_Change", first_title + 6, first_hint + 5, 68, true});
    const int address = t.Column_Count() + 1;
    Add_Address_Columns(t.Columns, 4, first_title + address, first_hint + address - 1, 70);
    t.Columns.push_back({"Mnemonic", first_title + address + 4, first_hint + address + 3, on_change ? 95 : 163});

    t.Checks = {Range(1, 1, 127, first_check),
                Range(2, 0x1000, 0xFFFF, first_check + 1),
                Range(3, 0, 255, first_check + 2),
                {.Kind = Check_Kind::Byte_Count, .Column = 4, .String_Index = first_check + 3},
                Range(5, min_poll, Max_Time, first_check + 4)};
    Add_Address_Checks(t.Checks, address, 4, first_check + 5);
    t.Pick = on_change ? Object_Pick::Write_Object : Object_Pick::Read_Object;
    return t;
}

// Both PDO tables; the transmit table has an "On Change" box after the send time.
Table_Schema PDO_Table(const char* container, int tab, int first_title, int first_hint, int first_check,
                       Bound_Source bound, const char* time_attribute, bool on_change)
{
    Table_Schema t{container, tab, first_title, {}, 1, 2, 30, bound, {}};
    t.Columns = {{"COB-ID", first_title + 1, first_hint, 65}, {"Dimension", first_title + 2, first_hint + 1, 65}};
    Add_Address_Columns(t.Columns, 8, first_title + 3, first_hint + 2, 45);
    t.Columns.push_back({time_attribute, first_title + 11, first_hint + 10, 65});
    if (on_change)
        t.Columns.push_back({"On_Change", first_title + 12, first_hint + 11, 68, true});
    const int mnemonic = t.Column_Count() + 1;
    t.Columns.push_back({"Mnemonic", first_title + mnemonic, first_hint + mnemonic - 1, on_change ? 105 : 168});

    t.Checks = {Range(1, 0, 0x7FF, first_check), Range(2, 1, 8, first_check + 1)};
    Add_Address_Checks(t.Checks, 3, 8, first_check + 2);
    t.Checks.push_back(Range(11, 0, Max_Time, first_check + 10));
    // A receive row listens to a device's transmit PDO, and the other way round.
    t.Pick = on_change ? Object_Pick::Device_RPDO : Object_Pick::Device_TPDO;
    return t;
}

} // namespace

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
        "SDO_Server_CANopen.xml",
        "DeviceNet_Master_to_SDO_CANopen",
        {SDO_Server_Table("SDO_Read", 706, 708, 732, 749, Bound_Source::DN_NB_IN),
         SDO_Server_Table("SDO_Write", 707, 717, 740, 757, Bound_Source::DN_NB_OUT)},
        {700, 701, {702, 703, 704, 705, 766, 767}, {726, 727, 728, 729, 730, 731}, 765, 748, 768, 769, 770},
        true,
    };
    return schema;
}

// An SDO read puts the answer into the DeviceNet data, an SDO write takes its bytes from it:
// the bounds cross compared with the server.
const Table_File_Schema& SDO_Client_Schema()
{
    static const Table_File_Schema schema{
        "SDO_Client_CANopen.xml",
        "DeviceNet_Master_to_SDO_CANopen",
        {SDO_Client_Table("SDO_Read", 808, 810, 839, 861, Bound_Source::DN_NB_OUT, 1, false),
         SDO_Client_Table("SDO_Write", 809, 821, 849, 870, Bound_Source::DN_NB_IN, 0, true)},
        {800, 801, {802, 803, 804, 805, 806, 807}, {833, 834, 835, 836, 837, 838}, 879, 860, 880, 881, 882},
        false,
    };
    return schema;
}

const Table_File_Schema& PDO_Schema()
{
    static const Table_File_Schema schema{
        "PDO_CANopen.xml",
        "DeviceNet_Master_to_PDO",
        {PDO_Table("Receive_PDO", 908, 910, 943, 969, Bound_Source::DN_NB_OUT, "TimeOut", false),
         PDO_Table("Transmit_PDO", 909, 923, 955, 980, Bound_Source::DN_NB_IN, "Send_Time", true)},
        {900, 901, {902, 903, 904, 905, 906, 907}, {937, 938, 939, 940, 941, 942}, 991, 968, 992, 993, 994},
        false,
    };
    return schema;
}

} // namespace zvz
