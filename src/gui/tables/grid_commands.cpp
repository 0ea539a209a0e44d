/*
 * Replays one recorded block of cells on the table model: undo writes its before values and redo
 * its after values, and every redo except the first is flagged.
 */
#include "gui/tables/grid_commands.h"

#include "gui/tables/table_model.h"

namespace zvz {

Cells_Command::Cells_Command(Table_Model& model, Cell_Change change) : Model(model), Change(std::move(change)) {}

void Cells_Command::undo()
{
    Model.Apply_Block(Change.Top, Change.Left, Change.Before, true);
}

void Cells_Command::redo()
{
    Model.Apply_Block(Change.Top, Change.Left, Change.After, Done_Once);
    Done_Once = true;
}

} // namespace zvz
