// The SDO server, SDO client and PDO editors, driven for real offscreen over a temporary
// project folder; most cases run over all three windows.
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>
#include <pugixml.hpp>

#include "core/common/file_io.h"
#include "core/editors/par_gen.h"
#include "core/editors/table_file.h"
#include "gui/app/main_window.h"
#include "gui/common/qt_text.h"
#include "gui/editors/table_editor.h"
#include "gui/tables/grid_view.h"
#include "gui/tables/table_model.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;
using zvz::test::With_Modal;

namespace {

// Test rows carry these as int; Schema_Of and Make_Editor both treat any value other than Server
// or Client as PDO.
enum Kind { Server, Client, Pdo };

const Table_File_Schema& Schema_Of(int kind)
{
    return kind == Server ? SDO_Server_Schema() : kind == Client ? SDO_Client_Schema() : PDO_Schema();
}

// Returns a fresh window of the class that matches the kind, so each test destroys its editor when
// it leaves scope.
std::unique_ptr<Table_Editor> Make_Editor(int kind, App_State& state)
{
    if (kind == Server)
        return std::make_unique<TFSet_SDO_Server_Access>(state);
    if (kind == Client)
        return std::make_unique<TFSet_SDO_Client_Access>(state);
    return std::make_unique<TFSet_PDO_Access>(state);
}

// A project folder with its file paths in a state record.
struct Project {
    // The folder is set before Set_Files runs, so the file paths that Set_Files fills in point
    // inside the temporary folder.
    Project()
    {
        State.Project_Dir = U(Dir.path());
        Set_Files(State);
    }
    // The file's place inside the temporary folder, named by the schema; whether a file exists
    // there is up to each test.
    QString Path(int kind) const { return Dir.filePath(Schema_Of(kind).File_Name); }
    // A failing QVERIFY here returns only from this helper, and the calling test keeps running
    // with the failure recorded.
    void Write(const QString& path, const QByteArray& bytes) const
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as an empty array, so tests that care about absence check
    // QFile::exists instead.
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes the ParGen file with both slave sizes; the Cancel test shows an editor picks them up
    // as NByte_IN and NByte_OUT on its next showing.
    void Set_Sizes(const char* nb_in, const char* nb_out) const
    {
        Par_Gen p;
        p.NB_IN_DNET_Slave = nb_in;
        p.NB_OUT_DNET_Slave = nb_out;
        QVERIFY(Save_Par_Gen(State.File_ParGen, p).Ok);
    }

    // QTemporaryDir deletes the folder and every file in it when the Project goes out of scope.
    QTemporaryDir Dir;
    App_State State;
};

// Tab 0 gives the first grid, and every other value gives the second.
Grid_View* Grid_Of(Table_Editor& w, int tab)
{
    return tab == 0 ? w.sga : w.sgb;
}

// Fills a row through the model, as typing would; "" leaves a cell untouched.
void Set_Row(Table_Editor& w, int tab, int row, const QStringList& cells)
{
    // Rows are 1-based here and model rows 0-based, so row 1 writes model row 0; cell c goes to
    // model column c with no shift.
    Table_Model* model = Grid_Of(w, tab)->Model();
    // Writing through setData skips the cell editor and leaves the current tab and focus as they
    // were.
    for (int c = 0; c < cells.size(); ++c)
        if (!cells[c].isEmpty())
            model->setData(model->index(row - 1, c), cells[c]);
}

// Types a row for real: a cell editor per text cell, clicks for a box ("Y" once, "N" twice).
void Type_Row(Table_Editor& w, int tab, int row, const QStringList& cells)
{
    // The tab is made current first so its grid is visible and can take clicks and editors.
    w.PC_Tables->setCurrentIndex(tab);
    Grid_View* grid = Grid_Of(w, tab);
    for (int c = 0; c < cells.size(); ++c) {
        if (cells[c].isEmpty())
            continue;
        // Go_To takes a 1-based row and column, which is why cell c goes to column c + 1.
        grid->Go_To(row, c + 1);
        const QModelIndex cell = grid->currentIndex();
        // A check box gets clicks instead of text: "Y" gives one click and any other text gives
        // two, while an empty entry was already skipped and leaves the box untouched.
        if (cell.flags() & Qt::ItemIsUserCheckable) {
            // The cell is scrolled into view first so that visualRect gives a point inside the
            // viewport where the click lands on this cell.
            grid->scrollTo(cell);
            for (int k = 0; k < (cells[c] == "Y" ? 1 : 2); ++k)
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            continue;
        }
        // The editor is opened directly and must be a QLineEdit set as the index widget; otherwise
        // the verify fails and the rest of the row is skipped.
        grid->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
        QVERIFY(editor);
        QTest::keyClicks(editor, cells[c]);
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits until Return has closed the editor, so the next cell's edit does not start while
        // this one is still open.
        QTRY_VERIFY(!grid->indexWidget(cell));
    }
}

// Sizes, geometry and clicks checked later depend on the window really being exposed offscreen, so
// this waits until it is.
void Show(Table_Editor& w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// The attribute of every row of a container in a saved file.
QStringList Attribute_Column(const QString& path, const char* container, const char* attribute)
{
    // A missing file gives an empty buffer, which fails to parse, so the caller gets {"not XML"}
    // instead of an empty list.
    pugi::xml_document doc;
    const QByteArray bytes = Project::Read(path);
    if (!doc.load_buffer(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        return {"not XML"};
    QStringList values;
    // Walks the rows of the named container under the root; a row without the attribute gives
    // "absent", which keeps it apart from an empty value, and a missing container gives an empty
    // list.
    for (pugi::xml_node row : doc.first_child().child(container).children())
        values << (row.attribute(attribute) ? QString(row.attribute(attribute).value()) : QString("absent"));
    return values;
}

// A file whose containers both hold `rows` rows with the key cell numbered.
QByteArray File_With_Rows(const Table_File_Schema& s, int rows)
{
    // The text is built by hand instead of through the saver, so tests that load a file do not
    // depend on the writer.
    QByteArray text = QByteArray("<") + s.Root + ">";
    for (const Table_Schema& t : s.Tables) {
        text += QByteArray("<") + t.Container + ">";
        // Key_Column is 1-based, hence the - 1, and only the key attribute is written, so every
        // other cell loads empty; for example, rows = 2 gives two rows keyed "1" and "2" in each
        // container, and rows = 0 leaves both containers empty.
        const char* key = t.Columns[static_cast<std::size_t>(t.Key_Column - 1)].Attribute;
        for (int r = 1; r <= rows; ++r)
            text += QByteArray("<row ") + key + "=\"" + QByteArray::number(r) + "\"/>";
        text += QByteArray("</") + t.Container + ">";
    }
    // The trailing comment after the root matches what the editor itself writes, as the expected
    // files of the exact-write test show.
    return text + "</" + s.Root + "><!--SW_VERSION = 2.002-->";
}

// The shared data column for tests that vary only by window kind, one row per editor.
void Add_Kinds()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("SDO server") << int(Server);
    QTest::newRow("SDO client") << int(Client);
    QTest::newRow("PDO") << int(Pdo);
}

} // namespace

class Tst_Table_Editor : public QObject {
    Q_OBJECT

private slots:
    void Texts_From_The_String_Table_data();
    void Texts_From_The_String_Table();
    void Typed_Rows_OK_Writes_The_Exact_File_data();
    void Typed_Rows_OK_Writes_The_Exact_File();
    void Typing_Right_After_A_Click_Edits_That_Cell_data();
    void Typing_Right_After_A_Click_Edits_That_Cell();
    void Failing_Row_Shows_The_Message_And_Writes_Nothing_data();
    void Failing_Row_Shows_The_Message_And_Writes_Nothing();
    void Cancel_Discards_And_Each_Showing_Reloads_data();
    void Cancel_Discards_And_Each_Showing_Reloads();
    void Closing_With_Changes_Asks_First_data();
    void Closing_With_Changes_Asks_First();
    void Opens_At_Its_Size_And_Grows();
    void Copy_Paste_Between_Tabs_data();
    void Copy_Paste_Between_Tabs();
    void Delete_Asks_Insert_Does_Not_data();
    void Delete_Asks_Insert_Does_Not();
    void On_Change_Saved_As_Y_N_Or_Empty_data();
    void On_Change_Saved_As_Y_N_Or_Empty();
    void Rows_Below_The_Blank_Key_Row_Ask_First_data();
    void Rows_Below_The_Blank_Key_Row_Ask_First();
    void Too_Many_Rows_Warn_Once_data();
    void Too_Many_Rows_Warn_Once();
    void Bad_File_Named_And_Left_Alone_data();
    void Bad_File_Named_And_Left_Alone();
    void Write_Failure_Keeps_The_Window_Open();
    void Full_Server_File_Paints_Quickly();
    void Steps_3_To_5_Show_Their_Editors_data();
    void Steps_3_To_5_Show_Their_Editors();
};

void Tst_Table_Editor::Texts_From_The_String_Table_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("second_tab");
    QTest::addColumn<QString>("number_title");
    QTest::addColumn<QString>("last_hint");
    QTest::newRow("SDO server") << int(Server) << "Set SDO Server Access"
                                << "SDO in Write"
                                << "N"
                                << "Insert a description of SDO";
    QTest::newRow("SDO client") << int(Client) << "Set SDO Client Access"
                                << "SDO Write"
                                << "N\u00B0"
                                << "Insert a description of SDO";
    QTest::newRow("PDO") << int(Pdo) << "Set PDO Access"
                         << "Transmit PDO"
                         << "N"
                         << "Insert a description of PDO";
}

// Only construction is involved: the window is never shown, so the caption, tab text, header and
// size come from the string table and the schema alone.
void Tst_Table_Editor::Texts_From_The_String_Table()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, second_tab);
    QFETCH(QString, number_title);
    QFETCH(QString, last_hint);
    Project p;
    auto w = Make_Editor(kind, p.State);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->PC_Tables->tabText(1), second_tab);
    QCOMPARE(w->sgb->Number_Title(), number_title);
    QCOMPARE(w->size(), QSize(798, 337));
    // The hint over a title is the hint list's entry for that column; the row numbers have none.
    const QAbstractItemModel* model = w->sgb->model();
    const int last = model->columnCount() - 1;
    // Hints[1] belongs to the second tab and must hold one entry for each model column, including
    // the last one checked below.
    QCOMPARE(w->Hints[1].size(), model->columnCount());
    QCOMPARE(model->headerData(last, Qt::Horizontal, Qt::ToolTipRole).toString(), last_hint);
    QCOMPARE(w->Hints[1].last(), last_hint);
    // Body cells carry no tooltip of their own; only the column header does.
    QVERIFY(!model->index(0, last).data(Qt::ToolTipRole).isValid());
}

void Tst_Table_Editor::Typed_Rows_OK_Writes_The_Exact_File_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QByteArray>("file");
    // The server row shows that OK writes cells exactly as typed: " 5" keeps its space and "xyz"
    // is kept, untyped cells are still written as empty attributes, and a tab left empty becomes a
    // self-closed container.
    QTest::newRow("SDO server")
        << int(Server) << QStringList{"0x2001", "0", "2", "10", "11"}
        << QStringList{"$7FFF", " 5", "1", "454", "xyz", "", "", "Valve"}
        << QByteArray("<DeviceNet_Master_to_SDO_CANopen><SDO_Read><row Index=\"0x2001\" SubIndex=\"0\" NByte=\"2\" "
                      "Address_B1=\"10\" Address_B2=\"11\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/></SDO_Read>"
                      "<SDO_Write><row Index=\"$7FFF\" SubIndex=\" 5\" NByte=\"1\" Address_B1=\"454\" "
                      "Address_B2=\"xyz\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"Valve\"/></SDO_Write>"
                      "</DeviceNet_Master_to_SDO_CANopen><!--SW_VERSION = 2.002-->");
    QTest::newRow("SDO client, write table empty")
        << int(Client) << QStringList{"1", "0x1000", "0", "1", "1", "0"} << QStringList{}
        << QByteArray("<DeviceNet_Master_to_SDO_CANopen><SDO_Read><row Device_ID=\"1\" Index=\"0x1000\" "
                      "SubIndex=\"0\" NByte=\"1\" Poll_Time=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" "
                      "Address_B4=\"\" Mnemonic=\"\"/></SDO_Read><SDO_Write/></DeviceNet_Master_to_SDO_CANopen>"
                      "<!--SW_VERSION = 2.002-->");
    QTest::newRow("PDO, receive table empty")
        << int(Pdo) << QStringList{} << QStringList{"0x181", "2", "4", "5", "", "", "", "", "", "", "100", "Y"}
        << QByteArray("<DeviceNet_Master_to_PDO><Receive_PDO/><Transmit_PDO><row COB-ID=\"0x181\" Dimension=\"2\" "
                      "Address_B1=\"4\" Address_B2=\"5\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" "
                      "Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"100\" On_Change=\"Y\" "
                      "Mnemonic=\"\"/></Transmit_PDO></DeviceNet_Master_to_PDO><!--SW_VERSION = 2.002-->");
}

// Rows are typed for real through cell editors, then OK must close the dialog as Accepted with no
// message and write the file byte for byte.
void Tst_Table_Editor::Typed_Rows_OK_Writes_The_Exact_File()
{
    QFETCH(int, kind);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QByteArray, file);
    Project p;
    Scripted_Dialogs dialogs;
    auto w = Make_Editor(kind, p.State);
    Show(*w);
    QVERIFY(dialogs.Messages.isEmpty());
    Type_Row(*w, 0, 1, first);
    Type_Row(*w, 1, 1, second);
    w->Btn_OK->click();
    QCOMPARE(dialogs.Messages.size(), 0);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(Project::Read(p.Path(kind)), file);
}

void Tst_Table_Editor::Typing_Right_After_A_Click_Edits_That_Cell_data()
{
    QTest::addColumn<int>("column"); // of the first tab of the SDO server table
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QStringList>("saved");
    // Every typed text begins as a cell of an earlier row does, in the same column.
    QTest::newRow("N Byte") << 3 << "2"
                            << "NByte" << QStringList{"2", "1", "1", "2"};
    QTest::newRow("Index") << 1 << "0x3004"
                           << "Index" << QStringList{"0x2000", "0x2001", "0x3000", "0x3004"};
}

// A person clicks the cell of row 4, clicks it again and types at once, then Enter and OK.
void Tst_Table_Editor::Typing_Right_After_A_Click_Edits_That_Cell()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, attribute);
    QFETCH(QStringList, saved);
    Project p;
    p.Write(p.Path(Server), "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>"
                            "<row Index=\"0x2000\" SubIndex=\"0\" NByte=\"2\" Address_B1=\"0\" Address_B2=\"1\"/>"
                            "<row Index=\"0x2001\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"2\"/>"
                            "<row Index=\"0x3000\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"3\"/>"
                            "<row Index=\"0x3001\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"4\" Address_B2=\"5\"/>"
                            "</SDO_Read><SDO_Write/></DeviceNet_Master_to_SDO_CANopen>");
    Scripted_Dialogs dialogs;
    TFSet_SDO_Server_Access w(p.State);
    Show(w);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The column is 1-based in the data, hence the - 1, and model row 3 is the fourth row.
    const QModelIndex cell = w.sga->Model()->index(3, column - 1);
    const QPoint at = w.sga->visualRect(cell).center();
    QTest::mouseClick(w.sga->viewport(), Qt::LeftButton, {}, at);
    // The first click only makes the cell current; the second click, on the now-current cell, is
    // the one that should open its editor.
    QCOMPARE(w.sga->currentIndex(), cell);
    QTest::mouseClick(w.sga->viewport(), Qt::LeftButton, {}, at);
    // Each key goes where the keyboard focus is at that moment, as on a real display.
    for (const QChar ch : typed)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::mouseClick(w.Btn_OK, Qt::LeftButton);
    // On failure the text of the unexpected message is printed, so a validation error shows why
    // the save was refused.
    QVERIFY2(dialogs.Messages.isEmpty(), qPrintable(dialogs.Last_Text()));
    QCOMPARE(Attribute_Column(p.Path(Server), "SDO_Read", U(attribute).c_str()), saved);
}

void Tst_Table_Editor::Failing_Row_Shows_The_Message_And_Writes_Nothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("first");  // rows 1 and 2 of the first tab, "|" between cells
    QTest::addColumn<QStringList>("second"); // the same for the second tab
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("cell"); // the failing tab, row and column, shown current
    // ParGen.xml holds DN_NB_IN = 20 and DN_NB_OUT = 10.
    QTest::newRow("server read bounded by DN_NB_IN")
        << int(Server) << QStringList{"0x2000|0|1|19", "0x2000|0|1|20"} << QStringList{}
        << "Error row 2!! [SDO in Read] Address Byte1 must be between 0 and 19" << QList<int>{0, 2, 4};
    QTest::newRow("server write bounded by DN_NB_OUT")
        << int(Server) << QStringList{} << QStringList{"0x2000|0|2|9|10"}
        << "Error row 1!! [SDO in Write] Address Byte2 must be between 0 and 9" << QList<int>{1, 1, 5};
    QTest::newRow("server write in the PDO objects")
        << int(Server) << QStringList{} << QStringList{"0x7050|0|1|0"}
        << "Error row 1!! [SDO in Write] Index must be different from 0x7000 to 0x701D and from 0x7050 to 0x706D"
        << QList<int>{1, 1, 1};
    // Both tabs hold a bad row, and the message comes from the first tab, so the first tab is
    // checked before the second.
    QTest::newRow("first tab before the second")
        << int(Server) << QStringList{"0x2000|256|1|0"} << QStringList{"0x1FFF|0|1|0"}
        << "Error row 1!! [SDO in Read] SubIndex must be between 0x00 and 0xFF" << QList<int>{0, 1, 2};
    QTest::newRow("client read bounded by DN_NB_OUT")
        << int(Client) << QStringList{"1|0x1000|0|1|1|10"} << QStringList{}
        << "Error row 1!! [SDO Read] Address Byte1 must be between 0 and 9" << QList<int>{0, 1, 6};
    QTest::newRow("client read poll time 0")
        << int(Client) << QStringList{"1|0x1000|0|1|1|0", "1|0x1000|0|1|0|0"} << QStringList{}
        << "Error row 2!! [SDO Read] Poll Time must be between 1 and 100000000" << QList<int>{0, 2, 5};
    QTest::newRow("PDO transmit bounded by DN_NB_IN")
        << int(Pdo) << QStringList{} << QStringList{"0x181|3|0|1|20||||||0"}
        << "Error row 1!! [Transmit PDO] Address Byte3 must be between 0 and 19" << QList<int>{1, 1, 5};
    QTest::newRow("PDO receive trailing space")
        << int(Pdo) << QStringList{"0x181|2 |0|0"} << QStringList{}
        << "Error row 1!! [Receive PDO] Dimension must be between 1 and 8" << QList<int>{0, 1, 2};
}

void Tst_Table_Editor::Failing_Row_Shows_The_Message_And_Writes_Nothing()
{
    QFETCH(int, kind);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QString, message);
    QFETCH(QList<int>, cell);
    Project p;
    // The sizes go into ParGen before the editor is made and shown, so the bounds named in the
    // messages are 19 and 9.
    p.Set_Sizes("20", "10");
    // An old file with empty containers is written first, so "writes nothing" means those bytes
    // are unchanged and not merely that no file exists.
    const QByteArray old = File_With_Rows(Schema_Of(kind), 0);
    p.Write(p.Path(kind), old);
    Scripted_Dialogs dialogs;
    auto w = Make_Editor(kind, p.State);
    Show(*w);
    // Pointers to both lists let one loop fill the two tabs; split keeps empty segments, so "a||b"
    // leaves the middle cell alone.
    const QStringList* tabs[] = {&first, &second};
    for (int t = 0; t < 2; ++t)
        for (int r = 0; r < tabs[t]->size(); ++r)
            Set_Row(*w, t, r + 1, (*tabs[t])[r].split('|'));
    w->Btn_OK->click();
    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Last_Kind(), QString("error"));
    QCOMPARE(dialogs.Last_Text(), message);
    // The editor switches to the failing tab, makes the failing cell current and gives its grid
    // the focus, all checked here.
    QCOMPARE(w->PC_Tables->currentIndex(), cell[0]);
    Grid_View* grid = Grid_Of(*w, cell[0]);
    QCOMPARE(grid->Current_Row(), cell[1]);
    QCOMPARE(grid->Current_Column(), cell[2]);
    QCOMPARE(w->focusWidget(), grid);
    QVERIFY(w->isVisible());
    QCOMPARE(Project::Read(p.Path(kind)), old);
}

void Tst_Table_Editor::Cancel_Discards_And_Each_Showing_Reloads_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("first_bound"); // from DN_NB_IN = 20, DN_NB_OUT = 10
    QTest::addColumn<int>("second_bound");
    // With DN_NB_IN = 20 and DN_NB_OUT = 10, the server reads 20 in and 10 out while the client
    // and PDO editors read them the other way round.
    QTest::newRow("SDO server") << int(Server) << 20 << 10;
    QTest::newRow("SDO client") << int(Client) << 10 << 20;
    QTest::newRow("PDO") << int(Pdo) << 10 << 20;
}

void Tst_Table_Editor::Cancel_Discards_And_Each_Showing_Reloads()
{
    QFETCH(int, kind);
    QFETCH(int, first_bound);
    QFETCH(int, second_bound);
    Project p;
    Scripted_Dialogs dialogs;
    auto w = Make_Editor(kind, p.State);
    Show(*w);
    // No ParGen file exists yet, so both sizes start at the default.
    QCOMPARE(w->NByte_IN, Default_DeviceNet_Size);
    QCOMPARE(w->NByte_OUT, Default_DeviceNet_Size);
    // One edited cell counts as a change, so Cancel must ask before it discards.
    Set_Row(*w, 0, 1, {"1"});
    // Enter with the jump option off is the grid's: it must not reach a default button.
    QTest::keyClick(w->sga, Qt::Key_Return);
    QVERIFY(w->isVisible());
    w->PC_Tables->setCurrentIndex(1);
    // The scripted answer is Yes, so the discard question lets the window close without writing.
    dialogs.Answers = {true};
    w->Btn_Cancel->click();
    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Last_Kind(), QString("question"));
    dialogs.Messages.clear();
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(p.Path(kind)));

    // The sizes change between showings, and the second showing must pick up the new bounds,
    // return to the first tab and drop the cell typed before.
    p.Set_Sizes("20", "10");
    Show(*w);
    QCOMPARE(w->NByte_IN, first_bound);
    QCOMPARE(w->NByte_OUT, second_bound);
    QCOMPARE(w->PC_Tables->currentIndex(), 0);
    QCOMPARE(w->sga->model()->index(0, 0).data().toString(), QString());
    QVERIFY(dialogs.Messages.isEmpty());
}

void Tst_Table_Editor::Closing_With_Changes_Asks_First_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("way");    // "Cancel", "Escape" or "close box"
    QTest::addColumn<QString>("change"); // "none", "typed", "typed back" (the loaded text again), "deleted"
    QTest::addColumn<bool>("answer");    // to the question, when it comes
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    for (int kind : {int(Server), int(Client), int(Pdo)}) {
        const char* name = kind == Server ? "server" : kind == Client ? "client" : "PDO";
        QTest::addRow("%s: unchanged, Escape", name) << kind << "Escape"
                                                     << "none" << false << false << true;
        QTest::addRow("%s: typed, Cancel, No", name) << kind << "Cancel"
                                                     << "typed" << false << true << false;
        QTest::addRow("%s: typed, Escape, Yes", name) << kind << "Escape"
                                                      << "typed" << true << true << true;
        QTest::addRow("%s: typed, close box, No", name) << kind << "close box"
                                                        << "typed" << false << true << false;
    }
    // File_With_Rows gave this row-2 cell the text "2", and typing "2" back over the "9" restores
    // it, so Has_Changes must compare with what was loaded instead of counting edits.
    QTest::newRow("typed back, close box") << int(Server) << "close box"
                                           << "typed back" << false << false << true;
    // Here the cell is typed back first, so the row deletion is the only change left.
    QTest::newRow("row deleted, Cancel, Yes") << int(Pdo) << "Cancel"
                                              << "deleted" << true << true << true;
}

void Tst_Table_Editor::Closing_With_Changes_Asks_First()
{
    QFETCH(int, kind);
    QFETCH(QString, way);
    QFETCH(QString, change);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    Project p;
    const QByteArray file = File_With_Rows(Schema_Of(kind), 2);
    p.Write(p.Path(kind), file);
    Scripted_Dialogs dialogs;
    auto w = Make_Editor(kind, p.State);
    // Neither making nor showing the window counts as a change, although showing loads the file.
    QVERIFY(!w->Has_Changes());
    Show(*w);
    QVERIFY(!w->Has_Changes());
    if (change != "none") {
        w->PC_Tables->setCurrentIndex(1);
        Type_Row(*w, 1, 2, {"9"});
    }
    if (change == "typed back")
        Type_Row(*w, 1, 2, {"2"});
    if (change == "deleted") {
        Type_Row(*w, 1, 2, {"2"});
        dialogs.Answers = {true};
        w->Btn_Delete_Row->click();
        dialogs.Messages.clear();
    }
    QCOMPARE(w->Has_Changes(), asked);
    // The answer is scripted before closing, since the question, if any, is asked during the close
    // call.
    dialogs.Answers = {answer};
    if (way == "Cancel")
        w->Btn_Cancel->click();
    else if (way == "Escape")
        QTest::keyClick(w->sgb, Qt::Key_Escape);
    else
        w->close();
    QCOMPARE(dialogs.Messages.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(dialogs.Last_Kind(), QString("question"));
        QCOMPARE(dialogs.Last_Text(), S(Schema_Of(kind).Texts.Discard_Question));
    }
    // Yes closes the window, No keeps it open, and with no changes it closes without asking.
    QCOMPARE(w->isVisible(), !closed);
    // Nothing is written either way; a window kept open keeps what was typed.
    QCOMPARE(Project::Read(p.Path(kind)), file);
    if (!closed)
        QCOMPARE(w->sgb->Model()->index(1, 0).data().toString(), QString("9"));
}

// The written size is where the window opens and the least it takes; enlarged, the grids
// take the room. The size is not kept from one showing to the next.
void Tst_Table_Editor::Opens_At_Its_Size_And_Grows()
{
    for (int kind : {int(Server), int(Client), int(Pdo)}) {
        Project p;
        Scripted_Dialogs dialogs;
        auto w = Make_Editor(kind, p.State);
        // The schema's client width and height are both the opening size and the minimum.
        const QSize written(Schema_Of(kind).Client_Width, Schema_Of(kind).Client_Height);
        Show(*w);
        QCOMPARE(w->size(), written);
        QCOMPARE(w->minimumSize(), written);
        // A maximum above the written width shows the window can be enlarged.
        QVERIFY(w->maximumSize().width() > written.width());
        const QSize grid = w->sga->size();
        w->resize(written + QSize(300, 200));
        // The layout settles after the resize, hence the retrying compare; all 300 by 200 extra
        // pixels must go to the grid.
        QTRY_COMPARE(w->sga->size(), grid + QSize(300, 200));
        w->Btn_Cancel->click();
        QVERIFY(!w->isVisible());
        // Shown again after Cancel, the window returns to its written size instead of keeping the
        // enlarged one.
        Show(*w);
        QCOMPARE(w->size(), written);
    }
}

void Tst_Table_Editor::Copy_Paste_Between_Tabs_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("other_tab"); // pasting on the other tab after a copy
    // An empty expected text means no message: the server keeps one copied-row flag for both tabs,
    // so pasting on the other tab works.
    QTest::newRow("SDO server: one flag") << int(Server) << QString();
    QTest::newRow("SDO client: a flag per tab") << int(Client) << S(Text_Id::Paste_Not_Copied);
    QTest::newRow("PDO: a flag per tab") << int(Pdo) << S(Text_Id::Paste_Not_Copied);
}

void Tst_Table_Editor::Copy_Paste_Between_Tabs()
{
    QFETCH(int, kind);
    QFETCH(QString, other_tab);
    Project p;
    Scripted_Dialogs dialogs;
    auto w = Make_Editor(kind, p.State);
    Show(*w);
    Set_Row(*w, 0, 1, {"a1", "a2"});
    Set_Row(*w, 1, 1, {"b1", "b2"});
    const Cell_Matrix& first = w->Tables[0];
    const Cell_Matrix& second = w->Tables[1];

    // Copy on the first tab, paste on the second.
    w->sga->Go_To(1, 1);
    w->Btn_Copy_Row->click();
    w->PC_Tables->setCurrentIndex(1);
    w->sgb->Go_To(2, 1);
    w->Btn_Paste_Row->click();
    QCOMPARE(dialogs.Last_Text(), other_tab);
    // Pasting writes "a1" into row 2 only when the paste is allowed; otherwise the cell stays
    // empty.
    QCOMPARE(Q(second.Cell(2, 1)), other_tab.isEmpty() ? QString("a1") : QString());

    // Copy on the second tab: pasting there works, and back on the first it follows the same rule.
    dialogs.Messages.clear();
    w->sgb->Go_To(1, 1);
    w->Btn_Copy_Row->click();
    w->sgb->Go_To(3, 1);
    w->Btn_Paste_Row->click();
    QVERIFY(dialogs.Messages.isEmpty());
    // The whole row is pasted, so the second column gets "b2" along with the first.
    QCOMPARE(Q(second.Cell(3, 2)), QString("b2"));
    w->PC_Tables->setCurrentIndex(0);
    w->sga->Go_To(2, 1);
    w->Btn_Paste_Row->click();
    QCOMPARE(dialogs.Last_Text(), other_tab);
    QCOMPARE(Q(first.Cell(2, 1)), other_tab.isEmpty() ? QString("b1") : QString());

    // A new showing starts with no row copied, whatever the clipboard holds.
    dialogs.Answers = {true}; // leave without saving
    // The window holds typed rows, so leaving asks the question; the scripted Yes lets it close
    // without saving.
    w->reject();
    QVERIFY(!w->isVisible());
    Show(*w);
    dialogs.Messages.clear();
    w->Btn_Paste_Row->click();
    QCOMPARE(dialogs.Last_Text(), S(Text_Id::Paste_Not_Copied));
}

void Tst_Table_Editor::Delete_Asks_Insert_Does_Not_data()
{
    Add_Kinds();
}

// On the second tab, which must leave the first alone.
void Tst_Table_Editor::Delete_Asks_Insert_Does_Not()
{
    QFETCH(int, kind);
    Project p;
    Scripted_Dialogs dialogs;
    auto w = Make_Editor(kind, p.State);
    Show(*w);
    // The last data row of the second tab, filled so the shifts at the bottom of the table are
    // visible.
    const int last = Schema_Of(kind).Tables[1].Data_Rows;
    for (int r = 1; r <= 3; ++r)
        Set_Row(*w, 1, r, {QString("r%1").arg(r)});
    Set_Row(*w, 1, last, {"last"});
    Set_Row(*w, 0, 2, {"other"});
    const Cell_Matrix& cells = w->Tables[1];
    w->PC_Tables->setCurrentIndex(1);
    w->sgb->Go_To(2, 1);

    dialogs.Answers = {false};
    w->Btn_Delete_Row->click();
    QCOMPARE(dialogs.Last_Kind(), QString("question"));
    // The question ends with the current row number, here "2".
    QCOMPARE(dialogs.Last_Text(), S(Schema_Of(kind).Texts.Delete_Question) + "2");
    QCOMPARE(Q(cells.Cell(2, 1)), QString("r2"));

    dialogs.Answers = {true};
    w->Btn_Delete_Row->click();
    // Yes removes row 2: rows below move up one, "last" moves to last - 1, and a blank row fills
    // the end.
    QCOMPARE(Q(cells.Cell(2, 1)), QString("r3"));
    QCOMPARE(Q(cells.Cell(last - 1, 1)), QString("last"));
    QCOMPARE(Q(cells.Cell(last, 1)), QString());

    dialogs.Messages.clear();
    w->sgb->Go_To(1, 1);
    // Insert at row 1 asks nothing; the rows move down one, so "last" is back at the last row.
    w->Btn_Insert_Row->click();
    QVERIFY(dialogs.Messages.isEmpty());
    QCOMPARE(Q(cells.Cell(1, 1)), QString());
    QCOMPARE(Q(cells.Cell(2, 1)), QString("r1"));
    QCOMPARE(Q(cells.Cell(last, 1)), QString("last"));
    QCOMPARE(Q(w->Tables[0].Cell(2, 1)), QString("other"));
    // The vertical header still numbers rows from 1 after the insert.
    QCOMPARE(w->sgb->model()->headerData(1, Qt::Vertical).toInt(), 2);
}

void Tst_Table_Editor::On_Change_Saved_As_Y_N_Or_Empty_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("row"); // a valid row of the second tab, the box left out
    QTest::addColumn<QString>("container");
    QTest::newRow("SDO client write") << int(Client) << QStringList{"1", "0x1000", "0", "1", "0", "", "0"}
                                      << "SDO_Write";
    QTest::newRow("PDO transmit") << int(Pdo) << QStringList{"0x181", "1", "0", "", "", "", "", "", "", "", "0"}
                                  << "Transmit_PDO";
}

void Tst_Table_Editor::On_Change_Saved_As_Y_N_Or_Empty()
{
    QFETCH(int, kind);
    QFETCH(QStringList, row);
    QFETCH(QString, container);
    Project p;
    Scripted_Dialogs dialogs;
    auto w = Make_Editor(kind, p.State);
    Show(*w);
    // Three rows, one for each box state; an empty entry is skipped by Type_Row, so the box is
    // never clicked and must be saved as "".
    const QStringList boxes = {"Y", "N", ""};
    for (int r = 0; r < boxes.size(); ++r) {
        QStringList cells = row;
        // resize pads the row with empty strings, so every check-box column is reached and set.
        cells.resize(Schema_Of(kind).Tables[1].Column_Count());
        for (int c = 0; c < cells.size(); ++c)
            if (Schema_Of(kind).Tables[1].Columns[static_cast<std::size_t>(c)].Check_Box)
                cells[c] = boxes[r];
        Type_Row(*w, 1, r + 1, cells);
    }
    w->Btn_OK->click();
    QVERIFY(dialogs.Messages.isEmpty());
    QCOMPARE(Attribute_Column(p.Path(kind), U(container).c_str(), "On_Change"), boxes);
}

void Tst_Table_Editor::Rows_Below_The_Blank_Key_Row_Ask_First_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("row"); // a valid row
    QTest::addColumn<bool>("answer");
    const QStringList server = {"0x2000", "0", "1", "0"};
    const QStringList client = {"1", "0x1000", "0", "1", "1", "0"};
    QTest::newRow("server write, No") << int(Server) << 1 << server << false;
    QTest::newRow("server write, Yes") << int(Server) << 1 << server << true;
    QTest::newRow("client read, Yes") << int(Client) << 0 << client << true;
    QTest::newRow("PDO receive, No") << int(Pdo) << 0 << QStringList{"0x181", "1", "0", "", "", "", "", "", "", "", "0"}
                                     << false;
}

void Tst_Table_Editor::Rows_Below_The_Blank_Key_Row_Ask_First()
{
    QFETCH(int, kind);
    QFETCH(int, tab);
    QFETCH(QStringList, row);
    QFETCH(bool, answer);
    Project p;
    Scripted_Dialogs dialogs;
    // The answer is scripted before OK, since the question comes from the OK click.
    dialogs.Answers = {answer};
    auto w = Make_Editor(kind, p.State);
    Show(*w);
    Set_Row(*w, tab, 1, row);
    // Row 2's key is blank; row 4 holds only a description, still data the user typed.
    QStringList below(Schema_Of(kind).Tables[static_cast<std::size_t>(tab)].Column_Count());
    below.last() = "kept?";
    Set_Row(*w, tab, 4, below);
    w->Btn_OK->click();
    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Last_Kind(), QString("question"));
    // The question names row 4, the row that holds data below the blank key.
    QCOMPARE(dialogs.Last_Text(), S(Schema_Of(kind).Texts.Rows_Below_Question) + "4");
    QCOMPARE(w->PC_Tables->currentIndex(), tab);
    QCOMPARE(w->isVisible(), !answer);
    // Yes saves and closes, No keeps the window open and writes nothing.
    QCOMPARE(QFile::exists(p.Path(kind)), answer);
    if (answer) {
        const char* container = Schema_Of(kind).Tables[static_cast<std::size_t>(tab)].Container;
        // Only row 1 is saved, with an empty Mnemonic; the rows from the blank key onward are
        // dropped.
        QCOMPARE(Attribute_Column(p.Path(kind), container, "Mnemonic"), QStringList{""});
    }
}

void Tst_Table_Editor::Too_Many_Rows_Warn_Once_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rows");
    // Each case loads more rows than the table holds, one case far beyond the limit, and all must
    // give a single warning.
    QTest::newRow("SDO server, 10000 rows") << int(Server) << 10000;
    QTest::newRow("SDO client, one too many") << int(Client) << 257;
    QTest::newRow("PDO, one too many") << int(Pdo) << 31;
}

void Tst_Table_Editor::Too_Many_Rows_Warn_Once()
{
    QFETCH(int, kind);
    QFETCH(int, rows);
    const Table_File_Schema& s = Schema_Of(kind);
    Project p;
    const QByteArray file = File_With_Rows(s, rows);
    p.Write(p.Path(kind), file);
    Scripted_Dialogs dialogs;
    auto w = Make_Editor(kind, p.State);
    Show(*w);
    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Last_Kind(), QString("warning"));
    QCOMPARE(dialogs.Last_Text(), S(s.Texts.Too_Many_Rows_Warning));
    // Both tables fill up to Data_Rows, and the last kept row's key equals its number, so the
    // first rows are kept and the extra ones dropped.
    for (int t = 0; t < 2; ++t) {
        const Table_Schema& table = s.Tables[static_cast<std::size_t>(t)];
        const QString key = Q(w->Tables[static_cast<std::size_t>(t)].Cell(table.Data_Rows, table.Key_Column));
        QCOMPARE(key, QString::number(table.Data_Rows));
    }
    // Loading an oversized file leaves it untouched on disk.
    QCOMPARE(Project::Read(p.Path(kind)), file);
}

void Tst_Table_Editor::Bad_File_Named_And_Left_Alone_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("tab"); // a cell loaded all the same, or "" when nothing could be
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cell");
    QTest::newRow("not well-formed") << int(Server) << "SDO_Server_unclosed.xml" << 0 << 1 << "";
    QTest::newRow("a row that is a comment") << int(Client) << "SDO_Client_odd_rows.xml" << 0 << 1 << "3";
    QTest::newRow("no receive container") << int(Pdo) << "PDO_no_receive.xml" << 1 << 1 << "0x201";
}

void Tst_Table_Editor::Bad_File_Named_And_Left_Alone()
{
    QFETCH(int, kind);
    QFETCH(QString, fixture);
    QFETCH(int, tab);
    QFETCH(int, row);
    QFETCH(QString, cell);
    Project p;
    QFile source(QString(ZVZ_FIXTURES) + "/editors/" + fixture);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    p.Write(p.Path(kind), bytes);
    Scripted_Dialogs dialogs;
    auto w = Make_Editor(kind, p.State);
    Show(*w);
    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Last_Kind(), QString("error"));
    // The error must name the file's full path; on failure the message itself is printed.
    QVERIFY2(dialogs.Last_Text().contains(p.Path(kind)), qPrintable(dialogs.Last_Text()));
    QVERIFY(w->isVisible());
    // Whatever loaded before the problem stays in the grid, and an unreadable file leaves the cell
    // empty.
    QCOMPARE(Q(w->Tables[static_cast<std::size_t>(tab)].Cell(row, 1)), cell);
    w->Btn_Cancel->click();
    // Cancel after a bad load leaves the file byte for byte as it was.
    QCOMPARE(Project::Read(p.Path(kind)), bytes);
}

void Tst_Table_Editor::Write_Failure_Keeps_The_Window_Open()
{
    Project p;
    Scripted_Dialogs dialogs;
    TFSet_SDO_Server_Access w(p.State);
    Show(w);
    Set_Row(w, 0, 1, {"0x2000", "0", "1", "0"});
    // The hook makes the atomic write fail, and it is reset before any check, so a failing check
    // cannot leave it in place for later tests.
    Set_Atomic_Write_Fault_Hook([](const std::string&) { return false; });
    w.Btn_OK->click();
    Set_Atomic_Write_Fault_Hook(nullptr);
    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Last_Kind(), QString("error"));
    QVERIFY2(dialogs.Last_Text().contains(p.Path(Server)), qPrintable(dialogs.Last_Text()));
    QVERIFY(w.isVisible());
    // The failed write leaves no file behind, and the window stays open to let the user retry.
    QVERIFY(!QFile::exists(p.Path(Server)));
}

// Shown on a full file (500 + 500 rows), the window must paint at once.
void Tst_Table_Editor::Full_Server_File_Paints_Quickly()
{
    Project p;
    Table_Pair full = Make_Tables(SDO_Server_Schema());
    for (Cell_Matrix& table : full)
        for (int r = 1; r <= table.Data_Rows(); ++r)
            for (int c = 1; c <= table.Data_Columns(); ++c)
                table.Cell(r, c) = c == 8 ? "Mnemonic of row " + std::to_string(r) : std::to_string(r % 455);
    QVERIFY(Save_Table_File(SDO_Server_Schema(), U(p.Path(Server)), full).Ok);
    Scripted_Dialogs dialogs;
    TFSet_SDO_Server_Access w(p.State);

    // The filter only records that a paint event arrived; returning false lets the grid paint as
    // usual.
    struct Paint_Spy : QObject {
        bool Painted = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            Painted = Painted || e->type() == QEvent::Paint;
            return false;
        }
    } spy;
    w.sga->viewport()->installEventFilter(&spy);
    QElapsedTimer timer;
    timer.start();
    w.show();
    // Events are pumped for at most 5 seconds, so a grid that never paints fails instead of
    // hanging.
    while (!spy.Painted && timer.elapsed() < 5000)
        QCoreApplication::processEvents();
    const qint64 elapsed = timer.elapsed();
    qInfo("show to first paint of the grid on a full SDO server file: %lld ms", elapsed);
    QVERIFY(spy.Painted);
    QVERIFY(dialogs.Messages.isEmpty());
    // The last row of the second table must be loaded in full, not cut short to paint sooner.
    QCOMPARE(Q(w.Tables[1].Cell(500, 8)), QString("Mnemonic of row 500"));
    // Far above the 50 ms aimed at, so that a loaded machine does not fail it: this only
    // catches a grid that has become slow by design.
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
}

void Tst_Table_Editor::Steps_3_To_5_Show_Their_Editors_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    // The caption column holds a string-table id, which the test overwrites below to find the
    // title.
    QTest::addColumn<int>("caption");
    QTest::newRow("step 3") << "Btn_SDO_Server_CANopen"
                            << "TFSet_SDO_Server_Access" << 700;
    QTest::newRow("step 4") << "Btn_SDO_Client_CANopen"
                            << "TFSet_SDO_Client_Access" << 800;
    QTest::newRow("step 5") << "Btn_PDO_CANopen"
                            << "TFSet_PDO_Access" << 900;
}

// The main window shows each editor modally, and a language change reaches it.
void Tst_Table_Editor::Steps_3_To_5_Show_Their_Editors()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(int, caption);
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare main(exe.path());
    // The project folder lies under PROJECTS in the temporary folder that the main window takes as
    // its own.
    QVERIFY(QDir(exe.path()).mkpath("PROJECTS/Plant"));
    main.State.Project_Dir = U(exe.filePath("PROJECTS/Plant"));
    Set_Files(main.State);

    QString shown;
    QString title;
    // With_Modal runs the click and hands the modal window, or null, to the second lambda, which
    // records it and cancels so the modal call can return.
    auto open_and_cancel = [&] {
        With_Modal([&] { main.findChild<QPushButton*>(button)->click(); },
                   [&](QWidget* modal) {
                       shown = modal ? modal->objectName() : QString();
                       title = modal ? modal->windowTitle() : QString();
                       if (auto* editor = qobject_cast<Table_Editor*>(modal))
                           editor->Btn_Cancel->click();
                   });
    };
    // The editor is made when first opened, with the texts of that moment.
    Strings().Set(caption, "First");
    open_and_cancel();
    QCOMPARE(shown, window);
    QCOMPARE(title, QString("First"));
    // Once made, it follows a language change.
    Strings().Set(caption, "Renamed");
    main.Change_Language();
    // The default strings come back before reopening, and the title still reads "Renamed", so the
    // editor took its texts at Change_Language and not when shown again.
    Strings().Fill_Default_Strings();
    open_and_cancel();
    QCOMPARE(shown, window);
    QCOMPARE(title, QString("Renamed"));
    QVERIFY(dialogs.Messages.isEmpty());
}

// QTEST_MAIN provides main() with an application object for the widgets, and the moc include
// compiles this file's Q_OBJECT class.
QTEST_MAIN(Tst_Table_Editor)
#include "tst_table_editor.moc"
