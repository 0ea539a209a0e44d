#pragma once
// The spreadsheet side of a table grid: the selection to and from the system clipboard,
// paste, clear, fill down, undo and redo on the editor's stack, CSV export and import of the
// grid's table, and a right-click menu offering them with their shortcuts. The cell work
// itself is the core's; this moves texts between it and the window.
#include <QObject>
#include <QString>
#include <array>

#include "core/app/app_state.h"
#include "core/tables/sheet_ops.h"

class QAction;
class QMenu;
class QMimeData;
class QUndoStack;

namespace zvz {

class Grid_View;

// Undo and Redo of a whole window over its stack: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z wherever
// the focus is in the window (an open cell editor keeps its own), enabled while there is a
// step to take.
std::array<QAction*, 2> Make_Undo_Actions(QWidget& window, QUndoStack& undo);

class Grid_Sheet : public QObject {
    Q_OBJECT
public:
    enum Action { Undo, Redo, Cut, Copy, Paste, Clear, Fill_Down, Fill_Down_Counting, Export_Csv, Import_Csv, Count };

    // csv_name: the name the export chooser offers; undo_redo: the window's Undo and Redo
    // actions (Make_Undo_Actions), which the menu offers too.
    Grid_Sheet(Grid_View& grid, QUndoStack& undo, const std::array<QAction*, 2>& undo_redo, const App_State& state,
               const QString& csv_name);

    void Set_Lang();
    QAction* Action_Of(Action a) const { return Actions[static_cast<std::size_t>(a)]; }
    // The right-click menu, built anew (the caller owns it).
    QMenu* Make_Menu(QWidget* parent) const;

    // The selected cells (the current cell when nothing is selected), row and column from 1.
    Cell_List Selected_Cells() const;

    // The selection as tab-separated text and as CSV.
    QMimeData* Selection_Mime() const;
    void Copy_Selection();
    void Cut_Selection();
    // Pastes clipboard text at the current cell (the top-left one of a range around it); asks
    // before overwriting values and
    // tells how many cells were left out.
    void Paste_Text(const QString& text);
    void Paste_Clipboard();
    void Clear_Selection();
    void Fill_Selection_Down(bool count_up);
    void Export_Table();
    void Import_Table();

signals:
    // An undo or a redo showed its cells in this grid.
    void Block_Shown();

private:
    void Select_Block(int top, int left, int bottom, int right);

    Grid_View& Grid;
    const App_State& State;
    QString Csv_Name;
    std::array<QAction*, Count> Actions{};
};

} // namespace zvz
