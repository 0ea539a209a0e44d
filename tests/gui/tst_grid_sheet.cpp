// Spreadsheet work in the table editors, driven offscreen with the keys a user presses: the
// clipboard, paste with its question, fill down, clear, undo and redo, CSV import and export.
// Mostly over the SDO client editor's write tab, which has a check-box column.
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

#include "core/editors/par_gen.h"
#include "core/editors/table_csv.h"
#include "gui/common/qt_text.h"
#include "gui/editors/table_editor.h"
#include "gui/tables/grid_sheet.h"
#include "gui/tables/grid_view.h"
#include "gui/tables/table_model.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;

namespace {

// Device_ID, Index, SubIndex, NByte, Poll_Time, On_Change (box), Address_B1..B4, Mnemonic.
const QByteArray Client_File =
    "<DeviceNet_Master_to_SDO_CANopen><SDO_Read/><SDO_Write>"
    "<row Device_ID=\"2\" Index=\"0x6040\" SubIndex=\"0\" NByte=\"2\" Poll_Time=\"0\" On_Change=\"Y\" "
    "Address_B1=\"5\" Address_B2=\"6\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"Control word\"/>"
    "<row Device_ID=\"2\" Index=\"0x6041\" SubIndex=\"0\" NByte=\"2\" Poll_Time=\"100\" On_Change=\"N\" "
    "Address_B1=\"7\" Address_B2=\"8\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"Status word\"/>"
    "</SDO_Write></DeviceNet_Master_to_SDO_CANopen><!--SW_VERSION = 2.002-->";

// An SDO client editor shown over a project holding Client_File, on its write tab.
struct Editor {
    // The project folder is set and the client file written before the window is made, so the rows
    // the tests compare are those of Client_File; the window is then shown, put on its write tab
    // and given the focus so that plain key clicks land in its grid.
    Editor()
    {
        State.Project_Dir = U(Dir.path());
        Set_Files(State);
        Write("SDO_Client_CANopen.xml", Client_File);
        Window = std::make_unique<TFSet_SDO_Client_Access>(State);
        Window->show();
        // Waiting until the window is active lets the key clicks that follow reach it rather than
        // being lost offscreen.
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        // Tab 1 is the write tab; Grid, Sheet and Cells below all read index 1 to match.
        Window->PC_Tables->setCurrentIndex(1);
        // With the grid focused, Key sends its keys there until a click moves the focus elsewhere.
        Grid()->setFocus();
    }
    // A file of the project folder; its path.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        // Any open or short write ends the whole run, since a test working on a partly written
        // file would prove nothing.
        QFile f(Dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(f.fileName()));
        // The full path is returned so the CSV tests can hand it to the scripted open dialog.
        return f.fileName();
    }
    Grid_View* Grid() const { return Window->sgb; }
    Grid_Sheet* Sheet() const { return Window->Sheets[1]; }
    const Cell_Matrix& Cells() const { return Window->Tables[1]; }
    // A key with modifiers where the focus is, the grid unless a click moved it.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) const
    {
        // Falling back to the grid covers the case where no widget holds the focus at all.
        QWidget* focus = QApplication::focusWidget();
        // The default modifier is Control, so e.Key(Qt::Key_V) is Ctrl+V and e.Key(Qt::Key_Z,
        // Control | Shift) is Ctrl+Shift+Z.
        QTest::keyClick(focus ? focus : Grid(), static_cast<Qt::Key>(key), modifiers);
    }
    // Rows and columns are counted from 1, as Go_To and Cells count them; the model counts from 0,
    // hence the minus one, so Select(1, 5, 2, 6) selects model cells (0, 4) to (1, 5).
    void Select(int top, int left, int bottom, int right) const
    {
        // Go_To first makes the block's top left the current cell; ClearAndSelect then drops
        // whatever was selected before.
        Grid()->Go_To(top, left);
        const Table_Model* m = Grid()->Model();
        Grid()->selectionModel()->select(QItemSelection(m->index(top - 1, left - 1), m->index(bottom - 1, right - 1)),
                                         QItemSelectionModel::ClearAndSelect);
    }
    // Joins columns 1 to Data_Columns with '|'; with this file's 11 columns an empty row reads as
    // ten bars, "||||||||||".
    QString Row_Text(int row) const
    {
        QStringList cells;
        for (int c = 1; c <= Cells().Data_Columns(); ++c)
            cells << Q(Cells().Cell(row, c));
        return cells.join('|');
    }

    // Members are made in this order and destroyed in reverse: the scripted dialogs exist before
    // the window can ask anything, and the window goes first, before its folder is removed and
    // while the dialogs still catch its messages.
    Scripted_Dialogs Dialogs;
    QTemporaryDir Dir;
    App_State State;
    std::unique_ptr<Table_Editor> Window;
};

// The rows and columns compared are those of a alone; the tests only ever compare a table with a
// copy of itself taken earlier.
bool Same_Cells(const Cell_Matrix& a, const Cell_Matrix& b)
{
    for (int r = 1; r <= a.Data_Rows(); ++r)
        for (int c = 1; c <= a.Data_Columns(); ++c)
            if (a.Cell(r, c) != b.Cell(r, c))
                return false;
    return true;
}

} // namespace

class Tst_Grid_Sheet : public QObject {
    Q_OBJECT

private slots:
    void Calc_Block_Pastes_And_Undo_Restores_Exactly();
    void Paste_Over_Values_Asks_Once_data();
    void Paste_Over_Values_Asks_Once();
    void Paste_Tells_What_Was_Left_Out();
    void Copy_Puts_Text_And_Csv_On_The_Clipboard();
    void Row_Number_Click_Selects_The_Whole_Row();
    void Cut_Clears_And_Undo_Brings_Back();
    void Fill_Down_data();
    void Fill_Down();
    void Typing_And_Row_Chores_Are_One_Step_Each();
    void Undo_Shows_The_Tab_It_Changes();
    void Undo_History_Ends_With_The_Window();
    void Csv_Import_Replaces_The_Table_Undoably();
    void Refused_Csv_Import_Changes_Nothing();
    void Csv_Export_Writes_The_Table();
    void Menu_Offers_The_Actions_With_Shortcuts();
};

void Tst_Grid_Sheet::Calc_Block_Pastes_And_Undo_Restores_Exactly()
{
    Editor e;
    const Cell_Matrix before = e.Cells();
    // As LibreOffice Calc puts a block on the clipboard: tabs, CR LF, cells with a line break or a
    // quote quoted, and an empty line at the end.
    QGuiApplication::clipboard()->setText("3\t0x6042\t1\t4\t250\tTRUE\t9\t10\t11\t12\t\"Speed\nset point\"\r\n"
                                          "200\t0x6043\t\t\t\tx\t\t\t\t\t\"say \"\"hi\"\"\"\r\n"
                                          "\r\n");
    e.Grid()->Go_To(3, 1);
    // Row 3 is the first empty row, as the file holds two, so the block lands on empty cells and
    // no question is asked.
    e.Key(Qt::Key_V);
    // TRUE in the box column is stored as Y, and the quoted cell keeps its line break without the
    // quotes.
    QCOMPARE(e.Row_Text(3), QString("3|0x6042|1|4|250|Y|9|10|11|12|Speed\nset point"));
    // "x" in the box column also becomes Y, and the doubled quotes inside a quoted cell shrink to
    // one.
    QCOMPARE(e.Row_Text(4), QString("200|0x6043||||Y|||||say \"hi\""));
    // The trailing empty line adds no row: row 5 stays empty.
    QCOMPARE(e.Row_Text(5), QString("||||||||||"));
    QVERIFY2(e.Dialogs.Messages.isEmpty(), qPrintable(e.Dialogs.Last_Text()));
    // The whole block, over many cells, is a single undo step.
    QCOMPARE(e.Window->Undo_Stack->count(), 1);

    e.Key(Qt::Key_Z);
    QVERIFY(Same_Cells(e.Cells(), before));
    e.Key(Qt::Key_Y);
    QCOMPARE(e.Row_Text(3), QString("3|0x6042|1|4|250|Y|9|10|11|12|Speed\nset point"));
    e.Key(Qt::Key_Z);
    // Ctrl+Shift+Z redoes just as Ctrl+Y does, after the Ctrl+Z before it.
    e.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(e.Row_Text(4), QString("200|0x6043||||Y|||||say \"hi\""));
    // Not validated while pasting; OK checks as always and names the row.
    QTest::mouseClick(e.Window->Btn_OK, Qt::LeftButton);
    QCOMPARE(e.Dialogs.Last_Kind(), QString("error"));
    // The error text begins with the schema's row error text followed by 4, the pasted row that OK
    // rejects; the window stays open.
    QVERIFY(e.Dialogs.Last_Text().startsWith(S(e.Window->Schema.Texts.Row_Error) + "4"));
    QVERIFY(e.Window->isVisible());
}

void Tst_Grid_Sheet::Paste_Over_Values_Asks_Once_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void Tst_Grid_Sheet::Paste_Over_Values_Asks_Once()
{
    QFETCH(bool, yes);
    Editor e;
    const Cell_Matrix before = e.Cells();
    // One scripted answer: the test expects exactly one question for the whole paste.
    e.Dialogs.Answers = {yes};
    // Over the mnemonics of rows 1 and 2 and the empty row 3.
    QGuiApplication::clipboard()->setText("Alpha\nBeta\nGamma\n");
    // Column 11 is Mnemonic; rows 1 and 2 hold values, so the paste covers two filled cells and
    // one empty one.
    e.Grid()->Go_To(1, 11);
    e.Key(Qt::Key_V);
    QCOMPARE(e.Dialogs.Messages.size(), 1);
    QCOMPARE(e.Dialogs.Messages[0].Kind, QString("question"));
    QCOMPARE(e.Dialogs.Messages[0].Text, S(Text_Id::Sheet_Ask_Overwrite));
    if (yes) {
        QCOMPARE(Q(e.Cells().Cell(1, 11)) + Q(e.Cells().Cell(2, 11)) + Q(e.Cells().Cell(3, 11)),
                 QString("AlphaBetaGamma"));
        QCOMPARE(e.Window->Undo_Stack->count(), 1);
    } else {
        QVERIFY(Same_Cells(e.Cells(), before));
        // Answering no leaves the cells as they were and pushes nothing onto the undo stack.
        QCOMPARE(e.Window->Undo_Stack->count(), 0);
    }
    // Into empty cells no question is asked.
    e.Grid()->Go_To(5, 1);
    e.Key(Qt::Key_V);
    // Still one message: the paste into empty cells asked nothing more.
    QCOMPARE(e.Dialogs.Messages.size(), 1);
    QCOMPARE(Q(e.Cells().Cell(7, 1)), QString("Gamma"));
}

void Tst_Grid_Sheet::Paste_Tells_What_Was_Left_Out()
{
    Editor e;
    const int last = e.Cells().Data_Rows();
    // Column 12 and the row after the last are beyond the grid; "maybe" is no box value.
    e.Grid()->Go_To(last, 10);
    e.Sheet()->Paste_Text("7\t8\toff\n9\n");
    QCOMPARE(Q(e.Cells().Cell(last, 10)) + "|" + Q(e.Cells().Cell(last, 11)), QString("7|8"));
    QCOMPARE(e.Dialogs.Last_Kind(), QString("warning"));
    // The warning ends with the count of cells left out, here 2.
    QCOMPARE(e.Dialogs.Last_Text(), S(Text_Id::Sheet_Cells_Left_Out) + "2");
    e.Grid()->Go_To(1, 6);
    // Column 6 is the box column: "maybe" is left out, so row 1 keeps its Y, while "1" turns row
    // 2's N into Y, giving the count 1.
    e.Sheet()->Paste_Text("maybe\n1\n");
    QCOMPARE(e.Dialogs.Last_Text(), S(Text_Id::Sheet_Cells_Left_Out) + "1");
    QCOMPARE(Q(e.Cells().Cell(1, 6)) + Q(e.Cells().Cell(2, 6)), QString("YY"));
}

void Tst_Grid_Sheet::Copy_Puts_Text_And_Csv_On_The_Clipboard()
{
    Editor e;
    // Model cell (1, 10) is row 2's mnemonic; its comma and quotes make it need quoting on the
    // clipboard.
    e.Grid()->Model()->setData(e.Grid()->Model()->index(1, 10), "Status, \"word\"");
    e.Select(1, 5, 2, 6);
    // Added to the block of rows 1 to 2, columns 5 to 6: the copy spans columns 5 to 11, and cells
    // inside that span but not selected, such as row 1's mnemonic or row 2's addresses 7 and 8,
    // come out empty.
    e.Grid()->selectionModel()->select(e.Grid()->Model()->index(1, 10), QItemSelectionModel::Select);
    e.Key(Qt::Key_C);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    QCOMPARE(mime->text(), QString("0\tY\t\t\t\t\t\r\n100\tN\t\t\t\t\t\"Status, \"\"word\"\"\"\r\n"));
    // Both forms quote the cell and double its quotes; the text form separates with tabs and the
    // CSV form with commas, each line ending CR LF.
    QCOMPARE(mime->data("text/csv"), QByteArray("0,Y,,,,,\r\n100,N,,,,,\"Status, \"\"word\"\"\"\r\n"));
    // What was copied pastes back the same elsewhere.
    e.Grid()->Go_To(10, 5);
    e.Grid()->selectionModel()->clearSelection();
    e.Key(Qt::Key_V);
    QCOMPARE(Q(e.Cells().Cell(11, 11)), QString("Status, \"word\""));
    QCOMPARE(Q(e.Cells().Cell(10, 6)), QString("Y"));
}

void Tst_Grid_Sheet::Row_Number_Click_Selects_The_Whole_Row()
{
    Editor e;
    // What a click on the row number does (tried with a real mouse under X; offscreen header
    // clicks do not arrive).
    // A key without modifiers first, so that none of an earlier test's counts as held.
    QTest::keyClick(e.Grid(), Qt::Key_Home);
    // Model row 1 is data row 2, the Status word row; all its 11 cells are selected.
    e.Grid()->selectRow(1);
    QCOMPARE(e.Sheet()->Selected_Cells().size(), std::size_t(11));
    e.Key(Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("2\t0x6041\t0\t2\t100\tN\t7\t8\t\t\tStatus word\r\n"));
}

void Tst_Grid_Sheet::Cut_Clears_And_Undo_Brings_Back()
{
    Editor e;
    const Cell_Matrix before = e.Cells();
    e.Select(1, 1, 2, 2);
    e.Key(Qt::Key_X);
    // The cut puts the two by two block on the clipboard and then clears it, in one undo step.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("2\t0x6040\r\n2\t0x6041\r\n"));
    QCOMPARE(e.Row_Text(1), QString("||0|2|0|Y|5|6|||Control word"));
    QCOMPARE(e.Window->Undo_Stack->count(), 1);
    e.Key(Qt::Key_Z);
    QVERIFY(Same_Cells(e.Cells(), before));
    // Clear from the menu's action: the same without the clipboard.
    e.Select(2, 11, 2, 11);
    e.Sheet()->Action_Of(Grid_Sheet::Clear)->trigger();
    QCOMPARE(Q(e.Cells().Cell(2, 11)), QString());
    // Clear empties the cell but leaves the clipboard as the cut set it.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("2\t0x6040\r\n2\t0x6041\r\n"));
}

void Tst_Grid_Sheet::Fill_Down_data()
{
    QTest::addColumn<bool>("count_up");
    QTest::addColumn<QString>("indexes");
    QTest::addColumn<QString>("addresses");
    QTest::newRow("Ctrl+D copies") << false << "0x6040 0x6040 0x6040 0x6040"
                                   << "5 5 5 5";
    QTest::newRow("Ctrl+Shift+D counts up") << true << "0x6040 0x6041 0x6042 0x6043"
                                            << "5 6 7 8";
}

void Tst_Grid_Sheet::Fill_Down()
{
    QFETCH(bool, count_up);
    QFETCH(QString, indexes);
    QFETCH(QString, addresses);
    Editor e;
    e.Select(1, 2, 4, 2);
    // Model column 6 is data column 7, Address_B1; the two separate column blocks of rows 1 to 4
    // are filled by one key press and make one undo step.
    e.Grid()->selectionModel()->select(QItemSelection(e.Grid()->Model()->index(0, 6), e.Grid()->Model()->index(3, 6)),
                                       QItemSelectionModel::Select);
    // Ctrl+D repeats each top value down; Ctrl+Shift+D counts up from it, keeping hex as hex,
    // 0x6040 to 0x6043, and decimal as decimal, 5 to 8.
    e.Key(Qt::Key_D, count_up ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QStringList got_indexes, got_addresses;
    for (int r = 1; r <= 4; ++r) {
        got_indexes << Q(e.Cells().Cell(r, 2));
        got_addresses << Q(e.Cells().Cell(r, 7));
    }
    QCOMPARE(got_indexes.join(' '), indexes);
    QCOMPARE(got_addresses.join(' '), addresses);
    QCOMPARE(e.Window->Undo_Stack->count(), 1);
}

void Tst_Grid_Sheet::Typing_And_Row_Chores_Are_One_Step_Each()
{
    Editor e;
    const Cell_Matrix before = e.Cells();
    // Typing in a cell.
    e.Grid()->Go_To(3, 11);
    e.Grid()->edit(e.Grid()->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(e.Grid()->indexWidget(e.Grid()->currentIndex()));
    QVERIFY(editor);
    QTest::keyClicks(editor, "Typed");
    QTest::keyClick(editor, Qt::Key_Return);
    // QTRY_COMPARE waits, as the cell may only take the typed text after the Return has been
    // handled.
    QTRY_COMPARE(Q(e.Cells().Cell(3, 11)), QString("Typed"));
    // A click on a box.
    e.Grid()->scrollTo(e.Grid()->Model()->index(1, 5));
    // The click lands on the centre of the box at model (1, 5), row 2's On_Change, turning its N
    // into Y.
    QTest::mouseClick(e.Grid()->viewport(), Qt::LeftButton, {},
                      e.Grid()->visualRect(e.Grid()->Model()->index(1, 5)).center());
    QCOMPARE(Q(e.Cells().Cell(2, 6)), QString("Y"));
    // The row chores: copy row 1, paste it over row 3 (asked), insert at 2, delete row 1 (asked).
    e.Grid()->Go_To(1, 1);
    QTest::mouseClick(e.Window->Btn_Copy_Row, Qt::LeftButton);
    e.Grid()->Go_To(3, 1);
    // Two answers, one for the paste over row 3 and one for deleting row 1.
    e.Dialogs.Answers = {true, true};
    QTest::mouseClick(e.Window->Btn_Paste_Row, Qt::LeftButton);
    QCOMPARE(e.Dialogs.Last_Text(), S(Text_Id::Paste_Ask_Overwrite));
    QCOMPARE(e.Row_Text(3), e.Row_Text(1));
    e.Grid()->Go_To(2, 1);
    QTest::mouseClick(e.Window->Btn_Insert_Row, Qt::LeftButton);
    QCOMPARE(e.Row_Text(2), QString("||||||||||"));
    e.Grid()->Go_To(1, 1);
    QTest::mouseClick(e.Window->Btn_Delete_Row, Qt::LeftButton);
    // Row 1 now reads empty because the row inserted at 2 moved up when row 1 went.
    QCOMPARE(e.Row_Text(1), QString("||||||||||"));
    // Five steps: the typing, the box click, the row paste, the insert and the delete.
    QCOMPARE(e.Window->Undo_Stack->count(), 5);

    // Ctrl+Z works wherever the focus is in the window, here still on Delete Row.
    QVERIFY(e.Window->Btn_Delete_Row->hasFocus() || !e.Grid()->hasFocus());
    for (int k = 0; k < 5; ++k)
        e.Key(Qt::Key_Z);
    QVERIFY(Same_Cells(e.Cells(), before));
    QVERIFY(!e.Window->Undo_Stack->canUndo());
    for (int k = 0; k < 5; ++k)
        e.Key(Qt::Key_Y);
    QCOMPARE(e.Row_Text(1), QString("||||||||||"));
    // After the five redos: insert at 2 pushed rows 2 and 3 down, delete of row 1 pulled them back
    // up, leaving the empty row first, Status word second and the pasted Control word row third.
    QCOMPARE(e.Row_Text(3), QString("2|0x6040|0|2|0|Y|5|6|||Control word"));
}

void Tst_Grid_Sheet::Undo_Shows_The_Tab_It_Changes()
{
    Editor e;
    e.Grid()->Go_To(20, 11);
    e.Sheet()->Paste_Text("far down");
    e.Window->PC_Tables->setCurrentIndex(0);
    // Undo is run from the stack itself while tab 0 is shown; it brings back tab 1 and the cell at
    // row 20, column 11 that the paste changed.
    e.Window->Undo_Stack->undo();
    QCOMPARE(e.Window->PC_Tables->currentIndex(), 1);
    QCOMPARE(e.Grid()->Current_Row(), 20);
    QCOMPARE(e.Grid()->Current_Column(), 11);
}

void Tst_Grid_Sheet::Undo_History_Ends_With_The_Window()
{
    Editor e;
    e.Grid()->Go_To(3, 1);
    e.Sheet()->Paste_Text("4");
    QVERIFY(e.Window->Undo_Stack->canUndo());
    // The one answer closes the window without keeping the pasted 4.
    e.Dialogs.Answers = {true}; // yes, close without saving the change
    QTest::mouseClick(e.Window->Btn_Cancel, Qt::LeftButton);
    QVERIFY(e.Window->isHidden());
    QVERIFY(!e.Window->Undo_Stack->canUndo());
    e.Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.Window.get()));
    QVERIFY(!e.Window->Undo_Stack->canUndo());
    // After showing again, the menu's Undo action is disabled too, not just the stack empty.
    QVERIFY(!e.Sheet()->Action_Of(Grid_Sheet::Undo)->isEnabled());
    QCOMPARE(Q(e.Cells().Cell(3, 1)), QString());
}

void Tst_Grid_Sheet::Csv_Import_Replaces_The_Table_Undoably()
{
    Editor e;
    const Cell_Matrix before = e.Cells();
    // As a German spreadsheet saves it: byte-order mark, ";", columns in its own order.
    const QString path = e.Write("in.csv", "\xEF\xBB\xBFMnemonic;Index;Device_ID;On_Change\r\nGr\xC3\xBC\xC3\x9F"
                                           "e;0x2000;5;x\r\n");
    e.Dialogs.Open_Names = {path};
    e.Sheet()->Action_Of(Grid_Sheet::Import_Csv)->trigger();
    QVERIFY2(e.Dialogs.Messages.isEmpty(), qPrintable(e.Dialogs.Last_Text()));
    // Columns the file does not name stay empty, and "x" in On_Change becomes Y.
    QCOMPARE(e.Row_Text(1), QString("5|0x2000||||Y|||||Grüße"));
    // Row 2, a row of the old table, is empty: the import replaces the whole table, not just the
    // rows it brings.
    QCOMPARE(e.Row_Text(2), QString("||||||||||"));
    QCOMPARE(e.Window->Undo_Stack->count(), 1);
    e.Key(Qt::Key_Z);
    QVERIFY(Same_Cells(e.Cells(), before));
    // Nothing is written before OK.
    QFile saved(e.Dir.filePath("SDO_Client_CANopen.xml"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Byte for byte the project file is still Client_File: the import only changed the table in
    // memory.
    QCOMPARE(saved.readAll(), Client_File);
}

void Tst_Grid_Sheet::Refused_Csv_Import_Changes_Nothing()
{
    Editor e;
    const Cell_Matrix before = e.Cells();
    const QString path = e.Write("bad.csv", "Index,Colour\r\n0x2000,red\r\n");
    e.Dialogs.Open_Names = {path};
    e.Sheet()->Import_Table();
    QCOMPARE(e.Dialogs.Last_Kind(), QString("error"));
    // The error names the file, then the schema's unknown-columns text, then the unknown header,
    // Colour.
    QCOMPARE(e.Dialogs.Last_Text(), path + ": " + S(Text_Id::CSV_Unknown_Columns) + "Colour");
    QVERIFY(Same_Cells(e.Cells(), before));
    QCOMPARE(e.Window->Undo_Stack->count(), 0);
}

void Tst_Grid_Sheet::Csv_Export_Writes_The_Table()
{
    Editor e;
    const QString path = e.Dir.filePath("out.csv");
    e.Dialogs.Save_Names = {path};
    e.Sheet()->Action_Of(Grid_Sheet::Export_Csv)->trigger();
    // The suggested name joins the file's base name and the table's name.
    QCOMPARE(e.Dialogs.Last_Save_Name, QString("SDO_Client_CANopen_SDO_Write.csv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("Device_ID,Index,SubIndex,NByte,Poll_Time,On_Change,Address_B1,Address_B2,"
                                     "Address_B3,Address_B4,Mnemonic\r\n"
                                     "2,0x6040,0,2,0,Y,5,6,,,Control word\r\n"
                                     "2,0x6041,0,2,100,N,7,8,,,Status word\r\n"));
    // Closed so that the later open reads the file afresh after the second export.
    f.close();
    // Over an existing file only after a Yes.
    e.Grid()->Model()->setData(e.Grid()->Model()->index(0, 10), "Changed");
    // No answer is queued for the overwrite question, and the check below shows the file was left
    // without the change.
    e.Dialogs.Save_Names = {path};
    e.Sheet()->Export_Table();
    QCOMPARE(e.Dialogs.Last_Text(), S(Text_Id::Ask_Overwrite_File));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains("Changed"));
}

void Tst_Grid_Sheet::Menu_Offers_The_Actions_With_Shortcuts()
{
    Editor e;
    // The menu is returned for the caller to own; unique_ptr deletes it at the end.
    std::unique_ptr<QMenu> menu(e.Sheet()->Make_Menu(e.Grid()));
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            items << a->text() + " " + a->shortcut().toString(QKeySequence::PortableText);
    QCOMPARE(items,
             QStringList({S(Text_Id::Sheet_Undo) + " Ctrl+Z", S(Text_Id::Sheet_Redo) + " Ctrl+Y",
                          S(Text_Id::Sheet_Cut) + " Ctrl+X", S(Text_Id::Sheet_Copy) + " Ctrl+C",
                          S(Text_Id::Sheet_Paste) + " Ctrl+V", S(Text_Id::Sheet_Clear) + " ",
                          S(Text_Id::Sheet_Fill_Down) + " Ctrl+D", S(Text_Id::Sheet_Fill_Series) + " Ctrl+Shift+D",
                          S(Text_Id::Sheet_Export_CSV) + " ", S(Text_Id::Sheet_Import_CSV) + " "}));
}

// The .moc include below is needed because the test class with Q_OBJECT is declared in this source
// file.
QTEST_MAIN(Tst_Grid_Sheet)
#include "tst_grid_sheet.moc"
