#pragma once
// One "row" element of a table file read as its schema names the columns, in one pass over
// the row's attributes: the editors' loader and the compiler read rows through it alike.
#include <array>
#include <cstdint>

#include <pugixml.hpp>

#include "core/editors/table_schema.h"

namespace zvz {

class Row_Attributes {
public:
    // Takes the attribute of each column of `table` that `row` holds: the first of its name,
    // without a copy. Attributes the schema does not name are passed over.
    void Read(const Table_Schema& table, pugi::xml_node row);

    // The column's text as the file holds it; nullptr when the row has no such attribute.
    const char* Value(Column id) const { return Values_[static_cast<std::size_t>(id)]; }

private:
    std::array<const char*, Column_Kinds> Values_{};
    std::uint32_t Found_ = 0; // a bit per column the last row held: the values to clear
    static_assert(Column_Kinds <= 32);
};

} // namespace zvz
