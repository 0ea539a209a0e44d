#include "core/objdict/object_list.h"

#include <cstdio>

namespace zvz {

nlohmann::ordered_json Object_List_Json(const Object_Dictionary& dict)
{
    namespace f = object_list_fields;
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (const Od_Object& o : dict.Objects)
        for (const Od_Entry& e : o.Entries) {
            objects.push_back({
                {f::Index, e.Index},
                {f::Sub, e.Sub},
                {f::Name, e.Name},
                {f::Object_Type, o.Object_Type},
                {f::Data_Type, e.Data_Type},
                {f::Bytes, e.Bytes > 0 ? nlohmann::ordered_json(e.Bytes) : nlohmann::ordered_json()},
                {f::Access, e.Access},
                {f::PDO_Mapping, e.PDO_Mapping},
                {f::Default, e.Default ? nlohmann::ordered_json(*e.Default) : nlohmann::ordered_json()},
            });
        }
    return {{f::File, dict.File}, {f::Objects, std::move(objects)}};
}

std::string Object_List_Text(const Object_Dictionary& dict)
{
    std::string out;
    char line[160];
    std::snprintf(line, sizeof line, "%-6s %-4s %-16s %-5s %-6s %-4s %-12s %s\n", "Index", "Sub", "Data type", "Bytes",
                  "Access", "PDO", "Default", "Name");
    out += line;
    for (const Od_Object& o : dict.Objects) {
        const bool own_entry = o.Object_Type != object_codes::Array && o.Object_Type != object_codes::Record;
        if (!own_entry) {
            std::snprintf(line, sizeof line, "%04X   %-4s %-16s %-5s %-6s %-4s %-12s ", o.Index, "",
                          Object_Type_Name(o.Object_Type).c_str(), "", "", "", "");
            out += line + o.Name + "\n";
        }
        for (const Od_Entry& e : o.Entries) {
            const std::string bytes = e.Bytes > 0 ? std::to_string(e.Bytes) : "";
            const std::string type = own_entry && o.Object_Type != object_codes::Var ? Object_Type_Name(o.Object_Type)
                                                                                     : Data_Type_Name(e.Data_Type);
            std::snprintf(line, sizeof line, "%04X   %-4u %-16s %-5s %-6s %-4s %-12s ", e.Index, e.Sub, type.c_str(),
                          bytes.c_str(), e.Access.c_str(), e.PDO_Mapping ? "yes" : "no",
                          e.Default ? e.Default->c_str() : "");
            out += line + (own_entry ? e.Name : "  " + e.Name) + "\n";
        }
    }
    return out;
}

} // namespace zvz
