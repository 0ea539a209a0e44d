// The whole-project check window: its findings list, the DeviceNet map and the question of
// step 7, driven for real offscreen over a project with planted faults.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/app/projects.h"
#include "gui/app/main_window.h"
#include "gui/check/devicenet_map_view.h"
#include "gui/check/findings_view.h"
#include "gui/check/project_check_window.h"
#include "gui/common/qt_text.h"
#include "gui/editors/table_editor.h"
#include "gui/tables/grid_view.h"
#include "gui/update/boot_window.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;
using zvz::test::With_Modal;

namespace {

// A program folder whose open project holds the files of the check fixture: DN_NB_IN and
// DN_NB_OUT of 16 bytes; byte 3 of DN_NB_OUT filled by an SDO server write and an SDO client
// read; a client write row outside the area; a transmit COB-ID twice.
struct Project {
    QTemporaryDir Exe;
    Scripted_Dialogs Dialogs;
    std::unique_ptr<TFZivizazidaeFirmWare> Main;

    Project()
    {
        Main = std::make_unique<TFZivizazidaeFirmWare>(Exe.path());
        Create_Project(Main->State, "Line1");
        const QDir fixture(QString(ZVZ_FIXTURES) + "/check/conflicts");
        for (const QString& name : fixture.entryList(QDir::Files))
            QFile::copy(fixture.filePath(name), QDir(Q(Main->State.Project_Dir)).filePath(name));
        Main->Set_Lang(); // the conf lines and the buttons follow the open project
    }
    TFProject_Check& Check() { return *Main->FProject_Check; }
};

QTreeWidgetItem* Item_Of(Findings_View* list, const char* code)
{
    for (std::size_t i = 0; i < list->Findings().size(); ++i)
        if (list->Findings()[i].Code == code)
            return list->topLevelItem(static_cast<int>(i));
    return nullptr;
}

// As a mouse does it: press and release, then the second press (the double click) and its
// release. The view takes the double click only on the item its press chose.
void Double_Click(QTreeWidget* list, const QPoint& at)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    if (list->isVisible())
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class Tst_Project_Check : public QObject {
    Q_OBJECT

private slots:
    void Buttons_Follow_The_Open_Project();
    void Double_Click_Selects_The_Cell_data();
    void Double_Click_Selects_The_Cell();
    void A_Saved_Editor_Refreshes_The_Findings();
    void Red_Cells_Are_The_Conflicting_Bytes();
    void Hover_Lists_The_Rows_As_Plain_Text_And_A_Click_Opens_The_Row();
    void Step_7_Asks_Before_Compiling_A_Project_With_Errors();
};

void Tst_Project_Check::Buttons_Follow_The_Open_Project()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    QVERIFY(!w.Btn_Check->isEnabled());
    QVERIFY(!w.Btn_Map->isEnabled());
    QCOMPARE(w.Btn_Check->text(), QString("Check Project"));
    QCOMPARE(w.Btn_Map->text(), QString("DeviceNet Map"));
    Create_Project(w.State, "Line1");
    w.Set_Lang();
    QVERIFY(w.Btn_Check->isEnabled());
    With_Modal([&] { w.Btn_Map->click(); },
               [&](QWidget* modal) {
                   QCOMPARE(modal, static_cast<QWidget*>(w.FProject_Check.get()));
                   QCOMPARE(w.FProject_Check->Tabs->currentIndex(), int(TFProject_Check::Map_Tab));
                   // An empty project: nothing found, the whole map plain.
                   QCOMPARE(w.FProject_Check->L_Summary->text(), QString("No findings: the project has no faults"));
                   QCOMPARE(w.FProject_Check->Map->Areas()[1].Size, 455);
                   w.FProject_Check->accept();
               });
}

void Tst_Project_Check::Double_Click_Selects_The_Cell_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // The overlap points at its second use: the client read row's Address_B1.
    QTest::newRow("overlap") << "overlap"
                             << "TFSet_SDO_Client_Access" << 0 << 1 << 6;
    QTest::newRow("row") << "row"
                         << "TFSet_SDO_Client_Access" << 1 << 1 << 7;
    QTest::newRow("cob-id") << "cob-id"
                            << "TFSet_PDO_Access" << 1 << 2 << 1;
    QTest::newRow("sub0") << "sub0"
                          << "TFSet_SDO_Server_Access" << 0 << 1 << 3;
    QTest::newRow("duplicate") << "duplicate"
                               << "TFSet_SDO_Server_Access" << 1 << 2 << 2;
}

void Tst_Project_Check::Double_Click_Selects_The_Cell()
{
    QFETCH(QString, code);
    QFETCH(QString, editor);
    QFETCH(int, tab);
    QFETCH(int, row);
    QFETCH(int, column);
    Project p;
    bool opened = false;
    With_Modal([&] { p.Main->Btn_Check->click(); },
               [&](QWidget*) {
                   Findings_View* list = p.Check().List;
                   QTreeWidgetItem* item = Item_Of(list, code.toUtf8().constData());
                   QVERIFY(item);
                   const QPoint at = list->visualItemRect(item).center();
                   With_Modal([&] { Double_Click(list, at); },
                              [&](QWidget* modal) {
                                  auto* e = qobject_cast<Table_Editor*>(modal);
                                  QVERIFY(e);
                                  opened = true;
                                  QCOMPARE(e->objectName(), editor);
                                  QCOMPARE(e->PC_Tables->currentIndex(), tab);
                                  Grid_View* grid = tab == 0 ? e->sga : e->sgb;
                                  QCOMPARE(grid->Current_Row(), row);
                                  QCOMPARE(grid->Current_Column(), column);
                                  QVERIFY(grid->selectionModel()->isSelected(grid->currentIndex()));
                                  e->reject();
                              });
                   p.Check().accept();
               });
    QVERIFY(opened);
}

void Tst_Project_Check::A_Saved_Editor_Refreshes_The_Findings()
{
    Project p;
    With_Modal([&] { p.Main->Btn_Check->click(); },
               [&](QWidget*) {
                   const int before = static_cast<int>(p.Check().List->Findings().size());
                   QCOMPARE(p.Check().L_Summary->text(), QString("Errors: 3   Warnings: 2"));
                   Findings_View* list = p.Check().List;
                   const QPoint at = list->visualItemRect(Item_Of(list, "row")).center();
                   // The client write row's byte 16 lies outside the 16-byte area: 15 mends it.
                   With_Modal([&] { Double_Click(list, at); },
                              [&](QWidget* modal) {
                                  auto* e = qobject_cast<Table_Editor*>(modal);
                                  QVERIFY(e);
                                  e->Tables[1].Cell(1, 7) = "15";
                                  e->Btn_OK->click();
                              });
                   QCOMPARE(static_cast<int>(p.Check().List->Findings().size()), before - 1);
                   QVERIFY(!Item_Of(list, "row"));
                   QCOMPARE(p.Check().L_Summary->text(), QString("Errors: 2   Warnings: 2"));
                   p.Check().accept();
               });
}

void Tst_Project_Check::Red_Cells_Are_The_Conflicting_Bytes()
{
    Project p;
    p.Check().Start_On(TFProject_Check::Map_Tab);
    p.Check().show();
    DeviceNet_Map_View* map = p.Check().Map;
    QVERIFY(QTest::qWaitForWindowExposed(&p.Check()));
    const QImage image = map->grab().toImage();
    const QColor red(224, 64, 64);
    int red_cells = 0;
    for (int area = 0; area < 2; ++area) {
        QCOMPARE(map->Areas()[static_cast<std::size_t>(area)].Size, 16);
        for (int byte = 0; byte < 16; ++byte) {
            // A pixel of the fill, away from the number and the border.
            const QColor fill = image.pixelColor(map->Cell_Rect(area, byte).topLeft() + QPoint(2, 2));
            const bool conflict = area == 1 && byte == 3;
            QVERIFY2((fill == red) == conflict, qPrintable(QString("area %1 byte %2").arg(area).arg(byte)));
            red_cells += fill == red;
        }
    }
    QCOMPARE(red_cells, 1);
    // Plain: an unused byte is painted in the base colour.
    QCOMPARE(image.pixelColor(map->Cell_Rect(1, 10).topLeft() + QPoint(2, 2)), map->palette().color(QPalette::Base));
    p.Check().accept();
}

void Tst_Project_Check::Hover_Lists_The_Rows_As_Plain_Text_And_A_Click_Opens_The_Row()
{
    Project p;
    p.Check().Start_On(TFProject_Check::Map_Tab);
    p.Check().show();
    DeviceNet_Map_View* map = p.Check().Map;
    QVERIFY(QTest::qWaitForWindowExposed(&p.Check()));
    // Byte 1 of DN_NB_IN: taken by an SDO server read and the second transmit PDO, whose
    // mnemonic looks like markup.
    QTest::mouseMove(map, map->Cell_Rect(0, 5).center());
    QTest::mouseMove(map, map->Cell_Rect(0, 1).center());
    QTRY_COMPARE(p.Check().L_Map_Hint->text(),
                 QString("Byte 1 of DN_NB_IN\n[SDO in Read] row 1: Count\n[Transmit PDO] row 2: Outputs <b>2</b>"));
    QCOMPARE(p.Check().L_Map_Hint->textFormat(), Qt::PlainText);

    bool opened = false;
    // A click opens the first row that takes the byte, on its address cell.
    With_Modal([&] { QTest::mouseClick(map, Qt::LeftButton, {}, map->Cell_Rect(0, 1).center()); },
               [&](QWidget* modal) {
                   auto* e = qobject_cast<Table_Editor*>(modal);
                   QVERIFY(e);
                   opened = true;
                   QCOMPARE(e->objectName(), QString("TFSet_SDO_Server_Access"));
                   QCOMPARE(e->PC_Tables->currentIndex(), 0);
                   QCOMPARE(e->sga->Current_Row(), 1);
                   QCOMPARE(e->sga->Current_Column(), 5);
                   e->reject();
               });
    QVERIFY(opened);
    p.Check().accept();
}

void Tst_Project_Check::Step_7_Asks_Before_Compiling_A_Project_With_Errors()
{
    Project p;
    const QDir dir(Q(p.Main->State.Project_Dir));
    const QString bank = dir.filePath("bin/bank.bin");
    // A row the editor refuses stops step 7 with the editor's message, before any question.
    p.Main->Btn_CreateBin->click();
    QCOMPARE(p.Dialogs.Messages.size(), 1);
    QCOMPARE(p.Dialogs.Last_Kind(), QString("error"));
    QVERIFY(p.Dialogs.Last_Text().startsWith("Error row 1!! [SDO Write] Address Byte1 must be between 0 and 15"));
    QVERIFY(!QFile::exists(bank));

    // Faults between rows pass every editor: the question comes before anything is written.
    QFile client(dir.filePath("SDO_Client_CANopen.xml"));
    QVERIFY(client.open(QIODevice::ReadOnly));
    const QByteArray text = client.readAll().replace("Address_B1=\"16\"", "Address_B1=\"15\"");
    client.close();
    QVERIFY(client.open(QIODevice::WriteOnly | QIODevice::Truncate));
    client.write(text);
    client.close();
    p.Dialogs.Messages.clear();
    p.Main->Btn_CreateBin->click();
    QCOMPARE(p.Dialogs.Messages.size(), 1);
    QCOMPARE(p.Dialogs.Last_Kind(), QString("question"));
    QCOMPARE(p.Dialogs.Last_Text(), QString("2 errors in the whole-project check, first: [Transmit PDO] row 2: COB-ID "
                                            "0x181 is also used by [Transmit PDO] row 1\n\nUpdate anyway?"));
    QVERIFY(!QFile::exists(bank));

    // Yes: compiled and on to the update window.
    p.Dialogs.Answers = {true};
    bool boot = false;
    With_Modal([&] { p.Main->Btn_CreateBin->click(); },
               [&](QWidget* modal) {
                   boot = modal == static_cast<QWidget*>(p.Main->FBoot.get());
                   modal->close();
               });
    QVERIFY(boot);
    QCOMPARE(p.Dialogs.Messages.size(), 2);
    QVERIFY(QFile::exists(bank));
}

QTEST_MAIN(Tst_Project_Check)
#include "tst_project_check.moc"
