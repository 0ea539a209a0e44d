#include "core/editors/row_attributes.h"

#include <bit>
#include <cstdint>

#include "core/common/project_xml.h"

namespace zvz {

void Row_Attributes::Read(const Table_Schema& table, pugi::xml_node row)
{
    for (; Found_ != 0; Found_ &= Found_ - 1)
        Values_[static_cast<std::size_t>(std::countr_zero(Found_))] = nullptr;
    const std::size_t columns = table.Columns.size();
    // The editors write the columns in schema order, so the column after the last one found
    // is tried first; a file edited by hand may hold them in any order.
    std::size_t next = 0;
    for (pugi::xml_attribute a = row.first_attribute();; a = a.next_attribute()) {
        // An empty handle's name is "": only then is the handle itself asked whether it is the end.
        const char* name = a.name();
        if (*name == '\0' && !a)
            break;
        std::size_t c = next;
        if (c >= columns || !Same_Attribute_Name(name, table.Columns[c].Attribute))
            for (c = 0; c < columns && !Same_Attribute_Name(name, table.Columns[c].Attribute); ++c) {
            }
        if (c == columns)
            continue;
        const auto id = static_cast<std::size_t>(table.Columns[c].Id);
        if (!Values_[id]) {
            Values_[id] = a.value();
            Found_ |= std::uint32_t{1} << id;
        }
        next = c + 1;
    }
}

} // namespace zvz
