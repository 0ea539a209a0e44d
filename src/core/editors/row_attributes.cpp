#include "core/editors/row_attributes.h"

namespace zvz {
namespace {

// strcmp for the short names of attributes, without a call per name.
bool Same_Name(const char* a, const char* b)
{
    while (*a == *b) {
        if (*a == '\0')
            return true;
        ++a;
        ++b;
    }
    return false;
}

} // namespace

void Row_Attributes::Read(const Table_Schema& table, pugi::xml_node row)
{
    Values_.fill(nullptr);
    const std::size_t columns = table.Columns.size();
    // The editors write the columns in schema order, so the column after the last one found
    // is tried first; a file edited by hand may hold them in any order.
    std::size_t next = 0;
    for (pugi::xml_attribute a = row.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        std::size_t c = next;
        if (c >= columns || !Same_Name(name, table.Columns[c].Attribute))
            for (c = 0; c < columns && !Same_Name(name, table.Columns[c].Attribute); ++c) {
            }
        if (c == columns)
            continue;
        const char*& value = Values_[static_cast<std::size_t>(table.Columns[c].Id)];
        if (!value)
            value = a.value();
        next = c + 1;
    }
}

} // namespace zvz
