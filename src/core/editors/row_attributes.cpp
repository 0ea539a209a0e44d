#include "core/editors/row_attributes.h"

#include <bit>
#include <cstdint>

#include "core/common/project_xml.h"

namespace zvz {

void Row_Attributes::Clear()
{
    for (; Found_ != 0; Found_ &= Found_ - 1)
        Values_[static_cast<std::size_t>(std::countr_zero(Found_))] = nullptr;
}

void Row_Attributes::Read(const Table_Schema& table, pugi::xml_node row)
{
    Read_By_Name<false>(table, row);
}

template <bool Record> void Row_Attributes::Read_By_Name(const Table_Schema& table, pugi::xml_node row)
{
    Clear();
    const std::size_t columns = table.Columns.size();
    // The editors write the columns in schema order, so the column after the last one found
    // is tried first; a file edited by hand may hold them in any order.
    std::size_t next = 0;
    std::size_t position = 0;
    for (pugi::xml_attribute a = row.first_attribute();; a = a.next_attribute(), ++position) {
        // An empty handle's name is "": only then is the handle itself asked whether it is the end.
        const char* name = a.name();
        if (*name == '\0' && !a)
            break;
        if (Record && position < Few)
            Column_At_[position] = Passed_Over;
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
            if (Record && position < Few)
                Column_At_[position] = static_cast<std::uint8_t>(id);
        }
        next = c + 1;
    }
    Positions_ = position;
    Positions_Known_ = Record && position <= Few;
}

void Row_Attributes::Read(const Table_Schema& table, pugi::xml_node row, const Name_Runs* runs)
{
    // By position only when the node the strict parse met just before this row is the row read
    // last, and this row's names are its names.
    const Name_Runs::Node* entry = runs ? runs->Find(row, Hint_) : nullptr;
    const Name_Runs::Node* before = entry ? runs->Before(*entry) : nullptr;
    const bool by_position = entry && entry->Same_As_Before && Positions_Known_ && before &&
                             before->Handle == Last_Row_ && entry->Count == Positions_;
    Last_Row_ = row.internal_object();
    if (!by_position) {
        if (runs)
            Read_By_Name<true>(table, row);
        else
            Read_By_Name<false>(table, row);
        return;
    }
    // The row before held the same columns at the same places: each value is overwritten, and
    // the columns found stay those found.
    const char* const* values = runs->Values(*entry);
    for (std::size_t position = 0; position < Positions_; ++position)
        if (const std::uint8_t id = Column_At_[position]; id != Passed_Over)
            Values_[id] = values[position];
}

} // namespace zvz
