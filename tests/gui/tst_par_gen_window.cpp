// The communication parameters window of step 2, driven for real offscreen.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "core/app/projects.h"
#include "core/editors/par_gen.h"
#include "core/common/project_xml.h"
#include "gui/app/main_window.h"
#include "gui/common/qt_text.h"
#include "gui/editors/par_gen_window.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;
using zvz::test::With_Modal;

// Registering Par_Gen lets it be used as a QTest data column in the round-trip rows.
Q_DECLARE_METATYPE(zvz::Par_Gen)

namespace {

// A project folder of its own, with the file paths formed as the main window forms them.
struct Project {
    // The folder and everything in it are removed when the Project goes out of scope, so each test
    // starts empty.
    QTemporaryDir Dir;
    App_State State;
    Project()
    {
        // The project folder must be set before Set_Files, which forms the file paths from it.
        State.Project_Dir = U(Dir.path());
        Set_Files(State);
    }
    // The path of the parameters file the window loads on showing and writes on OK.
    QString File() const { return Q(State.File_ParGen); }
};

QByteArray Read_All(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, so comparing against a file that was
    // never written still works.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write_All(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // QVERIFY here records a failure and returns from this helper only; the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// What the core writes for these values: the bytes OK must leave on disk.
QByteArray Expected_Text(const Par_Gen& p)
{
    pugi::xml_document doc;
    // The core's own builder and text writer are used, so OK is checked byte for byte against
    // whatever the core writes rather than against a hand-made copy.
    Build_Par_Gen_Xml(p, doc);
    return QByteArray::fromStdString(Project_Xml_Text(doc));
}

QString Element_In_File(const QString& path, const char* name)
{
    Project_Xml xml;
    Load_Project_Xml(U(path), xml);
    auto text = Element_Text(xml.Root(), name);
    // "<missing>" can never equal a typed value, so an absent element fails the comparison.
    return text ? Q(*text) : QString("<missing>");
}

} // namespace

class Tst_Par_Gen_Window : public QObject {
    Q_OBJECT

private slots:
    void New_Project_Shows_Defaults_And_OK_Writes_Them();
    void Loaded_Values_Are_Written_Back_data();
    void Loaded_Values_Are_Written_Back();
    void Validation_data();
    void Validation();
    void Only_The_First_Failing_Check_Is_Shown();
    void Cancel_Asks_Only_After_A_Change_data();
    void Cancel_Asks_Only_After_A_Change();
    void Collapse_And_Expand_Geometry_data();
    void Collapse_And_Expand_Geometry();
    void Dot_Swallowed_In_Address_Bytes_data();
    void Dot_Swallowed_In_Address_Bytes();
    void Typed_Address_Replaces_The_Shown_One_data();
    void Typed_Address_Replaces_The_Shown_One();
    void Malformed_File_Is_Reported_And_Left_Alone();
    void Write_Failure_Keeps_The_Window_Open();
    void Captions_And_Hints_data();
    void Captions_And_Hints();
    void Step_2_Opens_The_Window();
};

// A new project has no file yet: the window must show the defaults, start unchanged, and on OK
// write exactly the core's text for a default Par_Gen.
void Tst_Par_Gen_Window::New_Project_Shows_Defaults_And_OK_Writes_Them()
{
    Project p;
    Scripted_Dialogs dialogs;
    TFParGen w(p.State);
    w.show();
    QCOMPARE(w.E_ID_CANopen->text(), QString("1"));
    QCOMPARE(w.CB_Baud_CANopen->currentText(), QString("250K"));
    QVERIFY(!w.CB_Set_Ope_CANopen->isChecked());
    QVERIFY(!w.CB_Net_Ope_CANopen->isChecked());
    QCOMPARE(w.E_NO_Delay_CANopen->text(), QString("10"));
    QCOMPARE(w.E_SDO_TO_CANopen->text(), QString("10000"));
    QVERIFY(!w.CB_CANopen_En_Sync->isChecked());
    QCOMPARE(w.E_CANopen_Sync_Time->text(), QString("1000"));
    QCOMPARE(w.E_ID_DNET_Slave->text(), QString("1"));
    QCOMPARE(w.CB_Baud_DNET_Slave->currentText(), QString("500K"));
    QCOMPARE(w.E_NB_IN_DNET_Slave->text(), QString("455"));
    QCOMPARE(w.E_NB_OUT_DNET_Slave->text(), QString("455"));
    const QStringList address = {w.E_Eth_IP1->text(),  w.E_Eth_IP2->text(),  w.E_Eth_IP3->text(),
                                 w.E_Eth_IP4->text(),  w.E_Eth_SM1->text(),  w.E_Eth_SM2->text(),
                                 w.E_Eth_SM3->text(),  w.E_Eth_SM4->text(),  w.E_Eth_GAT1->text(),
                                 w.E_Eth_GAT2->text(), w.E_Eth_GAT3->text(), w.E_Eth_GAT4->text()};
    QCOMPARE(address, QStringList({"192", "168", "0", "10", "255", "255", "255", "0", "192", "168", "0", "1"}));
    QVERIFY(!w.CB_Eth_EN_GAT->isChecked());
    QVERIFY(!w.Is_Change);
    // Showing alone must not create the file.
    QVERIFY(!QFile::exists(p.File()));

    w.Btn_OK->click();
    // The defaults pass every check, so OK shows no message.
    QVERIFY(dialogs.Messages.isEmpty());
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(Read_All(p.File()), Expected_Text(Par_Gen{}));
}

void Tst_Par_Gen_Window::Loaded_Values_Are_Written_Back_data()
{
    // Each row gives the raw file bytes and the Par_Gen the window should hold after loading them.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Par_Gen>("expected");

    // Text values are kept exactly as stored, so "0x7F" and " 5" survive loading, and a
    // self-closing element gives an empty text; list values are stored as indexes.
    Par_Gen typed;
    typed.ID_CANopen = "0x7F";
    typed.NO_Delay_CANopen = " 5";
    typed.Set_Ope_CANopen = true;
    typed.Baud_CANopen = 8;
    typed.Baud_DNET_Slave = 0;
    typed.CANopen_Sync_Time = "";
    typed.Eth_EN_GAT = true;
    // The elements come in a different order, several are absent and a comment follows the root;
    // none of this may stop the load.
    QTest::newRow("as typed, any order, missing elements default")
        << QByteArray("<Par_Gen><Eth_EN_GAT>1</Eth_EN_GAT><DN_Baud>0</DN_Baud><CAN_ID_DEV>0x7F</CAN_ID_DEV>"
                      "<CAN_DELAY> 5</CAN_DELAY><CAN_SET_OPE>1</CAN_SET_OPE><CAN_BAUD>8</CAN_BAUD>"
                      "<CANopen_Sync_Time/></Par_Gen><!--SW_VERSION = 2.002-->")
        << typed;

    // "true" and "01" are no ticks, 9 lies outside the bit-rate list, a list text that is no
    // number and an element holding elements give their defaults.
    QTest::newRow("unusable values take defaults")
        << QByteArray("<Par_Gen><CAN_SET_OPE>true</CAN_SET_OPE><CAN_NET_OPE>01</CAN_NET_OPE><CAN_BAUD>9</CAN_BAUD>"
                      "<DN_Baud>x</DN_Baud><CAN_ID_DEV><a>3</a></CAN_ID_DEV></Par_Gen>")
        << Par_Gen{};
}

void Tst_Par_Gen_Window::Loaded_Values_Are_Written_Back()
{
    QFETCH(QByteArray, file);
    QFETCH(Par_Gen, expected);
    Project p;
    Write_All(p.File(), file);
    Scripted_Dialogs dialogs;
    TFParGen w(p.State);
    w.show();
    QVERIFY(!w.Is_Change);
    QCOMPARE(w.E_ID_CANopen->text(), Q(expected.ID_CANopen));
    // The list text is looked up by the stored index, so index 8 must be a valid bit-rate entry.
    QCOMPARE(w.CB_Baud_CANopen->currentText(), QString(CANopen_Baud_Items[expected.Baud_CANopen]));
    QCOMPARE(w.CB_Baud_DNET_Slave->currentText(), QString(DNET_Slave_Baud_Items[expected.Baud_DNET_Slave]));
    QCOMPARE(w.CB_Set_Ope_CANopen->isChecked(), expected.Set_Ope_CANopen);
    // No row stores the bytes-in count, so it keeps its default.
    QCOMPARE(w.E_NB_IN_DNET_Slave->text(), QString("455"));
    // Read_Controls gathers every control into one Par_Gen, checking all fields at once beyond the
    // few compared one by one above.
    QVERIFY(w.Read_Controls() == expected);

    w.Btn_OK->click();
    QVERIFY(dialogs.Messages.isEmpty());
    QVERIFY(!w.isVisible());
    // Loading and then OK must write back exactly what the core writes for the loaded values.
    QCOMPARE(Read_All(p.File()), Expected_Text(expected));
}

void Tst_Par_Gen_Window::Validation_data()
{
    // Each row types one text into one edit, may tick one box first, and then expects either a
    // single error message or the text stored unchanged.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");     // ticked before OK; empty for none
    QTest::addColumn<QString>("message"); // empty: OK passes and writes the text as typed

    const QString can_id = "Error CANopen!! ID Device must be between 1 and 127";
    // The hex and leading-space rows pass while the trailing-space row fails, which pins down how
    // the node id is read.
    QTest::newRow("node id hex") << "E_ID_CANopen"
                                 << "CAN_ID_DEV"
                                 << "0x7F"
                                 << ""
                                 << "";
    QTest::newRow("node id leading space") << "E_ID_CANopen"
                                           << "CAN_ID_DEV"
                                           << " 5"
                                           << ""
                                           << "";
    QTest::newRow("node id trailing space") << "E_ID_CANopen"
                                            << "CAN_ID_DEV"
                                            << "5 "
                                            << "" << can_id;
    QTest::newRow("node id 128") << "E_ID_CANopen"
                                 << "CAN_ID_DEV"
                                 << "128"
                                 << "" << can_id;
    // The delay is checked only when network start is ticked, so 300 passes here and is stored as
    // typed.
    QTest::newRow("delay unchecked while start off") << "E_NO_Delay_CANopen"
                                                     << "CAN_DELAY"
                                                     << "300"
                                                     << ""
                                                     << "";
    QTest::newRow("delay 300 with start on")
        << "E_NO_Delay_CANopen"
        << "CAN_DELAY"
        << "300"
        << "CB_Net_Ope_CANopen"
        << "Error CANopen!! Network Start at Start-up Delay must be between 0 and 255 seconds";
    // 0 and 100000001 fail while 100000000 passes, so both ends of the range are inclusive.
    const QString sdo = "Error CANopen!! SDO Client TimeOut must be between 1 and 100000000 tenths of millisecond";
    QTest::newRow("sdo 0") << "E_SDO_TO_CANopen"
                           << "CAN_SDO_TIMEOUT"
                           << "0"
                           << "" << sdo;
    QTest::newRow("sdo top") << "E_SDO_TO_CANopen"
                             << "CAN_SDO_TIMEOUT"
                             << "100000000"
                             << ""
                             << "";
    QTest::newRow("sdo above") << "E_SDO_TO_CANopen"
                               << "CAN_SDO_TIMEOUT"
                               << "100000001"
                               << "" << sdo;
    // The sync time is checked only while sync is enabled, so even a non-number is stored as
    // typed.
    QTest::newRow("sync text while off") << "E_CANopen_Sync_Time"
                                         << "CANopen_Sync_Time"
                                         << "abc"
                                         << ""
                                         << "";
    QTest::newRow("sync -1 while on") << "E_CANopen_Sync_Time"
                                      << "CANopen_Sync_Time"
                                      << "-1"
                                      << "CB_CANopen_En_Sync"
                                      << "Error CANopen!! Sync Time must be between 0 and 4000000 milliseconds";
    QTest::newRow("mac id 64") << "E_ID_DNET_Slave"
                               << "DN_ID"
                               << "64"
                               << ""
                               << "Error DeviceNet Slave!! ID Device must be between 0 and 63";
    QTest::newRow("bytes in 456") << "E_NB_IN_DNET_Slave"
                                  << "DN_NB_IN"
                                  << "456"
                                  << ""
                                  << "Error DeviceNet Slave!! Number Byte IN must be between 0 and 455";
    // 0 passes, so the lower bound of the byte count is inclusive.
    QTest::newRow("bytes out 0") << "E_NB_OUT_DNET_Slave"
                                 << "DN_NB_OUT"
                                 << "0"
                                 << ""
                                 << "";
    QTest::newRow("bytes out 456") << "E_NB_OUT_DNET_Slave"
                                   << "DN_NB_OUT"
                                   << "456"
                                   << ""
                                   << "Error DeviceNet Slave!! Number Byte OUT must be between 0 and 455";
    // The message names the byte by its position, 1 to 4, in the address row.
    QTest::newRow("ip byte 3") << "E_Eth_IP3"
                               << "Eth_IP3"
                               << "256"
                               << ""
                               << "Error Ethernet!! IP Address 3 must be between 0 and 255";
    QTest::newRow("mask byte 4") << "E_Eth_SM4"
                                 << "Eth_SUB4"
                                 << "-1"
                                 << ""
                                 << "Error Ethernet!! SUBNET Mask 4 must be between 0 and 255";
    // Gateway bytes are checked only when the gateway is enabled, so 999 is stored while it is
    // off.
    QTest::newRow("gateway unchecked while off") << "E_Eth_GAT2"
                                                 << "Eth_GAT2"
                                                 << "999"
                                                 << ""
                                                 << "";
    QTest::newRow("gateway byte 2 while on") << "E_Eth_GAT2"
                                             << "Eth_GAT2"
                                             << "999"
                                             << "CB_Eth_EN_GAT"
                                             << "Error Ethernet!! GATEWAY IP 2 must be between 0 and 255";
}

void Tst_Par_Gen_Window::Validation()
{
    QFETCH(QString, edit);
    QFETCH(QString, element);
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QString, message);
    Project p;
    Scripted_Dialogs dialogs;
    TFParGen w(p.State);
    w.show();
    // Widgets are found by object name, so every name in the table must match a widget's
    // objectName.
    auto* e = w.findChild<QLineEdit*>(edit);
    QVERIFY(e);
    e->setText(typed);
    if (!box.isEmpty())
        w.findChild<QCheckBox*>(box)->setChecked(true);
    w.Btn_OK->click();

    if (message.isEmpty()) {
        QVERIFY(dialogs.Messages.isEmpty());
        QVERIFY(!w.isVisible());
        // The element name is passed to the core as Latin-1 text; a passing value must come back
        // exactly as typed, with no trimming or reformatting.
        QCOMPARE(Element_In_File(p.File(), element.toLatin1().constData()), typed);
        return;
    }
    // A failing check shows exactly one error, keeps the window open with the typed text, and
    // writes nothing; the project is new, so no file may exist.
    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Last_Kind(), QString("error"));
    QCOMPARE(dialogs.Last_Text(), message);
    QVERIFY(w.isVisible());
    QCOMPARE(e->text(), typed);
    QVERIFY(!QFile::exists(p.File()));
}

// Three bad values at once: bytes out, mask byte 2, and gateway byte 4 with the gateway on.
void Tst_Par_Gen_Window::Only_The_First_Failing_Check_Is_Shown()
{
    Project p;
    Scripted_Dialogs dialogs;
    TFParGen w(p.State);
    w.show();
    w.E_Eth_GAT4->setText("300");
    w.CB_Eth_EN_GAT->setChecked(true);
    w.E_Eth_SM2->setText("x");
    w.E_NB_OUT_DNET_Slave->setText("999");
    w.Btn_OK->click();
    QCOMPARE(dialogs.Messages.size(), 1);
    // Bytes out is reported first and only it, so the checks stop at the first failure.
    QCOMPARE(dialogs.Last_Text(), QString("Error DeviceNet Slave!! Number Byte OUT must be between 0 and 455"));
    w.E_NB_OUT_DNET_Slave->setText("10");
    w.Btn_OK->click();
    // After bytes out is fixed the mask is reported next, ahead of the gateway byte, which is
    // never reached.
    QCOMPARE(dialogs.Last_Text(), QString("Error Ethernet!! SUBNET Mask 2 must be between 0 and 255"));
    QVERIFY(!QFile::exists(p.File()));
}

void Tst_Par_Gen_Window::Cancel_Asks_Only_After_A_Change_data()
{
    // Each row makes one kind of change, leaves by one way, gives one answer to the exit question,
    // and states whether the question was asked and whether the window closed.
    QTest::addColumn<QString>("change"); // none, edit back, list, box
    QTest::addColumn<QString>("how");    // cancel, escape, close
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    QTest::newRow("untouched") << "none"
                               << "cancel" << false << false << true;
    QTest::newRow("edit changed back, No") << "edit back"
                                           << "cancel" << false << true << false;
    QTest::newRow("edit changed back, Yes") << "edit back"
                                            << "cancel" << true << true << true;
    QTest::newRow("list changed, Yes") << "list"
                                       << "cancel" << true << true << true;
    QTest::newRow("box ticked, No") << "box"
                                    << "cancel" << false << true << false;
    QTest::newRow("escape after a change") << "box"
                                           << "escape" << false << true << false;
    // Leaving by the window's close box after a change is expected to close without asking.
    QTest::newRow("close box discards") << "edit back"
                                        << "close" << false << false << true;
}

void Tst_Par_Gen_Window::Cancel_Asks_Only_After_A_Change()
{
    QFETCH(QString, change);
    QFETCH(QString, how);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    Project p;
    // Values other than the defaults, so that loading them fires the change events.
    Par_Gen saved;
    saved.ID_CANopen = "7";
    saved.Baud_CANopen = 1;
    saved.Eth_EN_GAT = true;
    // Saving through the core gives a file in the core's own format; the save must report success
    // before the test relies on it.
    QVERIFY(Save_Par_Gen(U(p.File()), saved).Ok);
    // Every way of leaving must leave these bytes untouched.
    const QByteArray before = Read_All(p.File());
    Scripted_Dialogs dialogs;
    // The scripted reply given to the exit question, when it is asked.
    dialogs.Answers = {answer};
    TFParGen w(p.State);
    w.show();

    if (change == "edit back") {
        // Typing 3 and erasing it returns the text to "7", yet the rows expect the question, so
        // the change flag follows edits rather than comparing values.
        QTest::keyClicks(w.E_ID_CANopen, "3");
        QTest::keyClick(w.E_ID_CANopen, Qt::Key_Backspace);
        QCOMPARE(w.E_ID_CANopen->text(), QString("7"));
    } else if (change == "list") {
        w.CB_Baud_DNET_Slave->setCurrentIndex(0);
    } else if (change == "box") {
        // click toggles the box through its normal user path, unlike setChecked.
        w.CB_Set_Ope_CANopen->click();
    }
    if (how == "cancel")
        w.Btn_Cancel->click();
    else if (how == "escape")
        QTest::keyClick(&w, Qt::Key_Escape);
    else
        w.close();

    // The question is asked at most once per attempt to leave.
    QCOMPARE(dialogs.Messages.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(dialogs.Last_Kind(), QString("question"));
        QCOMPARE(dialogs.Last_Text(), QString("Do you want to exit without saving changes?"));
    }
    QCOMPARE(w.isVisible(), !closed);
    QCOMPARE(Read_All(p.File()), before);
    if (!closed) {
        QVERIFY(w.Is_Change); // a No leaves everything as it was, the question included
        return;
    }
    // Every way of closing ends the window as rejected.
    QCOMPARE(w.result(), int(QDialog::Rejected));
    // The next showing reloads the file and starts unchanged.
    dialogs.Messages.clear();
    w.show();
    // Showing again reloads the saved file over the abandoned edits.
    QVERIFY(w.Read_Controls() == saved);
    // Cancel on the fresh showing asks nothing, so showing resets the change flag.
    w.Btn_Cancel->click();
    QVERIFY(dialogs.Messages.isEmpty());
    QVERIFY(!w.isVisible());
}

void Tst_Par_Gen_Window::Collapse_And_Expand_Geometry_data()
{
    // Tops are y positions; the fourth value is shared by OK and Cancel, and the last column is
    // the window's client height.
    QTest::addColumn<QList<int>>("collapsed"); // 0 CANopen, 1 DeviceNet slave, 2 Ethernet
    QTest::addColumn<QList<int>>("tops");      // the three groups, then OK and Cancel
    QTest::addColumn<int>("client_height");

    // Expanded, the groups are 228, 159 and 190 high and each starts 6 below the last
    // (70+228+6=304, 304+159+6=469); the buttons sit 13 below the last group (469+190+13=672).
    QTest::newRow("all expanded") << QList<int>{} << QList<int>{70, 304, 469, 672} << 713;
    // Folding a group to 26 pulls everything below it up by its lost height: CANopen loses
    // 228-26=202, so 304 becomes 102, 469 becomes 267 and 672 becomes 470.
    QTest::newRow("CANopen") << QList<int>{0} << QList<int>{70, 102, 267, 470} << 713 - 202;
    QTest::newRow("DeviceNet slave") << QList<int>{1} << QList<int>{70, 304, 336, 539} << 713 - 133;
    QTest::newRow("Ethernet") << QList<int>{2} << QList<int>{70, 304, 469, 508} << 713 - 164;
    // All folded removes 202+133+164=499, so the buttons move to 672-499=173 and the height to
    // 713-499=214.
    QTest::newRow("all collapsed") << QList<int>{0, 1, 2} << QList<int>{70, 102, 134, 173} << 214;
}

void Tst_Par_Gen_Window::Collapse_And_Expand_Geometry()
{
    QFETCH(QList<int>, collapsed);
    QFETCH(QList<int>, tops);
    QFETCH(int, client_height);
    Project p;
    Scripted_Dialogs dialogs;
    TFParGen w(p.State);
    w.show();
    // These arrays share the group order 0 CANopen, 1 DeviceNet slave, 2 Ethernet used by the data
    // rows; first_row holds one control inside each group that must hide with it.
    QGroupBox* groups[3] = {w.GB_CANopen, w.GB_DNET_Slave, w.GB_Ethernet};
    QToolButton* collapse[3] = {w.Btn_CANopen_Collapse, w.Btn_DNET_Slave_Collapse, w.Btn_Ethernet_Collapse};
    QToolButton* expand[3] = {w.Btn_CANopen_Expand, w.Btn_DNET_Slave_Expand, w.Btn_Ethernet_Expand};
    QWidget* first_row[3] = {w.E_ID_CANopen, w.E_ID_DNET_Slave, w.L_Eth_IP};
    const int expanded_height[3] = {228, 159, 190};

    const auto check = [&](const QList<int>& folded, const QList<int>& expected_tops, int height) {
        for (int g = 0; g < 3; ++g) {
            const bool is_folded = folded.contains(g);
            // Every group sits at x 8 with width 296; only its height depends on the fold.
            QCOMPARE(groups[g]->geometry(), QRect(8, expected_tops[g], 296, is_folded ? 26 : expanded_height[g]));
            // Exactly one of the two fold buttons shows per group, and the group's first row hides
            // when it is folded.
            QCOMPARE(collapse[g]->isHidden(), is_folded);
            QCOMPARE(expand[g]->isHidden(), !is_folded);
            QCOMPARE(first_row[g]->isHidden(), is_folded);
        }
        QCOMPARE(w.Btn_OK->y(), expected_tops[3]);
        QCOMPARE(w.Btn_Cancel->y(), expected_tops[3]);
        // The window keeps width 312 and its height follows the folds.
        QCOMPARE(w.size(), QSize(312, height));
    };

    for (int g : collapsed)
        collapse[g]->click();
    check(collapsed, tops, client_height);
    // The collapse button keeps this fixed place.
    QCOMPARE(collapse[0]->geometry(), QRect(280, 10, 11, 11));

    // The fold state lasts from one showing to the next.
    w.hide();
    w.show();
    check(collapsed, tops, client_height);

    // Expanding every folded group restores the all-expanded layout whatever was folded.
    for (int g : collapsed)
        expand[g]->click();
    check({}, {70, 304, 469, 672}, 713);
}

void Tst_Par_Gen_Window::Dot_Swallowed_In_Address_Bytes_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("expected");
    // All twelve address byte edits expect the dots dropped; one other edit shows that elsewhere
    // they are kept.
    for (const char* kind : {"IP", "SM", "GAT"})
        for (int i = 1; i <= 4; ++i) {
            const QString name = QString("E_Eth_%1%2").arg(kind).arg(i);
            QTest::newRow(name.toLatin1().constData()) << name << "12";
        }
    QTest::newRow("other edits keep it") << "E_SDO_TO_CANopen"
                                         << "1.2.";
}

void Tst_Par_Gen_Window::Dot_Swallowed_In_Address_Bytes()
{
    QFETCH(QString, edit);
    QFETCH(QString, expected);
    Project p;
    Scripted_Dialogs dialogs;
    TFParGen w(p.State);
    w.show();
    auto* e = w.findChild<QLineEdit*>(edit);
    QVERIFY(e);
    e->clear();
    // The keys go straight to this edit rather than to the focus widget, so the edit sees every
    // key even if a dot would move focus elsewhere.
    QTest::keyClicks(e, "1.2");
    // The keypad's decimal key is expected to be treated the same as the main one.
    QTest::keyClick(e, Qt::Key_Period, Qt::KeypadModifier);
    QCOMPARE(e->text(), expected);
}

void Tst_Par_Gen_Window::Typed_Address_Replaces_The_Shown_One_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("expected");
    // For each address row: bytes separated by dots, by Tabs, and a dot typed after the last byte.
    for (const char* row : {"IP", "SM", "GAT"}) {
        QTest::addRow("%s, dots", row) << row << "10.1.2.3" << QStringList{"10", "1", "2", "3"};
        QTest::addRow("%s, tabs", row) << row << "10\t1\t2\t3" << QStringList{"10", "1", "2", "3"};
        // A dot after the fourth byte is dropped and focus stays there, as the last check shows.
        QTest::addRow("%s, dot in the last byte", row) << row << "7.7.7.7." << QStringList{"7", "7", "7", "7"};
    }
}

// The window shows the stored address (the defaults here); the user enters the row's first byte
// by Tab and types a new address at once, the way a person does.
void Tst_Par_Gen_Window::Typed_Address_Replaces_The_Shown_One()
{
    QFETCH(QString, row);
    QFETCH(QString, keys);
    QFETCH(QStringList, expected);
    Project p;
    Scripted_Dialogs dialogs;
    TFParGen w(p.State);
    w.show();
    // Typed keys reach the focus widget only in an active window.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit* edits[4];
    for (int i = 0; i < 4; ++i) {
        edits[i] = w.findChild<QLineEdit*>(QString("E_Eth_%1%2").arg(row).arg(i + 1));
        // Each byte starts with a shown default, so the test proves typing replaces it rather than
        // adding to it.
        QVERIFY(edits[i] && !edits[i]->text().isEmpty());
    }
    // QLineEdit selects its whole text when focus arrives by Tab, so the first key typed replaces
    // the shown byte.
    edits[0]->setFocus(Qt::TabFocusReason);
    for (QChar c : keys)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(edits[i]->text(), expected[i]);
    // Focus ends on the fourth byte, not past it.
    QCOMPARE(QApplication::focusWidget(), edits[3]);
}

void Tst_Par_Gen_Window::Malformed_File_Is_Reported_And_Left_Alone()
{
    Project p;
    // The DN_ID element is never closed, so the file cannot be parsed.
    const QByteArray broken = "<Par_Gen><CAN_ID_DEV>5</CAN_ID_DEV><DN_ID>9</Par_Gen>";
    Write_All(p.File(), broken);
    Par_Gen ignored;
    // The expected message is taken from the core loader itself, so the window must report the
    // parser's text unchanged.
    const QString parser_error = Q(Load_Par_Gen(U(p.File()), ignored).Error);
    QVERIFY(!parser_error.isEmpty());

    Scripted_Dialogs dialogs;
    TFParGen w(p.State);
    w.show();
    // Showing reports the error once, but the window still opens with the defaults and counts as
    // unchanged.
    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Last_Kind(), QString("error"));
    QCOMPARE(dialogs.Last_Text(), parser_error);
    QVERIFY(dialogs.Last_Text().contains(p.File()));
    QVERIFY(w.isVisible());
    QVERIFY(w.Read_Controls() == Par_Gen{});
    QVERIFY(!w.Is_Change);

    w.Btn_Cancel->click();
    QCOMPARE(dialogs.Messages.size(), 1); // no question: nothing was changed
    // Leaving without changes must not rewrite the broken file.
    QCOMPARE(Read_All(p.File()), broken);

    w.show();
    w.Btn_OK->click();
    // Showing again reloads and reports the parse error a second time, which gives the count of
    // two; OK adds no message of its own.
    QCOMPARE(dialogs.Messages.size(), 2);
    QVERIFY(!w.isVisible());
    // OK replaces the broken file with the core's text for the defaults.
    QCOMPARE(Read_All(p.File()), Expected_Text(Par_Gen{}));
}

void Tst_Par_Gen_Window::Write_Failure_Keeps_The_Window_Open()
{
    Project p;
    Scripted_Dialogs dialogs;
    TFParGen w(p.State);
    w.show();
    w.E_ID_CANopen->setText("42");
    // The hook is set to refuse every write, so this save fails; it is cleared straight after so
    // the second OK can write normally.
    Set_Atomic_Write_Fault_Hook([](const std::string&) { return false; });
    w.Btn_OK->click();
    Set_Atomic_Write_Fault_Hook(nullptr);
    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Last_Kind(), QString("error"));
    // The error names the file that could not be written.
    QVERIFY(dialogs.Last_Text().contains(p.File()));
    QVERIFY(w.isVisible());
    QCOMPARE(w.E_ID_CANopen->text(), QString("42"));
    // A refused atomic write leaves no file behind.
    QVERIFY(!QFile::exists(p.File()));

    // The window kept the typed value, so the second OK stores it.
    w.Btn_OK->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(Element_In_File(p.File(), "CAN_ID_DEV"), QString("42"));
}

void Tst_Par_Gen_Window::Captions_And_Hints_data()
{
    // Each row reads one text property of one object by name; texts are compared exactly, spaces
    // included.
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("expected");
    QTest::newRow("title") << "TFParGen" << QByteArray("windowTitle") << "Set Communication";
    QTest::newRow("ethernet group") << "GB_Ethernet" << QByteArray("title") << " Ethernet  ";
    QTest::newRow("devicenet group") << "GB_DNET_Slave" << QByteArray("title") << " DeviceNet Slave ";
    QTest::newRow("sync box") << "CB_CANopen_En_Sync" << QByteArray("text") << "Enable Sync (ms)";
    QTest::newRow("bytes out") << "L_DNET_Slave_NB_OUT" << QByteArray("text") << "Number Byte Out";
    QTest::newRow("ip byte 4 hint") << "E_Eth_IP4" << QByteArray("toolTip") << "Insert fourth byte of IP Address";
    QTest::newRow("mask byte 1 hint") << "E_Eth_SM1" << QByteArray("toolTip") << "Insert first byte of SubNet Mask";
    QTest::newRow("gateway byte 3 hint") << "E_Eth_GAT3" << QByteArray("toolTip")
                                         << "Insert third byte of Default Gateway";
    QTest::newRow("sync time hint") << "E_CANopen_Sync_Time" << QByteArray("toolTip")
                                    << "Insert teh time delay between two Sync messages (in milliseconds)";
    QTest::newRow("expand hint") << "Btn_Ethernet_Expand" << QByteArray("toolTip") << "Expand";
    QTest::newRow("cancel hint") << "Btn_Cancel" << QByteArray("toolTip")
                                 << "Exit and Discard the current configuration";
}

void Tst_Par_Gen_Window::Captions_And_Hints()
{
    QFETCH(QString, object);
    QFETCH(QByteArray, property);
    QFETCH(QString, expected);
    Project p;
    TFParGen w(p.State);
    // findChild searches only the window's children, so the window's own name is checked first.
    QObject* o = object == w.objectName() ? &w : w.findChild<QObject*>(object);
    QVERIFY(o);
    QCOMPARE(o->property(property.constData()).toString(), expected);
}

// The step-2 button on the main window must open this window for a newly created project, and OK
// there must write under that project's folder.
void Tst_Par_Gen_Window::Step_2_Opens_The_Window()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    // A project must exist before the step-2 button opens the window.
    QVERIFY(Create_Project(w.State, "Line") == Create_Result::Created);
    bool opened = false;
    With_Modal([&] { w.Btn_Prm_Gen->click(); },
               [&](QWidget* modal) {
                   auto* dlg = qobject_cast<TFParGen*>(modal);
                   QVERIFY(dlg);
                   opened = true;
                   dlg->E_ID_DNET_Slave->setText("12");
                   dlg->Btn_OK->click();
               });
    // If the window never appeared the checks inside the lambda would not run; this flag catches
    // that.
    QVERIFY(opened);
    QVERIFY(dialogs.Messages.isEmpty());
    // The value typed in the window lands in the file under the new project's folder.
    QCOMPARE(Element_In_File(exe.filePath("PROJECTS/Line/ParGen.xml"), "DN_ID"), QString("12"));
}

QTEST_MAIN(Tst_Par_Gen_Window)
#include "tst_par_gen_window.moc"
