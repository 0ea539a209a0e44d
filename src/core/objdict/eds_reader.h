#pragma once
// Reads the object dictionary a CANopen device describes in its EDS or DCF file: the objects
// of the three object lists with their sub-objects, sizes, access and default values. Keys
// and section names are case-insensitive; the text may be UTF-8 or Windows-1252, with or
// without a byte-order mark, with CR LF or LF line ends.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvz {

namespace object_codes {
inline constexpr int Domain = 0x2;
inline constexpr int Var = 0x7;
inline constexpr int Array = 0x8;
inline constexpr int Record = 0x9;
} // namespace object_codes

// One sub-object; a VAR or DOMAIN object is its own sub-object 0.
struct Od_Entry {
    std::uint16_t Index = 0;
    std::uint8_t Sub = 0;
    std::string Name;
    int Data_Type = 0;
    int Bytes = 0;      // 0: variable or unknown
    std::string Access; // lower case as written: ro, wo, rw, rwr, rww, const
    bool PDO_Mapping = false;
    // The default value as written, or the DCF's parameter value; a $NODEID formula is
    // resolved (and written as hexadecimal) when the node ID is known.
    std::optional<std::string> Default;
    // The same as a number, when it is one.
    std::optional<std::int64_t> Default_Number;
    std::string Low_Limit;
    std::string High_Limit;
};

struct Od_Object {
    std::uint16_t Index = 0;
    std::string Name;
    int Object_Type = object_codes::Var;
    std::vector<Od_Entry> Entries; // by sub-index
};

struct Object_Dictionary {
    std::string File;
    bool Is_DCF = false;            // the file has a [DeviceComissioning] section
    std::optional<int> Node_ID;     // the one used for $NODEID, if any
    std::optional<int> DCF_Node_ID; // the one the file itself gives
    std::vector<Od_Object> Objects; // by index

    const Od_Object* Find_Object(std::uint16_t index) const;
    const Od_Entry* Find(std::uint16_t index, std::uint8_t sub) const;
};

struct Eds_Read_Result {
    bool Ok = true;
    int Line = 0;      // of the first fault, 0 when it concerns the whole file
    std::string Error; // names the file, the line and the reason
};

// Reads a file's text; `file` only names it in the message. A node ID given here wins over
// the DCF's own.
Eds_Read_Result Read_Object_Dictionary(std::string_view text, const std::string& file, Object_Dictionary& out,
                                       std::optional<int> node_id = std::nullopt);

Eds_Read_Result Read_Object_Dictionary_File(const std::string& path, Object_Dictionary& out,
                                            std::optional<int> node_id = std::nullopt);

// Bytes of a basic data type; 0 for strings, DOMAIN and anything unknown.
int Data_Type_Bytes(int data_type);
// "UNSIGNED32", "VISIBLE_STRING", ...; "0x0020" style for a type without a basic name.
std::string Data_Type_Name(int data_type);
// "VAR", "ARRAY", "RECORD", "DOMAIN", ...
std::string Object_Type_Name(int object_type);

// A number as EDS files write one: decimal, 0x hexadecimal or 0-prefixed octal.
std::optional<std::int64_t> Eds_Number(std::string_view text);

// A value that may hold $NODEID: "$NODEID+0x180", "0x180+$NODEID", "$NODEID". Nothing when
// the text holds $NODEID but no node ID is given, or when it is not a number.
std::optional<std::int64_t> Eds_Value(std::string_view text, std::optional<int> node_id);

} // namespace zvz
