/*
 * Turns a read object dictionary into the two listings the command line prints: a JSON document
 * with one array element per sub-object, and a column text with a heading line for each ARRAY or
 * RECORD object followed by its sub-objects. Both walk the dictionary's objects and then each
 * object's entries in stored order, so the output order is exactly that of the Objects and Entries
 * vectors. Row pads the text fields to fixed column widths and Hex4 formats indices; neither
 * touches the dictionary.
 */
#include "core/objdict/object_list.h"

#include <cstdio>
#include <utility>

namespace zvz {

nlohmann::ordered_json Object_List_Json(const Object_Dictionary& dict)
{
    namespace f = object_list_fields;
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (const Od_Object& o : dict.Objects)
        for (const Od_Entry& e : o.Entries) {
            // A size of 0 and an absent default both become JSON null rather than 0 or an empty
            // string; the object type repeated on every entry is that of the containing object,
            // not of the sub-object.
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
    // ordered_json keeps keys in insertion order, so "file" always precedes "objects" in the
    // output.
    return {{f::File, dict.File}, {f::Objects, std::move(objects)}};
}

namespace {

// One line of the listing: each field padded to its column's width, the name last, unpadded.
std::string Row(const std::string& index, const std::string& sub, const std::string& type, const std::string& bytes,
                const std::string& access, const std::string& pdo, const std::string& value, const std::string& name)
{
    std::string line;
    const std::pair<const std::string*, std::size_t> fields[] = {{&index, 6},  {&sub, 4}, {&type, 16}, {&bytes, 5},
                                                                 {&access, 6}, {&pdo, 4}, {&value, 12}};
    for (const auto& [text, width] : fields) {
        line += *text;
        // A text as wide as its column or wider gets no padding, only the separating space, so a
        // long field pushes the rest of the line right: a 20-character type name takes 21
        // characters instead of 17.
        line.append(text->size() < width ? width - text->size() : 0, ' ');
        line += ' ';
    }
    return line + name + "\n";
}

std::string Hex4(unsigned v)
{
    char buf[8];
    // Only the low 16 bits are printed, as at least four upper-case hex digits without a prefix,
    // e.g. 0x1018 gives "1018".
    std::snprintf(buf, sizeof buf, "%04X", v & 0xFFFFu);
    return buf;
}

} // namespace

std::string Object_List_Text(const Object_Dictionary& dict)
{
    std::string out = Row("Index", "Sub", "Data type", "Bytes", "Access", "PDO", "Default", "Name");
    for (const Od_Object& o : dict.Objects) {
        // Every type other than ARRAY and RECORD (VAR, DOMAIN or any unknown code) is its own
        // entry and gets no separate heading; ARRAY and RECORD get a heading row holding only the
        // index, the object type name and the object name.
        const bool own_entry = o.Object_Type != object_codes::Array && o.Object_Type != object_codes::Record;
        if (!own_entry)
            out += Row(Hex4(o.Index), "", Object_Type_Name(o.Object_Type), "", "", "", "", o.Name);
        for (const Od_Entry& e : o.Entries) {
            // For an own-entry object that is not a VAR, such as a DOMAIN, the type column shows
            // the object type name; a VAR and every sub-object of an ARRAY or RECORD show the data
            // type name.
            const std::string type = own_entry && o.Object_Type != object_codes::Var ? Object_Type_Name(o.Object_Type)
                                                                                     : Data_Type_Name(e.Data_Type);
            // Sub-object names under a heading are indented by two spaces; a size of 0 and an
            // absent default print as empty columns.
            out += Row(Hex4(e.Index), std::to_string(e.Sub), type, e.Bytes > 0 ? std::to_string(e.Bytes) : "", e.Access,
                       e.PDO_Mapping ? "yes" : "no", e.Default.value_or(""), own_entry ? e.Name : "  " + e.Name);
        }
    }
    return out;
}

} // namespace zvz
