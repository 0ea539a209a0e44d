// The grid glue every table editor uses, over a real view offscreen: the model, Enter
// movement, column fitting, check-box cells and the paste confirmations.
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>

#include "core/editors/table_file.h"
#include "core/tables/row_ops.h"
#include "gui/common/qt_text.h"
#include "gui/tables/grid_view.h"
#include "gui/tables/table_model.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;

namespace {

// The six tables, by file schema and tab.
const Table_Schema& Table_Of(int file, int tab)
{
    // The file argument picks the schema (0 server, 1 client, 2 PDO) and tab indexes that schema's
    // Tables from 0, so Table_Of(1, 1) is the client schema's second table.
    const Table_File_Schema* files[] = {&SDO_Server_Schema(), &SDO_Client_Schema(), &PDO_Schema()};
    return files[file]->Tables[static_cast<std::size_t>(tab)];
}

Cell_Matrix Matrix_Of(const Table_Schema& s)
{
    // The matrix is sized straight from the schema (its data rows, its column count and which
    // columns are check boxes), so a grid built on it matches the table exactly.
    return Cell_Matrix(s.Data_Rows, s.Column_Count(), s.Check_Box_Columns());
}

// The first check-box column of a table (from 1), or 0.
int Check_Box_Column(const Table_Schema& s)
{
    // Matrix and grid columns count from 1 here while Columns is a vector from 0, hence c - 1.
    for (int c = 1; c <= s.Column_Count(); ++c)
        if (s.Columns[static_cast<std::size_t>(c - 1)].Check_Box)
            return c;
    return 0;
}

// A grid shown in its own window, as the editors hold it.
struct Shown_Grid {
    // Members are built in declaration order (State, then Cells, then Grid) whatever order the
    // initializer list shows, so Grid can take Cells and State by reference; moving Grid above
    // them would hand it unbuilt objects.
    explicit Shown_Grid(const Table_Schema& schema) : Cells(Matrix_Of(schema)), Grid(schema, Cells, State, 40)
    {
        Grid.resize(800, 300);
        Grid.show();
        // Key and mouse events are only delivered reliably once the window is exposed; if the wait
        // fails, QVERIFY records the failure and returns from the constructor only.
        QVERIFY(QTest::qWaitForWindowExposed(&Grid));
    }
    App_State State;
    Cell_Matrix Cells;
    Grid_View Grid;
};

} // namespace

class Tst_Grid_View : public QObject {
    Q_OBJECT

private slots:
    void Model_Passes_The_Tester_data();
    void Model_Passes_The_Tester();
    void Enter_Jumps_With_Wrap_data();
    void Enter_Jumps_With_Wrap();
    void Enter_In_An_Open_Cell_data();
    void Enter_In_An_Open_Cell();
    void Delete_And_Backspace_Clear_A_Selected_Cell_data();
    void Delete_And_Backspace_Clear_A_Selected_Cell();
    void Title_Double_Click_Fits_Column_data();
    void Title_Double_Click_Fits_Column();
    void Check_Box_Cells_Hold_Y_N_Or_Empty();
    void Paste_Confirmations_data();
    void Paste_Confirmations();
};

void Tst_Grid_View::Model_Passes_The_Tester_data()
{
    // One row per table: three schemas times two tabs gives six cases, named like "client tab 1".
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("tab");
    const char* names[] = {"server", "client", "pdo"};
    for (int f = 0; f < 3; ++f)
        for (int t = 0; t < 2; ++t)
            QTest::addRow("%s tab %d", names[f], t) << f << t;
}

// The tester watches every signal while the window's chores run over the model.
void Tst_Grid_View::Model_Passes_The_Tester()
{
    QFETCH(int, file);
    QFETCH(int, tab);
    const Table_Schema& schema = Table_Of(file, tab);
    Cell_Matrix cells = Matrix_Of(schema);
    Table_Model model(schema, cells);
    // In QtTest mode every inconsistency the tester finds in the model's signals or answers fails
    // this test at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), schema.Data_Rows);
    QCOMPARE(model.columnCount(), schema.Column_Count());

    // Model indexes count from 0, so index(0, 0) is cells.Cell(1, 1) and index(1, 0) is
    // cells.Cell(2, 1).
    QVERIFY(model.setData(model.index(0, 0), "0x181"));
    QVERIFY(model.setData(model.index(1, 0), "7"));
    // Insert_Row and Delete_Row take rows counted from 1: inserting at 1 leaves row 1 blank and
    // pushes "0x181" to row 2 and "7" to row 3; deleting row 1 brings "0x181" back.
    model.Insert_Row(1);
    QCOMPARE(Q(cells.Cell(1, 1)), QString());
    QCOMPARE(Q(cells.Cell(3, 1)), QString("7"));
    model.Delete_Row(1);
    QCOMPARE(Q(cells.Cell(1, 1)), QString("0x181"));
    // The matrix is cleared directly, behind the model, between Begin_Reload and End_Reload; the
    // tester checks the model stays consistent across it.
    model.Begin_Reload();
    cells.Clear();
    model.End_Reload();
    // Row numbers come from the position alone, whatever the rows hold.
    QCOMPARE(model.headerData(schema.Data_Rows - 1, Qt::Vertical).toInt(), schema.Data_Rows);
    // Row titles carry no tooltip.
    QVERIFY(!model.headerData(0, Qt::Vertical, Qt::ToolTipRole).isValid());
}

void Tst_Grid_View::Enter_Jumps_With_Wrap_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("next_row");
    QTest::addColumn<int>("next_column");
    // Rows and columns here count from 1, on the PDO schema's second table.
    const Table_Schema& s = Table_Of(2, 1);
    const int rows = s.Data_Rows;
    const int last = s.Column_Count();
    // With the option on, Enter moves one column right; from the last column it goes to column 1
    // of the next row, and from the last column of the last row it wraps to (1, 1). With it off,
    // the view keeps the current cell at (3, 2).
    QTest::newRow("inside a row") << true << 3 << 2 << 3 << 3;
    QTest::newRow("last column to the next row") << true << 3 << last << 4 << 1;
    QTest::newRow("last cell wraps to row 1") << true << rows << last << 1 << 1;
    QTest::newRow("last row, not last column") << true << rows << 1 << rows << 2;
    QTest::newRow("option off: the view's own Enter") << false << 3 << 2 << 3 << 2;
}

void Tst_Grid_View::Enter_Jumps_With_Wrap()
{
    QFETCH(bool, option);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, next_row);
    QFETCH(int, next_column);
    Shown_Grid g(Table_Of(2, 1));
    // The option is read at key time, so setting it after building the grid is enough.
    g.State.Enable_Jump_Field_Tables = option;
    g.Grid.Go_To(row, column);
    QTest::keyClick(&g.Grid, Qt::Key_Return);
    QCOMPARE(g.Grid.Current_Row(), next_row);
    QCOMPARE(g.Grid.Current_Column(), next_column);
    // The keypad's Enter is Enter too.
    QTest::keyClick(&g.Grid, Qt::Key_Enter);
    // A second Enter must move the cell again when the option is on and leave it where it is when
    // off.
    QCOMPARE(g.Grid.Current_Row() != next_row || g.Grid.Current_Column() != next_column, option);
}

void Tst_Grid_View::Enter_In_An_Open_Cell_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<int>("next_row");
    QTest::addColumn<int>("next_column");
    // The cell at (2, 8) behaves like a last-column cell: with the option on, committing jumps to
    // column 1 of row 3.
    QTest::newRow("option on: commits, then the next row") << true << 3 << 1;
    QTest::newRow("option off: commits, the cell stays") << false << 2 << 8;
}

void Tst_Grid_View::Enter_In_An_Open_Cell()
{
    QFETCH(bool, option);
    QFETCH(int, next_row);
    QFETCH(int, next_column);
    Shown_Grid g(Table_Of(0, 0));
    g.State.Enable_Jump_Field_Tables = option;
    // Cell (2, 8) counting from 1 is model index (1, 7), the one checked below for a closed
    // editor.
    g.Grid.Go_To(2, 8);
    g.Grid.edit(g.Grid.currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(g.Grid.indexWidget(g.Grid.currentIndex()));
    QVERIFY(editor);
    QTest::keyClicks(editor, "Pump");
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit and the editor's closing happen through queued events, so QTRY polls until they
    // land.
    QTRY_COMPARE(Q(g.Cells.Cell(2, 8)), QString("Pump"));
    QTRY_VERIFY(!g.Grid.indexWidget(g.Grid.model()->index(1, 7)));
    QCOMPARE(g.Grid.Current_Row(), next_row);
    QCOMPARE(g.Grid.Current_Column(), next_column);
}

void Tst_Grid_View::Delete_And_Backspace_Clear_A_Selected_Cell_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("editing"); // the cell is open for typing when the key comes
    QTest::addColumn<QString>("left");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << false << "";
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << "";
    // In an open cell both keys keep their meaning for the text (the cursor stands at its end).
    QTest::newRow("Backspace while typing") << int(Qt::Key_Backspace) << true << "0x200";
    QTest::newRow("Delete while typing") << int(Qt::Key_Delete) << true << "0x2001";
}

void Tst_Grid_View::Delete_And_Backspace_Clear_A_Selected_Cell()
{
    QFETCH(int, key);
    QFETCH(bool, editing);
    QFETCH(QString, left);
    Shown_Grid g(Table_Of(0, 0));
    // Neighbours in the same row and the next row prove the key clears only the selected cell.
    g.Cells.Cell(2, 1) = "0x2001";
    g.Cells.Cell(2, 2) = "5";
    g.Cells.Cell(3, 1) = "0x2002";
    g.Grid.Go_To(2, 1);
    if (editing) {
        g.Grid.edit(g.Grid.currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(g.Grid.indexWidget(g.Grid.currentIndex()));
        QVERIFY(editor);
        // Without deselecting, the editor opens with its text selected and either key would remove
        // all of it; moving to the end makes the key act on the last character.
        editor->deselect();
        editor->end(false);
        QTest::keyClick(editor, Qt::Key(key));
        QTest::keyClick(editor, Qt::Key_Return);
        // Return commits the edit; waiting for the editor to close makes the comparisons below
        // read the committed text.
        QTRY_VERIFY(!g.Grid.indexWidget(g.Grid.model()->index(1, 0)));
    } else {
        QTest::keyClick(&g.Grid, Qt::Key(key));
    }
    QCOMPARE(Q(g.Cells.Cell(2, 1)), left);
    // The model must report the same text the matrix holds.
    QCOMPARE(g.Grid.model()->index(1, 0).data().toString(), left);
    // Only the selected cell.
    QCOMPARE(Q(g.Cells.Cell(2, 2)), QString("5"));
    QCOMPARE(Q(g.Cells.Cell(3, 1)), QString("0x2002"));
    QVERIFY(!g.Grid.indexWidget(g.Grid.model()->index(1, 0)));
}

void Tst_Grid_View::Title_Double_Click_Fits_Column_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("fits");
    QTest::newRow("title, option on") << true << "title" << true;
    QTest::newRow("title, option off") << false << "title" << false;
    QTest::newRow("title border, option on") << true << "border" << true;
    QTest::newRow("title border, option off") << false << "border" << false;
    // A double-click on a data cell never fits the column, even with the option on.
    QTest::newRow("data cell, option on") << true << "cell" << false;
}

void Tst_Grid_View::Title_Double_Click_Fits_Column()
{
    QFETCH(bool, option);
    QFETCH(QString, where);
    QFETCH(bool, fits);
    Shown_Grid g(Table_Of(0, 0));
    g.State.Double_Click_Auto_Size = option;
    // Forty W characters in row 5, column 1 make column 0's content far wider than its starting
    // width.
    const QString wide = QString(40, QChar('W'));
    g.Cells.Cell(5, 1) = U(wide);
    QHeaderView* titles = g.Grid.horizontalHeader();
    const int before = titles->sectionSize(0);
    if (where != "cell") {
        // "title" clicks at the middle of section 0; "border" clicks its last pixel (before - 1),
        // where the header's resize handle lies.
        const int x = titles->sectionViewportPosition(0) + (where == "title" ? before / 2 : before - 1);
        QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, titles->height() / 2));
    } else {
        QTest::mouseDClick(g.Grid.viewport(), Qt::LeftButton, {},
                           g.Grid.visualRect(g.Grid.model()->index(0, 0)).center());
    }
    if (fits)
        QVERIFY(titles->sectionSize(0) > g.Grid.fontMetrics().horizontalAdvance(wide));
    else
        QCOMPARE(titles->sectionSize(0), before);
}

void Tst_Grid_View::Check_Box_Cells_Hold_Y_N_Or_Empty()
{
    const Table_Schema& schema = Table_Of(1, 1);
    // box counts from 1, so its model column below is box - 1.
    const int box = Check_Box_Column(schema);
    QVERIFY(box > 0);
    Shown_Grid g(schema);
    const QModelIndex first = g.Grid.model()->index(0, box - 1);
    QCOMPARE(Q(g.Cells.Cell(1, box)), QString());
    // An empty box cell shows unchecked and draws no text.
    QCOMPARE(first.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    QVERIFY(first.data(Qt::DisplayRole).toString().isEmpty());

    // Each click on the box centre cycles the stored text: empty becomes "Y", then "Y" becomes
    // "N".
    QTest::mouseClick(g.Grid.viewport(), Qt::LeftButton, {}, g.Grid.visualRect(first).center());
    QCOMPARE(Q(g.Cells.Cell(1, box)), QString("Y"));
    QCOMPARE(first.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    QTest::mouseClick(g.Grid.viewport(), Qt::LeftButton, {}, g.Grid.visualRect(first).center());
    QCOMPARE(Q(g.Cells.Cell(1, box)), QString("N"));

    // The space bar ticks the current box; a click beside the box leaves it.
    g.Grid.Go_To(2, box);
    QTest::keyClick(&g.Grid, Qt::Key_Space);
    QCOMPARE(Q(g.Cells.Cell(2, box)), QString("Y"));
    const QRect cell = g.Grid.visualRect(g.Grid.model()->index(3, box - 1));
    // Two pixels inside the cell's left edge is beside the box, so row 4 (model row 3) stays
    // empty.
    QTest::mouseClick(g.Grid.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 2, cell.center().y()));
    QCOMPARE(Q(g.Cells.Cell(4, box)), QString());
    // Typing on a box cell opens no text editor.
    QTest::keyClicks(&g.Grid, "x");
    QCOMPARE(Q(g.Cells.Cell(4, box)), QString());
}

void Tst_Grid_View::Paste_Confirmations_data()
{
    QTest::addColumn<bool>("copied");
    QTest::addColumn<int>("copy_file");  // the table copied from: file schema
    QTest::addColumn<QString>("target"); // what the target row holds: "", "blank", "text", "box"
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("pasted");
    const QString none;
    // Nothing copied and a source with another column count each fail with an error and paste
    // nothing; an empty target row, one holding only blanks, or one whose only entry is a box set
    // to "N" is pasted without a question; text anywhere else asks, and the answer decides.
    QTest::newRow("nothing copied") << false << 1 << none << QList<bool>{} << S(Text_Id::Paste_Not_Copied) << false;
    QTest::newRow("other column count") << true << 0 << none << QList<bool>{} << S(Text_Id::Paste_Wrong_Size) << false;
    QTest::newRow("empty row") << true << 1 << none << QList<bool>{} << none << true;
    QTest::newRow("blanks only") << true << 1 << "blank" << QList<bool>{} << none << true;
    QTest::newRow("only the box ticked") << true << 1 << "box" << QList<bool>{} << none << true;
    QTest::newRow("used row, No") << true << 1 << "text" << QList<bool>{false} << S(Text_Id::Paste_Ask_Overwrite)
                                  << false;
    QTest::newRow("used row, Yes") << true << 1 << "text" << QList<bool>{true} << S(Text_Id::Paste_Ask_Overwrite)
                                   << true;
}

// Pasting into row 3 of the SDO client write table (the one with a check-box column).
void Tst_Grid_View::Paste_Confirmations()
{
    QFETCH(bool, copied);
    QFETCH(int, copy_file);
    QFETCH(QString, target);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, message);
    QFETCH(bool, pasted);
    const Table_Schema& schema = Table_Of(1, 1);
    const int box = Check_Box_Column(schema);
    // Source row 1 gets "Y" in each box column and "v" plus its column number elsewhere, so column
    // 1 holds "v1"; Copy_Row then takes that row as the one to paste.
    Cell_Matrix source = Matrix_Of(Table_Of(copy_file, 1));
    for (int c = 1; c <= source.Data_Columns(); ++c)
        source.Cell(1, c) = source.Is_Check_Box(c) ? "Y" : "v" + std::to_string(c);
    Copy_Row(source, 1);

    Shown_Grid g(schema);
    if (target == "blank")
        g.Cells.Cell(3, 2) = "   ";
    else if (target == "text")
        g.Cells.Cell(3, schema.Column_Count()) = "kept";
    else if (target == "box")
        g.Cells.Cell(3, box) = "N";
    // First, box and last columns of row 3 are saved so a refused paste can be shown to leave the
    // row untouched.
    const std::vector<std::string> before = {g.Cells.Cell(3, 1), g.Cells.Cell(3, box),
                                             g.Cells.Cell(3, schema.Column_Count())};
    Scripted_Dialogs dialogs;
    // Each question is answered from this list in turn, and every message shown is recorded.
    dialogs.Answers = answers;
    g.Grid.Go_To(3, 2);
    g.Grid.Paste_Row(copied);

    QCOMPARE(dialogs.Messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(dialogs.Last_Text(), message);
        // Only the overwrite message comes as a question; the others are errors.
        QCOMPARE(dialogs.Last_Kind(), QString(message == S(Text_Id::Paste_Ask_Overwrite) ? "question" : "error"));
    }
    if (pasted) {
        QCOMPARE(Q(g.Cells.Cell(3, 1)), QString("v1"));
        QCOMPARE(Q(g.Cells.Cell(3, box)), QString("Y"));
        // The pasted "Y" must also show as a ticked box in the model (row 3 is model row 2).
        QCOMPARE(g.Grid.model()->index(2, box - 1).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    } else {
        const std::vector<std::string> after = {g.Cells.Cell(3, 1), g.Cells.Cell(3, box),
                                                g.Cells.Cell(3, schema.Column_Count())};
        QVERIFY(after == before);
    }
}

QTEST_MAIN(Tst_Grid_View)
#include "tst_grid_view.moc"
