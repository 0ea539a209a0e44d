/*
 * Implements one dialog that edits a pair of tables described by a schema, plus three thin
 * subclasses that only choose the schema and the object name. The constructor builds the title
 * panel, one tab per table holding a Grid_View and its Grid_Sheet, a single undo stack shared by
 * both sheets, and the button strip; Set_Lang then fills every visible text from the schema. Each
 * showEvent restores the size, runs Load_Files, which refills Tables and snapshots them into
 * Loaded, and then selects any cell queued by Show_Cell. Has_Changes compares Tables with that
 * snapshot, and reject uses it to ask before discarding. OK runs Controllo_dati, then
 * Confirm_Rows_Left_Out, then saves, and accepts only if every step passes.
 */
#include "gui/editors/table_editor.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/common/centred_dialogs.h"
#include "gui/common/dialog_service.h"
#include "gui/common/qt_text.h"
#include "gui/common/title_panel.h"
#include "gui/editors/object_browser.h"
#include "gui/tables/grid_sheet.h"
#include "gui/tables/grid_view.h"
#include "gui/tables/table_model.h"

namespace zvz {

namespace {
// Indexes into the button array and into the schema's Buttons and Button_Hints texts, which
// Set_Lang walks in this same order; Button_Count sizes all of them, so a new button needs a name
// here and texts at the matching index.
enum Button { OK, Cancel, Delete_Row, Insert_Row, Copy_Row, Paste_Row, Button_Count };

// Object names in the Button enum's order; the constructor pairs them with the buttons by index.
constexpr const char* Button_Names[Button_Count] = {"Btn_OK",         "Btn_Cancel",   "Btn_Delete_Row",
                                                    "Btn_Insert_Row", "Btn_Copy_Row", "Btn_Paste_Row"};
// Object names of the first and the second tab's grid, matching the two entries of Grids.
constexpr const char* Grid_Names[2] = {"sga", "sgb"};
} // namespace

// Loaded starts as a copy of the freshly made tables, so Has_Changes is false until something
// edits them; Load_Files replaces both on every showing.
Table_Editor::Table_Editor(const Table_File_Schema& schema, App_State& state, const char* name, QWidget* parent)
    : QDialog(parent), Schema(schema), Tables(Make_Tables(schema)), State(state), Loaded(Tables)
{
    setObjectName(name);
    Panel = new Title_Panel(this);
    Panel->Set_Code(Q(State.SW_Code));

    PC_Tables = new QTabWidget(this);
    PC_Tables->setObjectName("PC_Tables");
    // Each grid gets its table's schema and the matching entry of Tables; the tab titles stay
    // empty here because Set_Lang writes them.
    for (std::size_t t = 0; t < Grids.size(); ++t) {
        auto* page = new QWidget;
        page->setObjectName(QString("TS_") + Schema.Tables[t].Container);
        Grids[t] = new Grid_View(Schema.Tables[t], Tables[t], State, Schema.Number_Column_Width, page);
        Grids[t]->setObjectName(Grid_Names[t]);
        auto* page_layout = new QVBoxLayout(page);
        page_layout->setContentsMargins(2, 2, 2, 2);
        page_layout->addWidget(Grids[t]);
        PC_Tables->addTab(page, QString());
    }
    sga = Grids[0];
    sgb = Grids[1];

    // Both sheets push onto this one stack, so undo and redo step through edits of either tab in
    // the order they were made.
    Undo_Stack = new QUndoStack(this);
    const std::array<QAction*, 2> undo_redo = Make_Undo_Actions(*this, *Undo_Stack);
    // The file name up to its first dot, so each tab's CSV is named stem_Container.csv; e.g. a
    // File_Name of 'SDO.xml' and a container 'Server' give 'SDO_Server.csv'.
    const QString file_stem = QString(Schema.File_Name).section('.', 0, 0);
    for (std::size_t t = 0; t < Grids.size(); ++t) {
        Sheets[t] = new Grid_Sheet(*Grids[t], *Undo_Stack, undo_redo, State,
                                   file_stem + "_" + Schema.Tables[t].Container + ".csv");
        // When a sheet reports that it showed a block, the tab holding that grid becomes current;
        // t is captured by value, so each lambda keeps its own tab index.
        connect(Sheets[t], &Grid_Sheet::Block_Shown, this,
                [this, t] { PC_Tables->setCurrentIndex(static_cast<int>(t)); });
    }

    QPushButton* buttons[Button_Count];
    auto* strip = new QHBoxLayout;
    for (int b = 0; b < Button_Count; ++b) {
        buttons[b] = new QPushButton(this);
        buttons[b]->setObjectName(Button_Names[b]);
        // Enter belongs to the grids: no button may take it as the dialog's default.
        buttons[b]->setAutoDefault(false);
        strip->addWidget(buttons[b]);
        // The stretch after Cancel separates OK and Cancel from the row buttons and the optional
        // pick button that follow.
        if (b == Cancel)
            strip->addStretch();
    }
    Btn_OK = buttons[OK];
    Btn_Cancel = buttons[Cancel];
    Btn_Delete_Row = buttons[Delete_Row];
    Btn_Insert_Row = buttons[Insert_Row];
    Btn_Copy_Row = buttons[Copy_Row];
    Btn_Paste_Row = buttons[Paste_Row];
    connect(Btn_OK, &QPushButton::clicked, this, &Table_Editor::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Delete_Row, &QPushButton::clicked, this, &Table_Editor::Btn_Delete_RowClick);
    connect(Btn_Insert_Row, &QPushButton::clicked, this, &Table_Editor::Btn_Insert_RowClick);
    connect(Btn_Copy_Row, &QPushButton::clicked, this, &Table_Editor::Btn_Copy_RowClick);
    connect(Btn_Paste_Row, &QPushButton::clicked, this, &Table_Editor::Btn_Paste_RowClick);
    // The pick button and the object browser exist only when at least one table picks; Set_Lang
    // and Btn_PickClick test for them before use.
    if (Schema.Tables[0].Pick != Object_Pick::None || Schema.Tables[1].Pick != Object_Pick::None) {
        Btn_Pick = new QPushButton(this);
        Btn_Pick->setObjectName("Btn_Pick");
        Btn_Pick->setAutoDefault(false);
        strip->addWidget(Btn_Pick);
        connect(Btn_Pick, &QPushButton::clicked, this, &Table_Editor::Btn_PickClick);
        Browser = new Object_Browser(State, this);
    }
    // The object browser and the editor's messages open centred over the editor.
    Centre_Dialogs_Over(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(Panel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    body->addWidget(PC_Tables, 1);
    body->addLayout(strip);
    layout->addLayout(body, 1);
    setMinimumSize(Schema.Client_Width, Schema.Client_Height);
    resize(minimumSize());

    // Runs last because it writes into every widget built above, including the sheets and the
    // optional pick button.
    Set_Lang();
}

std::string Table_Editor::File_Name() const
{
    return Path_Join(State.Project_Dir, Schema.File_Name);
}

void Table_Editor::Set_Lang()
{
    const Table_Window_Texts& texts = Schema.Texts;
    setWindowTitle(S(texts.Caption));
    Panel->Set_Desc(S(texts.Description));
    const std::array<QPushButton*, Button_Count> buttons = {Btn_OK,         Btn_Cancel,   Btn_Delete_Row,
                                                            Btn_Insert_Row, Btn_Copy_Row, Btn_Paste_Row};
    // Texts are taken by index, so the schema's Buttons and Button_Hints must list the six buttons
    // in Button order.
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        buttons[b]->setText(S(texts.Buttons[b]));
        buttons[b]->setToolTip(S(texts.Button_Hints[b]));
    }
    if (Btn_Pick) {
        Btn_Pick->setText(S(Text_Id::Pick_Button));
        Btn_Pick->setToolTip(S(Text_Id::Pick_Hint));
        Browser->Set_Lang();
    }
    for (std::size_t t = 0; t < Grids.size(); ++t) {
        const Table_Schema& table = Schema.Tables[t];
        PC_Tables->setTabText(static_cast<int>(t), S(table.Tab_Index));
        QStringList titles;
        // Rebuilt on each language change, one hint per schema column, so the grid headers always
        // carry the current language's texts.
        Hints[t].clear();
        for (const Column_Schema& c : table.Columns) {
            titles << S(c.Title_Index);
            Hints[t] << S(c.Hint_Index);
        }
        Grids[t]->Set_Headers(S(table.Number_Title_Index), titles, Hints[t]);
        if (Sheets[t])
            Sheets[t]->Set_Lang();
    }
    Show_Texts_Plain(this);
}

void Table_Editor::showEvent(QShowEvent* event)
{
    // Every showing starts at the written size, whatever size the last one ended with.
    resize(minimumSize());
    // Loading before selecting lets a cell queued by Show_Cell land on the reloaded data, not on
    // the previous showing's.
    Load_Files();
    Select_Pending_Cell();
    QDialog::showEvent(event);
}

void Table_Editor::Show_Cell(int tab, int row, int column)
{
    // Any tab but 1 means the first tab. While the window is hidden the cell is only stored, and
    // showEvent selects it after loading.
    Pending_Cell = {tab == 1 ? 1 : 0, row, column};
    if (isVisible())
        Select_Pending_Cell();
}

void Table_Editor::Select_Pending_Cell()
{
    const auto [tab, row, column] = Pending_Cell;
    if (tab < 0)
        return;
    // Cleared before use so the cell is selected once; later showings keep the row 1, column 1
    // that Load_Files chose.
    Pending_Cell[0] = -1;
    PC_Tables->setCurrentIndex(tab);
    Grid_View* grid = Grids[static_cast<std::size_t>(tab)];
    // A check that names no column shows the row from its first cell.
    grid->Go_To(row, std::max(column, 1));
    grid->scrollTo(grid->currentIndex());
    grid->setFocus();
}

bool Table_Editor::Has_Changes() const
{
    // Compares every cell with the copy taken by the last load, so an edit undone back to the
    // loaded text counts as no change.
    return Tables != Loaded;
}

void Table_Editor::reject()
{
    // A click that left a cell being typed in commits it first, so it counts as a change.
    if (QWidget* focus = focusWidget())
        focus->clearFocus();
    // A No keeps the window open and returns focus to the grid on the current tab.
    if (Has_Changes() && !Dialogs().Ask(this, S(Schema.Texts.Discard_Question))) {
        Active_Grid()->setFocus();
        return;
    }
    QDialog::reject();
}

void Table_Editor::hideEvent(QHideEvent* event)
{
    // The undo history belongs to one showing of the window.
    Undo_Stack->clear();
    QDialog::hideEvent(event);
}

void Table_Editor::Load_Files()
{
    // Cleared here too, so undo never reaches back into data the reload replaces.
    Undo_Stack->clear();
    // Begin_Reload and End_Reload bracket the refill of Tables on both grids' models; afterwards
    // each grid moves to row 1, column 1.
    for (Grid_View* g : Grids)
        g->Model()->Begin_Reload();
    const Table_Load_Result loaded = Load_Table_File(Schema, File_Name(), Tables);
    // The snapshot is taken right after loading and before any message, so Has_Changes measures
    // edits from this point.
    Loaded = Tables;
    for (Grid_View* g : Grids) {
        g->Model()->End_Reload();
        g->Go_To(1, 1);
    }
    PC_Tables->setCurrentIndex(0);

    Sizes = {};
    // Sizes is reset first so nothing from the previous showing carries into this read; each tab's
    // address bound is then derived from these sizes.
    const Io_Result sizes = Read_DeviceNet_Sizes(State.File_ParGen, Sizes);
    NByte_IN = Table_Bound(Schema.Tables[0], Sizes);
    NByte_OUT = Table_Bound(Schema.Tables[1], Sizes);
    // A row copied in an earlier showing can no longer be pasted.
    Copied = {};

    // Messages come after all loading and resetting, so each one appears over a fully refreshed
    // window.
    if (!sizes.Ok)
        Dialogs().Error(this, Q(sizes.Error));
    const std::string problems = Describe_Load_Problems(Schema, File_Name(), loaded);
    if (!problems.empty())
        Dialogs().Error(this, Q(problems));
    // One warning for both tables: the rows that did not fit would be lost by the next OK.
    if (loaded.Rows_Beyond_Grid[0] > 0 || loaded.Rows_Beyond_Grid[1] > 0)
        Dialogs().Warning(this, S(Schema.Texts.Too_Many_Rows_Warning));
}

bool Table_Editor::Controllo_dati()
{
    // Check_Tables yields the first failing check; its table, row and column go to Show_Cell so
    // the failing cell is selected before the message appears.
    const Row_Check_Result result = Check_Tables(Schema, Tables, Sizes);
    if (result.Ok())
        return true;
    Show_Cell(result.Table, result.Row, result.Check.Column);
    Dialogs().Error(this, Q(result.Message()));
    return false;
}

bool Table_Editor::Confirm_Rows_Left_Out()
{
    for (std::size_t t = 0; t < Grids.size(); ++t) {
        // A return of 0 means nothing would be left out of this table; otherwise the question
        // names that row, and a No on either table stops the save.
        const int row = First_Row_Left_Out(Schema.Tables[t], Tables[t]);
        if (row == 0)
            continue;
        // Show the rows the question speaks of.
        Show_Cell(static_cast<int>(t), row, 1);
        if (!Dialogs().Ask(this, S(Schema.Texts.Rows_Below_Question) + QString::number(row)))
            return false;
    }
    return true;
}

void Table_Editor::Btn_OKClick()
{
    // Every check runs before any write: a failed check or a declined question leaves the file
    // untouched and the window open.
    if (!Controllo_dati() || !Confirm_Rows_Left_Out())
        return;
    const Io_Result saved = Save_Table_File(Schema, File_Name(), Tables);
    // A failed save keeps the window open with the edits intact, so the user can try again.
    if (!saved.Ok) {
        Dialogs().Error(this, Q(saved.Error));
        return;
    }
    accept();
}

int Table_Editor::Active_Tab() const
{
    // Any index but 1 counts as the first tab, so the result is always a valid index into Grids.
    return PC_Tables->currentIndex() == 1 ? 1 : 0;
}

Grid_View* Table_Editor::Active_Grid() const
{
    return Grids[static_cast<std::size_t>(Active_Tab())];
}

bool& Table_Editor::Copy_Flag(int tab)
{
    // With Shared_Copy_Flag both tabs read and write Copied[0]; otherwise each tab has its own
    // entry.
    return Copied[Schema.Shared_Copy_Flag ? 0 : static_cast<std::size_t>(tab)];
}

void Table_Editor::Btn_Delete_RowClick()
{
    Grid_View* grid = Active_Grid();
    // The question ends with the current row's number, e.g. '4' when row 4 is current.
    if (Dialogs().Ask(this, S(Schema.Texts.Delete_Question) + QString::number(grid->Current_Row())))
        grid->Delete_Row();
}

void Table_Editor::Btn_Insert_RowClick()
{
    Active_Grid()->Insert_Row();
}

void Table_Editor::Btn_Copy_RowClick()
{
    const int tab = Active_Tab();
    Active_Grid()->Copy_Row();
    // With a flag per tab, the row may only be pasted into the table it came from.
    Copy_Flag(1 - tab) = false;
    // Set after clearing the other tab's flag, so with a shared flag the single entry ends up
    // true.
    Copy_Flag(tab) = true;
}

void Table_Editor::Btn_Paste_RowClick()
{
    // Passes this tab's flag, which is true only after a copy in this showing on this tab, or on
    // either tab when the flag is shared.
    Active_Grid()->Paste_Row(Copy_Flag(Active_Tab()));
}

void Table_Editor::Btn_PickClick()
{
    const int tab = Active_Tab();
    const Object_Pick pick = Schema.Tables[static_cast<std::size_t>(tab)].Pick;
    // The browser exists when any table picks, but the active tab's table may not, so both
    // conditions are checked.
    if (!Browser || pick == Object_Pick::None)
        return;
    // Read before the browser opens, so the picked cells go to the row that was current at the
    // click.
    const int row = Active_Grid()->Current_Row();
    Browser->Set_Pick(pick);
    if (Browser->exec() == QDialog::Accepted)
        Set_Row_Cells(tab, row, Browser->Chosen().Cells);
}

void Table_Editor::Set_Row_Cells(int tab, int row, const std::vector<Pick_Cell>& cells)
{
    const auto t = static_cast<std::size_t>(tab);
    // A row the table does not have is ignored.
    if (!Tables[t].Has_Row(row))
        return;
    // One pick is one undoable step.
    Grids[t]->Model()->Change([&](Cell_Matrix& matrix) {
        for (const Pick_Cell& c : cells)
            if (const int column = Schema.Tables[t].Attribute_Column(c.Attribute); column > 0)
                matrix.Cell(row, column) = c.Text;
    });
}

// Each subclass passes only its schema and object name; all behaviour comes from Table_Editor.
TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(App_State& state, QWidget* parent)
    : Table_Editor(SDO_Server_Schema(), state, "TFSet_SDO_Server_Access", parent)
{
}

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(App_State& state, QWidget* parent)
    : Table_Editor(SDO_Client_Schema(), state, "TFSet_SDO_Client_Access", parent)
{
}

TFSet_PDO_Access::TFSet_PDO_Access(App_State& state, QWidget* parent)
    : Table_Editor(PDO_Schema(), state, "TFSet_PDO_Access", parent)
{
}

} // namespace zvz
