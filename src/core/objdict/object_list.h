#pragma once
// The listing of every object and sub-object of a dictionary, as the command line prints it.
#include <string>

#include <nlohmann/json.hpp>

#include "core/objdict/eds_reader.h"

namespace zvz {

namespace object_list_fields {
inline constexpr const char* File = "file";
inline constexpr const char* Objects = "objects";
inline constexpr const char* Index = "index";
inline constexpr const char* Sub = "sub";
inline constexpr const char* Name = "name";
inline constexpr const char* Object_Type = "object_type";
inline constexpr const char* Data_Type = "data_type";
inline constexpr const char* Bytes = "bytes";
inline constexpr const char* Access = "access";
inline constexpr const char* PDO_Mapping = "pdo_mapping";
inline constexpr const char* Default = "default";
} // namespace object_list_fields

// One entry per sub-object (a VAR or DOMAIN object is its own sub 0); object_type is that of
// the object holding it. A variable size and a missing default are null.
nlohmann::ordered_json Object_List_Json(const Object_Dictionary& dict);

// One line per object and one per sub-object below it, as columns.
std::string Object_List_Text(const Object_Dictionary& dict);

} // namespace zvz
