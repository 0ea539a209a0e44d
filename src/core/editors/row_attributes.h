#pragma once
// One "row" element of a table file read as its schema names the columns, in one pass over
// the row's attributes: the editors' loader and the compiler read rows through it alike.
#include <array>
#include <cstdint>

#include <pugixml.hpp>

#include "core/common/project_xml.h"
#include "core/editors/table_schema.h"

namespace zvz {

class Row_Attributes {
public:
    // Takes the attribute of each column of `table` that `row` holds: the first of its name,
    // without a copy. Attributes the schema does not name are passed over.
    void Read(const Table_Schema& table, pugi::xml_node row);
    // The same for the rows of one container read in order: a row that `runs` (a strict parse's)
    // found to repeat the attribute names of the row read just before it is read by position
    // from the values the parse kept, with no name compared again.
    void Read(const Table_Schema& table, pugi::xml_node row, const Name_Runs* runs);

    // The column's text as the file holds it; nullptr when the row has no such attribute.
    const char* Value(Column id) const { return Values_[static_cast<std::size_t>(id)]; }

private:
    void Clear();
    // By name; Record: also learns the column of each attribute by position.
    template <bool Record> void Read_By_Name(const Table_Schema& table, pugi::xml_node row);

    std::array<const char*, Column_Kinds> Values_{};
    std::uint32_t Found_ = 0; // a bit per column the last row held: the values to clear
    static_assert(Column_Kinds <= 32);

    // What the last row read by name taught: the column each attribute went to, by position.
    static constexpr std::size_t Few = 32;
    static constexpr std::uint8_t Passed_Over = 0xFF; // a name the schema lacks, or a repeat
    std::array<std::uint8_t, Few> Column_At_{};
    std::size_t Positions_ = 0;    // attributes of that row
    bool Positions_Known_ = false; // false: it had more than Few, or none was read by name
    const pugi::xml_node_struct* Last_Row_ = nullptr;
    std::size_t Hint_ = 0; // where the next row's entry in the strict parse's list is looked for
};

} // namespace zvz
