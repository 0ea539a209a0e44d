#pragma once
// The undo steps of a table grid: every change is the block of cells it touched, before and
// after, so undo and redo give back the grid exactly.
#include <QUndoCommand>

#include "core/tables/sheet_ops.h"

namespace zvz {

class Table_Model;

class Cells_Command : public QUndoCommand {
public:
    Cells_Command(Table_Model& model, Cell_Change change);

    void undo() override;
    void redo() override;

private:
    Table_Model& Model;
    Cell_Change Change;
    bool Done_Once = false; // the first redo is the user's own change, in view already
};

} // namespace zvz
