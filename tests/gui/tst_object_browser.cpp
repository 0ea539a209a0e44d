// The object browser opened from the SDO client and PDO editors: a pick fills the current
// row, refused picks leave it as it was, the filter, and the file remembered per project.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include "core/common/file_io.h"
#include "core/common/file_names.h"
#include "core/objdict/object_pick.h"
#include "gui/common/qt_text.h"
#include "gui/editors/object_browser.h"
#include "gui/editors/table_editor.h"
#include "gui/tables/grid_view.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;
using zvz::test::With_Modal;

namespace {

QString Fixture(const char* name)
{
    // ZVZ_FIXTURES is a macro path, and the fixtures are taken from its objdict subfolder.
    return QString(ZVZ_FIXTURES) + "/objdict/" + name;
}

// A throwaway project: its folder is a fresh temporary directory, and Set_Files derives the
// project's file paths from Project_Dir, so it runs after Project_Dir is set.
struct Project {
    Project()
    {
        State.Project_Dir = U(Dir.path());
        Set_Files(State);
    }
    // The QTemporaryDir removes the project folder when the Project is destroyed.
    QTemporaryDir Dir;
    App_State State;
};

// Opens the browser from the editor at a row of a tab, and runs `inside` on it; `inside` must
// close it.
void Pick(Table_Editor& w, int tab, int row, const std::function<void(Object_Browser*)>& inside)
{
    // Switching the tab and then moving the current cell to the row's column 1 decides which row
    // the pick fills.
    w.PC_Tables->setCurrentIndex(tab);
    (tab == 0 ? w.sga : w.sgb)->Go_To(row, 1);
    With_Modal([&] { w.Btn_Pick->click(); },
               [&](QWidget* modal) {
                   auto* browser = qobject_cast<Object_Browser*>(modal);
                   QVERIFY(browser);
                   inside(browser);
                   // If inside left the browser open, it is rejected so the modal wait ends.
                   if (browser->isVisible())
                       browser->reject();
               });
}

// Chooses the item whose index column reads `item` (a double click, as a user would).
void Choose(Object_Browser* b, const QString& item)
{
    // Find_Item looks the item up by its index-column text, e.g. "0x1018 sub 1"; a missing item
    // fails with that text.
    QTreeWidgetItem* it = b->Find_Item(item);
    QVERIFY2(it, qPrintable(item));
    b->TV_Objects->setCurrentItem(it);
    b->Btn_Choose->click();
}

// The SDO client editor (kind 0) or the PDO editor (kind 1), shown; nullptr if it never shows.
std::unique_ptr<Table_Editor> Shown_Editor(int kind, App_State& state)
{
    // Kind 0 builds the SDO client editor, any other kind the PDO editor.
    std::unique_ptr<Table_Editor> w;
    if (kind == 0)
        w = std::make_unique<TFSet_SDO_Client_Access>(state);
    else
        w = std::make_unique<TFSet_PDO_Access>(state);
    w->show();
    // The editor is returned only once it is exposed, so callers that QVERIFY the result never
    // work on a window that did not appear.
    return QTest::qWaitForWindowExposed(w.get()) ? std::move(w) : nullptr;
}

QString Row_Text(Table_Editor& w, int tab, int row)
{
    const Table_Schema& t = w.Schema.Tables[static_cast<std::size_t>(tab)];
    QStringList cells;
    // Cells are counted from 1 to Column_Count, and the row is joined with '|', so an empty cell
    // leaves two bars side by side.
    for (int c = 1; c <= t.Column_Count(); ++c)
        cells << Q(w.Tables[static_cast<std::size_t>(tab)].Cell(row, c));
    return cells.join('|');
}

} // namespace

class Tst_Object_Browser : public QObject {
    Q_OBJECT
private slots:
    void only_pick_editors_have_the_button()
    {
        Project p;
        TFSet_SDO_Server_Access server(p.State);
        TFSet_SDO_Client_Access client(p.State);
        TFSet_PDO_Access pdo(p.State);
        // The SDO server editor has no pick button at all: its Btn_Pick is null.
        QVERIFY(!server.Btn_Pick);
        QVERIFY(client.Btn_Pick);
        QVERIFY(pdo.Btn_Pick);
        QCOMPARE(client.Btn_Pick->text(), S(Text_Id::Pick_Button));
    }

    void pick_fills_the_row_data()
    {
        QTest::addColumn<int>("kind"); // 0 SDO client, 1 PDO
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("row"); // the whole row afterwards; Poll Time / time was "100"
        // Among the SDO rows, the one from device.eds leaves the first column empty while those
        // from device.dcf start with 5; every row keeps the 100 set in the time column before the
        // pick.
        QTest::newRow("read from eds") << 0 << 0 << "device.eds"
                                       << "0x1018 sub 1"
                                       << "|0x1018|1|4|100|||||Vendor-ID";
        QTest::newRow("read from dcf gives node") << 0 << 0 << "device.dcf"
                                                  << "0x1001"
                                                  << "5|0x1001|0|1|100|||||Error register";
        QTest::newRow("write compact sub") << 0 << 1 << "device.dcf"
                                           << "0x2000 sub 2"
                                           << "5|0x2000|2|2|100||||||Valve 2 setpoint";
        QTest::newRow("write write-only var") << 0 << 1 << "device.dcf"
                                              << "0x2100"
                                              << "5|0x2100|0|2|100||||||Command word";
        QTest::newRow("receive from device tpdo") << 1 << 0 << "device.dcf"
                                                  << "0x1800"
                                                  << "0x185|4|||||||||100|";
        QTest::newRow("transmit from device rpdo") << 1 << 1 << "device.dcf"
                                                   << "0x1400"
                                                   << "0x205|3|||||||||100||";
    }
    void pick_fills_the_row()
    {
        QFETCH(int, kind);
        QFETCH(int, tab);
        QFETCH(QString, file);
        QFETCH(QString, item);
        QFETCH(QString, row);
        Project p;
        Scripted_Dialogs dialogs;
        const std::unique_ptr<Table_Editor> w = Shown_Editor(kind, p.State);
        QVERIFY(w);
        const Table_Schema& t = w->Schema.Tables[static_cast<std::size_t>(tab)];
        // The seeded time column depends on editor and tab: Poll_Time for the SDO client, TimeOut
        // on PDO tab 0, Send_Time on PDO tab 1.
        const int time_column = t.Attribute_Column(kind == 0 ? "Poll_Time" : tab == 0 ? "TimeOut" : "Send_Time");
        // Row 3 gets 100 before the pick, so the expected row shows the pick leaves that cell
        // alone.
        w->Tables[static_cast<std::size_t>(tab)].Cell(3, time_column) = "100";
        // Row 2 is kept to show the pick changed only the current row.
        const QString row_2_before = Row_Text(*w, tab, 2);

        // The browser's Open button takes its file from Open_Names.
        dialogs.Open_Names << Fixture(qPrintable(file));
        Pick(*w, tab, 3, [&](Object_Browser* b) {
            b->Btn_Open->click();
            Choose(b, item);
        });
        QCOMPARE(dialogs.Messages.size(), 0);
        QCOMPARE(Row_Text(*w, tab, 3), row);
        QCOMPARE(Row_Text(*w, tab, 2), row_2_before);
        // The grid shows what the row holds.
        QTableView* grid = tab == 0 ? w->sga : w->sgb;
        // The grid's model counts from 0 while Cell counts from 1, so row 3 is model row 2 and the
        // column is one less; it must show the Index for SDO rows, section 1 of the expected text,
        // or the COB-ID for PDO rows, section 0.
        QCOMPARE(grid->model()->index(2, t.Attribute_Column(kind == 0 ? "Index" : "COB-ID") - 1).data().toString(),
                 row.section('|', kind == 0 ? 1 : 0, kind == 0 ? 1 : 0));
    }

    // The browser opens centred over its editor at every showing, wherever the editor was moved. Run
    // under a window manager (QT_QPA_PLATFORM=xcb with DISPLAY set), this also shows the title bar's
    // height that the browser used to be off at its later showings.
    void opens_centred_over_the_editor_each_time()
    {
        Project p;
        Scripted_Dialogs dialogs;
        const std::unique_ptr<Table_Editor> w = Shown_Editor(0, p.State);
        QVERIFY(w);
        // Places where the browser, larger than the editor is tall, still fits on the screen.
        const QPoint places[] = {{0, 150}, {1, 230}, {0, 190}};
        for (const QPoint& place : places) {
            w->move(place);
            // QTRY_COMPARE waits until the move has taken effect, which under a window manager may
            // come later.
            QTRY_COMPARE(w->pos(), place);
            Pick(*w, 0, 1, [&](Object_Browser* b) {
                QVERIFY(QTest::qWaitForWindowExposed(b));
                // Centres are compared within one pixel, allowing for rounding.
                const QPoint off = b->geometry().center() - w->geometry().center();
                QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
                         qPrintable(QString("%1, %2 off centre").arg(off.x()).arg(off.y())));
            });
        }
    }

    void refused_picks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("item");
        // Text_Id is a column type, so each row carries the expected reason and the suffix
        // appended to it, such as 8 for the eight-byte object or 9 for the long mapping.
        QTest::addColumn<Text_Id>("reason");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("read write-only") << 0 << 0 << "device.eds"
                                         << "0x2100" << Text_Id::Pick_Read_Write_Only << "0x2100 sub 0";
        QTest::newRow("write read-only") << 0 << 1 << "device.eds"
                                         << "0x1000" << Text_Id::Pick_Write_Read_Only << "0x1000 sub 0";
        QTest::newRow("write string") << 0 << 1 << "device.eds"
                                      << "0x1008" << Text_Id::Pick_Size_Variable << "";
        QTest::newRow("eight bytes") << 0 << 0 << "device.eds"
                                     << "0x2200" << Text_Id::Pick_Size_Not_1_2_4 << "8";
        QTest::newRow("domain") << 0 << 1 << "device.eds"
                                << "0x2001" << Text_Id::Pick_Size_Variable << "";
        QTest::newRow("record head") << 0 << 0 << "device.eds"
                                     << "0x1018" << Text_Id::Pick_Choose_Sub_Object << "";
        QTest::newRow("mapping over 8 bytes") << 1 << 0 << "device.dcf"
                                              << "0x1801" << Text_Id::Pick_Mapping_Too_Long << "9";
        QTest::newRow("cob-id needs node id") << 1 << 0 << "device.eds"
                                              << "0x1800" << Text_Id::Pick_COB_ID_Needs_Node_ID << "0x1800 sub 1";
    }
    void refused_picks()
    {
        QFETCH(int, kind);
        QFETCH(int, tab);
        QFETCH(QString, file);
        QFETCH(QString, item);
        QFETCH(Text_Id, reason);
        QFETCH(QString, suffix);
        Project p;
        Scripted_Dialogs dialogs;
        const std::unique_ptr<Table_Editor> w = Shown_Editor(kind, p.State);
        QVERIFY(w);
        const QString before = Row_Text(*w, tab, 1);

        dialogs.Open_Names << Fixture(qPrintable(file));
        bool stayed_open = false;
        QString shown_reason;
        // Row 1 is the target; the browser stays open after a refusal, so its state is read inside
        // before Pick rejects it.
        Pick(*w, tab, 1, [&](Object_Browser* b) {
            b->Btn_Open->click();
            Choose(b, item);
            stayed_open = b->isVisible();
            shown_reason = b->L_Reason->text();
        });
        QVERIFY(stayed_open);
        QCOMPARE(dialogs.Messages.size(), 1);
        QCOMPARE(dialogs.Last_Kind(), QString("error"));
        // The same text, reason plus suffix, goes both to the error box and to the browser's
        // reason label.
        QCOMPARE(dialogs.Last_Text(), S(reason) + suffix);
        QCOMPARE(shown_reason, S(reason) + suffix);
        // A refusal leaves row 1 as it was.
        QCOMPARE(Row_Text(*w, tab, 1), before);
    }

    void filter_matches_index_or_name()
    {
        Project p;
        Scripted_Dialogs dialogs;
        TFSet_SDO_Client_Access w(p.State);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        dialogs.Open_Names << Fixture("device.eds");
        QStringList by_name, by_index;
        // An item counts as shown when neither it nor its parent is hidden, so sub-objects under a
        // hidden head are left out.
        auto visible = [](Object_Browser* b) {
            QStringList shown;
            for (QTreeWidgetItemIterator it(b->TV_Objects); *it; ++it)
                if (!(*it)->isHidden() && (!(*it)->parent() || !(*it)->parent()->isHidden()))
                    shown << (*it)->text(0);
            return shown;
        };
        Pick(w, 0, 2, [&](Object_Browser* b) {
            b->Btn_Open->click();
            // "0x20" matches by index: the 0x2000 head, its five sub-objects and 0x2001.
            QTest::keyClicks(b->E_Filter, "0x20");
            by_index = visible(b);
            b->E_Filter->clear();
            // "VENDOR" in capitals matches the name Vendor-ID, so name matching ignores case; the
            // head 0x1018 is shown with its matching sub 1.
            QTest::keyClicks(b->E_Filter, "VENDOR");
            by_name = visible(b);
            // The current item follows the filter: Choose takes the one match.
            b->Btn_Choose->click();
        });
        QCOMPARE(by_index, QStringList({"0x2000", "0x2000 sub 0", "0x2000 sub 1", "0x2000 sub 2", "0x2000 sub 3",
                                        "0x2000 sub 4", "0x2001"}));
        QCOMPARE(by_name, QStringList({"0x1018", "0x1018 sub 1"}));
        // Row 2 was not seeded, so unlike the picks above no 100 appears in it.
        QCOMPARE(Row_Text(w, 0, 2), QString("|0x1018|1|4||||||Vendor-ID"));
        QVERIFY(dialogs.Messages.isEmpty());
    }

    void file_is_remembered_per_project()
    {
        Project p;
        Scripted_Dialogs dialogs;
        {
            TFSet_SDO_Client_Access w(p.State);
            dialogs.Open_Names << Fixture("device.dcf");
            Pick(w, 0, 1, [&](Object_Browser* b) { b->Btn_Open->click(); });
        }
        // Opening a file records it under Device_EDS_File_Name in the project folder.
        QVERIFY(File_Exists(Path_Join(p.State.Project_Dir, Device_EDS_File_Name)));
        // A new showing in another window opens it without a chooser.
        TFSet_PDO_Access pdo(p.State);
        QString file_label;
        int pdos = 0;
        Pick(pdo, 0, 1, [&](Object_Browser* b) {
            file_label = b->L_File->text();
            pdos = b->TV_Objects->topLevelItemCount();
        });
        QVERIFY2(file_label.startsWith(Fixture("device.dcf")), qPrintable(file_label));
        // The label ends with the node-id caption and 5, the node read from the .dcf, and the PDO
        // view lists two top-level items.
        QVERIFY(file_label.endsWith(S(Text_Id::Browser_Node_ID_Label) + "5"));
        QCOMPARE(pdos, 2);
        QVERIFY(dialogs.Messages.isEmpty());

        // Another project remembers nothing.
        Project other;
        // A second project has its own folder, so nothing is remembered and the tree is empty.
        TFSet_SDO_Client_Access w(other.State);
        Pick(w, 0, 1, [&](Object_Browser* b) {
            file_label = b->L_File->text();
            pdos = b->TV_Objects->topLevelItemCount();
        });
        QCOMPARE(file_label, S(Text_Id::Browser_No_File));
        QCOMPARE(pdos, 0);
    }

    void bad_file_names_line_and_keeps_the_tree()
    {
        Project p;
        Scripted_Dialogs dialogs;
        TFSet_SDO_Client_Access w(p.State);
        // Two answers are scripted: the first Open loads device.eds, the second tries
        // bad_line.eds.
        dialogs.Open_Names << Fixture("device.eds") << Fixture("bad_line.eds");
        int before = 0, after = 0;
        Pick(w, 0, 1, [&](Object_Browser* b) {
            b->Btn_Open->click();
            before = b->TV_Objects->topLevelItemCount();
            b->Btn_Open->click();
            after = b->TV_Objects->topLevelItemCount();
        });
        QVERIFY(before > 0);
        // The failed load leaves the tree loaded before it unchanged.
        QCOMPARE(after, before);
        QCOMPARE(dialogs.Messages.size(), 1);
        QVERIFY2(dialogs.Last_Text().contains("bad_line.eds, line 6: "), qPrintable(dialogs.Last_Text()));
        // The bad file is not remembered.
        QVERIFY(!Project_Text(p).contains("bad_line"));
    }

private:
    static QString Project_Text(const Project& p)
    {
        std::string text;
        // Reads the remembered-file record so the test can search its text; the result of
        // Read_File is not checked.
        Read_File(Path_Join(p.State.Project_Dir, Device_EDS_File_Name), text);
        return Q(text);
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs each private slot.
QTEST_MAIN(Tst_Object_Browser)
#include "tst_object_browser.moc"
