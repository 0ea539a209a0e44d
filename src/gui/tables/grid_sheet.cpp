/*
 * Connects a Grid_View to the system clipboard, the undo stack and CSV files through QActions.
 * Each action is created once, parented to the grid with a grid-scoped shortcut, stored in Actions
 * by the Action enum, and shared by every context menu built from them. Edits either run on a copy
 * of the model's cells or go as a lambda to the model's Change, so a declined question or a failed
 * import leaves the grid as it was. Undo and Redo are the window's actions from Make_Undo_Actions
 * and must exist before the constructor runs.
 */
#include "gui/tables/grid_sheet.h"

#include <QAction>
#include <algorithm>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QUndoStack>

#include "core/common/file_io.h"
#include "core/editors/table_csv.h"
#include "gui/common/dialog_service.h"
#include "gui/common/qt_text.h"
#include "gui/tables/grid_view.h"
#include "gui/tables/table_model.h"

namespace zvz {
namespace {

// Texts of the actions, in the order of Grid_Sheet::Action.
constexpr std::array<Text_Id, Grid_Sheet::Count> Action_Strings = {
    Text_Id::Sheet_Undo,       Text_Id::Sheet_Redo,      Text_Id::Sheet_Cut,       Text_Id::Sheet_Copy,
    Text_Id::Sheet_Paste,      Text_Id::Sheet_Clear,     Text_Id::Sheet_Fill_Down, Text_Id::Sheet_Fill_Series,
    Text_Id::Sheet_Export_CSV, Text_Id::Sheet_Import_CSV};

// Clear, Export_Csv and Import_Csv fall to the default and get no shortcut. Delete and Backspace
// clearing is handled by Grid_View::keyPressEvent.
QList<QKeySequence> Shortcuts_Of(int action)
{
    switch (action) {
    case Grid_Sheet::Undo:
        return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
    case Grid_Sheet::Redo:
        return {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    case Grid_Sheet::Cut:
        return {QKeySequence(Qt::CTRL | Qt::Key_X)};
    case Grid_Sheet::Copy:
        return {QKeySequence(Qt::CTRL | Qt::Key_C)};
    case Grid_Sheet::Paste:
        return {QKeySequence(Qt::CTRL | Qt::Key_V)};
    case Grid_Sheet::Fill_Down:
        return {QKeySequence(Qt::CTRL | Qt::Key_D)};
    case Grid_Sheet::Fill_Down_Counting:
        return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)};
    default:
        return {};
    }
}

} // namespace

// The actions are indexed by the enum value itself: Undo is 0 and Redo is 1, which fits the
// two-slot array.
std::array<QAction*, 2> Make_Undo_Actions(QWidget& window, QUndoStack& undo)
{
    std::array<QAction*, 2> actions{};
    for (int a : {Grid_Sheet::Undo, Grid_Sheet::Redo}) {
        auto* action = new QAction(&window);
        action->setShortcuts(Shortcuts_Of(a));
        // WindowShortcut makes Ctrl+Z work anywhere in the window, not only in a grid.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setText(S(Action_Strings[static_cast<std::size_t>(a)]));
        window.addAction(action);
        actions[static_cast<std::size_t>(a)] = action;
    }
    QObject::connect(actions[0], &QAction::triggered, &undo, &QUndoStack::undo);
    QObject::connect(actions[1], &QAction::triggered, &undo, &QUndoStack::redo);
    // The initial state is set by hand because the canUndoChanged and canRedoChanged signals fire
    // only on later changes.
    actions[0]->setEnabled(undo.canUndo());
    actions[1]->setEnabled(undo.canRedo());
    QObject::connect(&undo, &QUndoStack::canUndoChanged, actions[0], &QAction::setEnabled);
    QObject::connect(&undo, &QUndoStack::canRedoChanged, actions[1], &QAction::setEnabled);
    return actions;
}

// The grid is the QObject parent, so this object is deleted together with the grid.
Grid_Sheet::Grid_Sheet(Grid_View& grid, QUndoStack& undo, const std::array<QAction*, 2>& undo_redo,
                       const App_State& state, const QString& csv_name)
    : QObject(&grid), Grid(grid), State(state), Csv_Name(csv_name)
{
    // The model records its changes on this stack from now on, so undo and redo reach the edits
    // made below.
    Grid.Model()->Set_Undo_Stack(&undo);
    Actions[Undo] = undo_redo[0];
    Actions[Redo] = undo_redo[1];
    // Undo and Redo are null because their actions are already wired to the stack. Both fill
    // entries are null because they need an argument and are connected through lambdas further
    // down.
    const std::array<void (Grid_Sheet::*)(), Count> handlers = {
        nullptr,
        nullptr,
        &Grid_Sheet::Cut_Selection,
        &Grid_Sheet::Copy_Selection,
        &Grid_Sheet::Paste_Clipboard,
        &Grid_Sheet::Clear_Selection,
        nullptr,
        nullptr,
        &Grid_Sheet::Export_Table,
        &Grid_Sheet::Import_Table,
    };
    // The loop starts at Cut because slots 0 and 1 hold the window's undo and redo actions, which
    // must not be created again.
    for (int a = Cut; a < Count; ++a) {
        auto* action = new QAction(&Grid);
        action->setShortcuts(Shortcuts_Of(a));
        // Only while the grid (or a cell editor in it) has the focus; an open cell editor
        // keeps its own cut, copy and paste.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        Grid.addAction(action);
        if (handlers[static_cast<std::size_t>(a)])
            connect(action, &QAction::triggered, this, handlers[static_cast<std::size_t>(a)]);
        Actions[static_cast<std::size_t>(a)] = action;
    }
    connect(Action_Of(Fill_Down), &QAction::triggered, this, [this] { Fill_Selection_Down(false); });
    connect(Action_Of(Fill_Down_Counting), &QAction::triggered, this, [this] { Fill_Selection_Down(true); });
    // When an undo or redo reveals a block in the model, that block becomes the selection here.
    connect(Grid.Model(), &Table_Model::Block_Revealed, this, &Grid_Sheet::Select_Block);

    Grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = Make_Menu(&Grid);
        // Each right-click builds a fresh menu. WA_DeleteOnClose frees it once it closes, while
        // the shared actions survive because the grid parents them.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The request position is in viewport coordinates, so it is mapped from the viewport and
        // not from the grid.
        menu->popup(Grid.viewport()->mapToGlobal(at));
    });
    Set_Lang();
}

// Relies on every slot being filled, which the constructor ensures: two from undo_redo and the
// rest from its loop.
void Grid_Sheet::Set_Lang()
{
    for (std::size_t a = 0; a < Actions.size(); ++a)
        Actions[a]->setText(S(Action_Strings[a]));
}

QMenu* Grid_Sheet::Make_Menu(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    menu->setObjectName("Grid_Menu");
    for (int a = 0; a < Count; ++a) {
        // A separator before Cut, Fill_Down and Export_Csv gives four groups: undo and redo,
        // clipboard and clear, the two fills, and CSV.
        if (a == Cut || a == Fill_Down || a == Export_Csv)
            menu->addSeparator();
        menu->addAction(Action_Of(static_cast<Action>(a)));
    }
    return menu;
}

// Model indexes count from 0 and the core counts from 1. For example, index row 4, column 0
// becomes cell (5, 1).
Cell_List Grid_Sheet::Selected_Cells() const
{
    Cell_List cells;
    for (const QModelIndex& index : Grid.selectionModel()->selectedIndexes())
        cells.emplace_back(index.row() + 1, index.column() + 1);
    // With no valid current index, Current_Row and Current_Column both give 1, so the list is
    // never empty.
    if (cells.empty())
        cells.emplace_back(Grid.Current_Row(), Grid.Current_Column());
    std::sort(cells.begin(), cells.end());
    return cells;
}

// The returned object is new. The clipboard takes ownership of it in Copy_Selection.
QMimeData* Grid_Sheet::Selection_Mime() const
{
    const Text_Rows block = Selected_Block(Grid.Model()->Cells(), Selected_Cells());
    auto* mime = new QMimeData;
    mime->setText(Q(Format_Delimited(block, '\t')));
    mime->setData("text/csv", QByteArray::fromStdString(Format_Delimited(block, ',')));
    return mime;
}

void Grid_Sheet::Copy_Selection()
{
    QGuiApplication::clipboard()->setMimeData(Selection_Mime());
}

void Grid_Sheet::Cut_Selection()
{
    // Copying must come first. Clearing first would put empty cells on the clipboard.
    Copy_Selection();
    Clear_Selection();
}

void Grid_Sheet::Paste_Clipboard()
{
    Paste_Text(QGuiApplication::clipboard()->text());
}

void Grid_Sheet::Paste_Text(const QString& text)
{
    const Text_Rows block = Parse_Clipboard_Text(U(text));
    // Empty or unparsable clipboard text does nothing and asks nothing.
    if (block.empty())
        return;
    // At the current cell, or at the top-left cell of the selected range that holds it.
    int row = Grid.Current_Row(), column = Grid.Current_Column();
    // If several selected ranges hold the current cell, the last one wins. For example, current
    // cell (5, 3) inside a range starting at (3, 2) pastes at (3, 2).
    for (const QItemSelectionRange& range : Grid.selectionModel()->selection())
        if (range.contains(Grid.currentIndex())) {
            row = range.top() + 1;
            column = range.left() + 1;
        }
    // Paste_Block works on a copy. Declining the overwrite question below therefore discards the
    // paste without touching the model.
    Cell_Matrix cells = Grid.Model()->Cells();
    const Block_Paste pasted = Paste_Block(cells, row, column, block);
    if (pasted.Overwrites && !Dialogs().Ask(&Grid, S(Text_Id::Sheet_Ask_Overwrite)))
        return;
    // The whole pasted matrix goes through Change in one call.
    Grid.Model()->Change([&cells](Cell_Matrix& grid) { grid = cells; });
    // The widest parsed line sets the width of the selection, since lines may differ in length.
    int width = 0;
    for (const auto& line : block)
        width = std::max(width, static_cast<int>(line.size()));
    // The selection is clamped to the grid. For example, a 3-line, 4-wide block at (10, 2) in a
    // grid of 11 data rows selects rows 10 to 11 and columns 2 to 5, or fewer if there are fewer
    // data columns.
    Select_Block(row, column, std::min(row + static_cast<int>(block.size()) - 1, cells.Data_Rows()),
                 std::min(column + width - 1, cells.Data_Columns()));
    // The warning comes after the paste and the selection, and shows the number of cells that did
    // not fit.
    if (pasted.Left_Out > 0)
        Dialogs().Warning(&Grid, S(Text_Id::Sheet_Cells_Left_Out) + QString::number(pasted.Left_Out));
}

void Grid_Sheet::Clear_Selection()
{
    const Cell_List cells = Selected_Cells();
    Grid.Model()->Change([&cells](Cell_Matrix& grid) { Clear_Cells(grid, cells); });
}

// count_up is true only for the Ctrl+Shift+D action and false for Ctrl+D.
void Grid_Sheet::Fill_Selection_Down(bool count_up)
{
    const Cell_List cells = Selected_Cells();
    Grid.Model()->Change([&cells, count_up](Cell_Matrix& grid) { zvz::Fill_Down(grid, cells, count_up); });
}

void Grid_Sheet::Select_Block(int top, int left, int bottom, int right)
{
    const Table_Model* model = Grid.Model();
    // The arguments count from 1 and are turned into 0-based model indexes.
    const QModelIndex first = model->index(top - 1, left - 1);
    // NoUpdate moves the current cell to the block's top-left corner without changing the
    // selection, which the next call replaces entirely.
    Grid.selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    Grid.selectionModel()->select(QItemSelection(first, model->index(bottom - 1, right - 1)),
                                  QItemSelectionModel::ClearAndSelect);
    Grid.scrollTo(first);
    emit Block_Shown();
}

void Grid_Sheet::Export_Table()
{
    const QString path =
        Dialogs().Save_File_Name(&Grid, Q(State.Project_Dir), Csv_Name, S(Text_Id::CSV_Filter), QStringLiteral("csv"));
    // An empty path means the chooser was cancelled.
    if (path.isEmpty())
        return;
    // The overwrite question is asked by this code itself, after the chooser returns.
    if (File_Exists(U(path)) && !Dialogs().Ask(&Grid, S(Text_Id::Ask_Overwrite_File)))
        return;
    // The file is written from the model's schema and cells as they are now. A write failure shows
    // its error text and nothing else changes.
    const Io_Result written = Write_File_Atomic(U(path), Table_To_Csv(Grid.Model()->Schema(), Grid.Model()->Cells()));
    if (!written.Ok)
        Dialogs().Error(&Grid, Q(written.Error));
}

void Grid_Sheet::Import_Table()
{
    const QString path = Dialogs().Open_File_Name(&Grid, Q(State.Project_Dir), S(Text_Id::CSV_Filter));
    if (path.isEmpty())
        return;
    std::string bytes;
    // The read is capped at 64 × 1024 × 1024 = 67,108,864 bytes, and failures are reported by the
    // reader's error text.
    if (const Io_Result read = Read_File(U(path), bytes, 64u * 1024u * 1024u); !read.Ok) {
        Dialogs().Error(&Grid, Q(read.Error));
        return;
    }
    // Parsing fills a copy. On error the message is the path, the text of the string index and a
    // suffix, and the grid stays unchanged.
    Cell_Matrix cells = Grid.Model()->Cells();
    const Check_Result imported = Table_From_Csv(Grid.Model()->Schema(), bytes, cells);
    if (!imported.Ok()) {
        Dialogs().Error(&Grid, path + QStringLiteral(": ") + S(imported.String_Index) + Q(imported.Suffix));
        return;
    }
    // A successful import replaces all cells in one Change and moves the current cell to (1, 1).
    Grid.Model()->Change([&cells](Cell_Matrix& grid) { grid = cells; });
    Grid.Go_To(1, 1);
}

} // namespace zvz
