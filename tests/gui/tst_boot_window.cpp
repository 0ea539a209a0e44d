// The update window and step 7, driven for real offscreen: echo requests to 127.0.0.1, the
// job file and a stand-in updater.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <utility>

#include "core/app/projects.h"
#include "core/common/file_io.h"
#include "core/compiler/bank.h"
#include "core/update/echo.h"
#include "core/update/send_ping.h"
#include "core/update/update_history.h"
#include "gui/app/main_window.h"
#include "gui/common/qt_text.h"
#include "gui/update/boot_window.h"
#include "gui/update/program_starter.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;
using zvz::test::With_Modal;

namespace {

// A device that never answers; or, given a refusal, a client that cannot send at all.
class Silent_Echo final : public Echo_Client {
public:
    // Counts every call to Send_Request, refused or not.
    int Requests = 0;
    // Pending means the request went out and a reply is awaited. Tests set a No_Socket status here
    // to make every send fail.
    Echo_Reply Refusal{Echo_Status::Pending, 0, {}};
    Echo_Reply Send_Request(const std::string&, const std::string&) override
    {
        ++Requests;
        return Refusal;
    }
    // No reply ever arrives, so each wait ends only by the reply timeout.
    Echo_Reply Poll_Reply(int) override { return {Echo_Status::Pending, 0, {}}; }
};

// The echo test's limits shrunk, so a device that never answers is given up in milliseconds.
constexpr Ping_Timing Quick{.Reply_Timeout_Ms = 20, .Budget_Ms = 300, .Replies_Wanted = 2, .Wait_Step_Ms = 2};

// A file that is missing or cannot be opened reads as empty, so a check on its contents fails
// rather than throws.
QByteArray Read_All(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program folder with an open project whose communication parameters were saved, and the
// stand-in updater beside the program.
struct Bench {
    QTemporaryDir Exe;
    // Declared before Main, so Main is destroyed first while these dialogs are still installed as
    // the dialog service.
    Scripted_Dialogs Dialogs;
    Silent_Echo Silent;
    Steady_Tick_Clock Clock;
    // Built in the constructor after the updater is in place, so the window's program folder
    // already holds it.
    std::unique_ptr<TFZivizazidaeFirmWare> Main;

    explicit Bench(double updater_seconds = 0)
    {
        QFile::copy(QString(ZVZ_FIXTURES) + "/update/Ethernet_Update", Exe.filePath("Ethernet_Update"));
        // Copying does not keep the fixture's permissions reliably, so the owner is given execute
        // rights explicitly.
        QFile::setPermissions(Exe.filePath("Ethernet_Update"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile sleep(Exe.filePath("updater_sleep"));
        if (sleep.open(QIODevice::WriteOnly))
            sleep.write(QByteArray::number(updater_seconds));
        sleep.close();
        Main = std::make_unique<TFZivizazidaeFirmWare>(Exe.path());
        // Written after the main window is built. QFile does not create folders, and the firmware
        // test's QFile::remove succeeding shows that MASTER exists by then.
        QFile firmware(Exe.filePath("MASTER/Sim40925K.sim"));
        if (firmware.open(QIODevice::WriteOnly))
            firmware.write("firmware image");
        firmware.close();
        // Opens a new project named Line1. The State file paths used below point into it.
        Create_Project(Main->State, "Line1");
        QFile pg(Q(Main->State.File_ParGen));
        if (pg.open(QIODevice::WriteOnly))
            pg.write("<Par_Gen><CAN_ID_DEV>5</CAN_ID_DEV></Par_Gen><!--SW_VERSION = 2.002-->");
    }
    TFBoot& Boot() { return *Main->FBoot; }
    // The echo test goes to a device that never answers, within the shrunk limits.
    Silent_Echo& Use_Silent_Echo()
    {
        // Swaps in the silent client, the steady clock and the shrunk timing. All three live in
        // Bench, so they last as long as the window.
        Boot().Use_Echo(Silent, Clock, Quick);
        return Silent;
    }
    // A click on "Execute Update Firmware", then the window's events until the echo test is over.
    void Update_And_Wait()
    {
        Boot().Btn_Update->click();
        // Runs the event loop until the echo test and everything it starts are over, for at most
        // 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!Boot().Echo_Test_Running(), 10000);
    }
    void Type_Address(const char* a, const char* b, const char* c, const char* d)
    {
        // Sets the text directly, with no keystrokes, so the edits' key handling plays no part.
        Boot().E_IP1->setText(a);
        Boot().E_IP2->setText(b);
        Boot().E_IP3->setText(c);
        Boot().E_IP4->setText(d);
    }
};

} // namespace

class Tst_Boot_Window : public QObject {
    Q_OBJECT

private slots:
    void First_Showing_After_A_Fresh_Start();
    void Stored_Address_That_Does_Not_Split_Keeps_The_Edits();
    void Dots_Move_To_The_Next_Edit_And_Are_Never_Typed();
    void Typed_Address_Replaces_The_Remembered_One_data();
    void Typed_Address_Replaces_The_Remembered_One();
    void Step_7_End_To_End_With_Loopback_Echo_And_Updater();
    void No_Answer_Warns_And_Writes_Nothing();
    void Bad_Address_Is_An_Error();
    void A_Click_During_The_Echo_Test_Starts_Nothing();
    void Closing_During_The_Echo_Test_Ends_It();
    void Missing_Firmware_Image_Asks_Before_The_Echo_Test_data();
    void Missing_Firmware_Image_Asks_Before_The_Echo_Test();
    void Missing_Echo_Privilege_Is_Explained_Once();
    void Updater_Still_Running_After_The_Wait_Blocks_A_New_Update();
    void Missing_Updater_Is_Reported_With_Its_Path();
    void Each_Update_Is_Recorded_In_The_History_data();
    void Each_Update_Is_Recorded_In_The_History();
    void Job_File_That_Cannot_Be_Written_Starts_No_Updater();
    void Step_7_Without_Communication_Parameters_Stops_Before_Compiling();
    void Step_7_Compile_Error_Opens_No_Window_And_Keeps_The_Old_Image();
};

void Tst_Boot_Window::First_Showing_After_A_Fresh_Start()
{
    Bench b;
    b.Boot().show();
    QCOMPARE(b.Boot().size(), QSize(449, 254));
    QCOMPARE(b.Boot().P_Title->geometry(), QRect(0, 0, 449, 69));
    QCOMPARE(b.Boot().L_Status->geometry(), QRect(0, 190, 449, 24));
    QCOMPARE(b.Boot().P_Button->geometry(), QRect(0, 214, 449, 40));
    QCOMPARE(b.Boot().L_Status->text(), QString());
    // With nothing remembered, the address edits show 192.168.2.205.
    QCOMPARE(b.Boot().Address_Text(), QString("192.168.2.205"));
    QCOMPARE(b.Boot().CB_Update_Options->currentIndex(), 0);
    QCOMPARE(b.Boot().CB_Update_Options->currentText(), QString("Firmware + Configuration"));
    QCOMPARE(b.Boot().CB_Update_Options->count(), 3);
    QVERIFY(b.Boot().CB_Update_Option_Read_Back->isChecked());
    QCOMPARE(b.Boot().windowTitle(), QString("Update Device by Ethernet (UDP)"));
    QCOMPARE(b.Boot().Btn_Update->text(), QString("Execute Update Firmware"));
    // Each test closes the window with reject so its next showing, or the Bench's teardown, starts
    // from a closed window.
    b.Boot().reject();
}

void Tst_Boot_Window::Stored_Address_That_Does_Not_Split_Keeps_The_Edits()
{
    Bench b;
    b.Boot().show();
    b.Type_Address("10", "1", "2", "3");
    b.Boot().reject();
    // A remembered address of three parts cannot fill four edits. The edits then keep what was
    // last typed, and an empty address does the same.
    b.Main->State.Last_IP_Address = "10.0.0";
    b.Boot().show();
    QCOMPARE(b.Boot().Address_Text(), QString("10.1.2.3"));
    b.Boot().reject();
    b.Main->State.Last_IP_Address = "";
    b.Boot().show();
    QCOMPARE(b.Boot().Address_Text(), QString("10.1.2.3"));
    b.Boot().reject();
}

void Tst_Boot_Window::Dots_Move_To_The_Next_Edit_And_Are_Never_Typed()
{
    Bench b;
    // Empty edits and no remembered address, so every typed character lands in a blank edit.
    b.Type_Address("", "", "", "");
    b.Main->State.Last_IP_Address = "";
    b.Boot().show();
    QApplication::setActiveWindow(&b.Boot());
    QVERIFY(QTest::qWaitForWindowActive(&b.Boot()));
    b.Boot().E_IP1->setFocus();
    for (char c : QByteArray("192.168.2.10"))
        QTest::keyClick(QApplication::focusWidget(), c);
    QCOMPARE(b.Boot().E_IP1->text(), QString("192"));
    QCOMPARE(b.Boot().E_IP2->text(), QString("168"));
    QCOMPARE(b.Boot().E_IP3->text(), QString("2"));
    QCOMPARE(b.Boot().E_IP4->text(), QString("10"));
    // A dot in the last edit has no next edit to go to. It is dropped, and focus stays put.
    QTest::keyClick(b.Boot().E_IP4, '.');
    QCOMPARE(b.Boot().E_IP4->text(), QString("10"));
    QCOMPARE(QApplication::focusWidget(), b.Boot().E_IP4);
    b.Boot().reject();
}

void Tst_Boot_Window::Typed_Address_Replaces_The_Remembered_One_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dots") << "10.0.0.5"
                          << "10.0.0.5";
    QTest::newRow("dots, longer bytes") << "127.0.0.1"
                                        << "127.0.0.1";
    QTest::newRow("tabs") << "10\t0\t0\t5"
                          << "10.0.0.5";
    // The two tabs leave 192 and 168 as they are. Then 2 replaces the third byte and 10 replaces
    // 205, giving 192.168.2.10.
    QTest::newRow("only the last two bytes") << "\t\t2\t10"
                                             << "192.168.2.10";
}

// 192.168.2.205 is remembered; the window opens and the user types at once, as a person does.
void Tst_Boot_Window::Typed_Address_Replaces_The_Remembered_One()
{
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    Bench b;
    b.Boot().show();
    QApplication::setActiveWindow(&b.Boot());
    QVERIFY(QTest::qWaitForWindowActive(&b.Boot()));
    QCOMPARE(b.Boot().Address_Text(), QString("192.168.2.205"));
    // The window opens with focus on the first byte, so typing at once replaces the remembered
    // address.
    QCOMPARE(QApplication::focusWidget(), b.Boot().E_IP1);
    for (QChar c : keys)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QCOMPARE(b.Boot().Address_Text(), expected);
    b.Boot().reject();
}

void Tst_Boot_Window::Step_7_End_To_End_With_Loopback_Echo_And_Updater()
{
    // The updater runs for 0.3 seconds, so the wait for its end can be measured.
    Bench b(0.3);
    const QString bank = b.Exe.filePath("PROJECTS/Line1/bin/bank.bin");
    // Step 7 compiles the bank and then opens the update window modally; the checks run inside it.
    With_Modal([&] { b.Main->Btn_CreateBin->click(); },
               [&](QWidget* modal) {
                   QCOMPARE(modal, static_cast<QWidget*>(&b.Boot()));
                   // The bank file is already written at full size when the window appears.
                   QCOMPARE(QFileInfo(bank).size(), qint64(Bank_File_Size));
                   b.Type_Address("127", "0", "0", "1");
                   // Option 2 is configuration only, and read back is turned off, so the job file
                   // must say 0 for it.
                   b.Boot().CB_Update_Options->setCurrentIndex(2);
                   b.Boot().CB_Update_Option_Read_Back->setChecked(false);
                   QElapsedTimer t;
                   t.start();
                   b.Update_And_Wait();
                   QVERIFY2(b.Dialogs.Messages.isEmpty(), qPrintable(b.Dialogs.Last_Text()));
                   QCOMPARE(b.Boot().L_Status->text(), S(Text_Id::Update_Device_Found));
                   // A 250 ms floor allows for timer granularity under the updater's 0.3 seconds.
                   QVERIFY(t.elapsed() >= 250);   // waited for the updater's end
                   QVERIFY(b.Boot().isVisible()); // the window stays open
                   b.Boot().Btn_Cancel->click();
               });
    const QString ran = QString::fromUtf8(Read_All(b.Exe.filePath("updater_ran.txt")));
    // The updater's report shows it got no arguments and ran in the test's current folder.
    QVERIFY2(ran.contains("args:0"), qPrintable(ran));
    QVERIFY2(ran.contains("cwd:" + QDir::currentPath() + "\n"), qPrintable(ran));
    QVERIFY(ran.contains("ended"));
    const QByteArray job = Read_All(b.Exe.filePath("updater_job_copy.xml"));
    QVERIFY(job.contains("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>"));
    // One update gives exactly one operation in the job, and it names the compiled bank file by
    // its full path.
    QCOMPARE(job.count("<Operation>"), 1);
    QVERIFY(job.contains("<Ope_FileName>" + b.Exe.filePath("PROJECTS/Line1/bin/bank.bin").toUtf8()));
    QVERIFY(job.contains("<Ope_Read_Back>0</Ope_Read_Back>"));
    // A device that answered becomes the remembered address.
    QCOMPARE(Q(b.Main->State.Last_IP_Address), QString("127.0.0.1"));

    // The choices come back at the next showing of this run.
    b.Boot().show();
    QCOMPARE(b.Boot().CB_Update_Options->currentIndex(), 2);
    QVERIFY(!b.Boot().CB_Update_Option_Read_Back->isChecked());
    QCOMPARE(b.Boot().Address_Text(), QString("127.0.0.1"));
    b.Boot().reject();
}

void Tst_Boot_Window::No_Answer_Warns_And_Writes_Nothing()
{
    Bench b;
    Silent_Echo& silent = b.Use_Silent_Echo();
    b.Boot().show();
    b.Type_Address("10", "9", "8", "7");
    QElapsedTimer t;
    t.start();
    b.Boot().Btn_Update->click();
    // Right after the click, before any events run, the status already counts the first request.
    QCOMPARE(b.Boot().L_Status->text(), S(Text_Id::Update_Waiting_For_Reply) + "1");
    QTRY_VERIFY(!b.Boot().Echo_Test_Running());
    // The test gives up on the device only after the full budget has passed.
    QVERIFY(t.elapsed() >= Quick.Budget_Ms);
    QCOMPARE(b.Dialogs.Messages.size(), 1);
    QCOMPARE(b.Dialogs.Last_Kind(), QString("warning"));
    QCOMPARE(b.Dialogs.Last_Text(), QString("Device Not Found!"));
    QCOMPARE(b.Boot().L_Status->text(), QString("Device Not Found!"));
    QCOMPARE(b.Boot().ping_res(), 2);
    // A new request each time a reply has been waited for in vain, none once the budget is spent
    // (how many fit in depends on the machine's load).
    QVERIFY(silent.Requests >= 2);
    // With a 300 ms budget and a 20 ms reply timeout, at most 300 / 20 + 1 = 16 requests fit.
    QVERIFY(silent.Requests <= Quick.Budget_Ms / Quick.Reply_Timeout_Ms + 1);
    QVERIFY(!QFile::exists(b.Exe.filePath("Ethernet_Update.xml")));
    QVERIFY(!QFile::exists(b.Exe.filePath("updater_ran.txt")));
    // No device answered, so the remembered address stays the default.
    QCOMPARE(Q(b.Main->State.Last_IP_Address), QString("192.168.2.205"));
    b.Boot().reject();
}

void Tst_Boot_Window::A_Click_During_The_Echo_Test_Starts_Nothing()
{
    Bench b;
    Silent_Echo& silent = b.Use_Silent_Echo();
    b.Boot().show();
    b.Boot().Btn_Update->click();
    QVERIFY(b.Boot().Echo_Test_Running());
    QVERIFY(!b.Boot().Btn_Update->isEnabled());
    // The number of requests sent before the second start attempt.
    const int sent = silent.Requests;
    // Calls the slot directly, past the disabled button; the test already running must refuse a
    // second start.
    b.Boot().Btn_UpdateClick(); // a second start is refused
    QCOMPARE(silent.Requests, sent);
    // The window goes on with its events meanwhile: the test moves on and the line says so.
    QTRY_VERIFY(silent.Requests > sent + 1);
    QCOMPARE(b.Boot().L_Status->text(), S(Text_Id::Update_Waiting_For_Reply) + QString::number(silent.Requests));
    QTRY_VERIFY(!b.Boot().Echo_Test_Running());
    QCOMPARE(b.Dialogs.Messages.size(), 1); // one test, one verdict
    QVERIFY(b.Boot().Btn_Update->isEnabled());
    b.Boot().reject();
}

void Tst_Boot_Window::Closing_During_The_Echo_Test_Ends_It()
{
    Bench b;
    Silent_Echo& silent = b.Use_Silent_Echo();
    b.Boot().show();
    b.Type_Address("127", "0", "0", "1");
    b.Boot().Btn_Update->click();
    QVERIFY(b.Boot().Echo_Test_Running());
    // Closing the window during the test must stop it at once, not at the end of the budget.
    b.Boot().reject();
    QVERIFY(!b.Boot().isVisible());
    QVERIFY(!b.Boot().Echo_Test_Running());
    const int sent = silent.Requests;
    // Waits past the whole budget to show that no request or verdict arrives after the close.
    QTest::qWait(Quick.Budget_Ms + 50);
    QCOMPARE(silent.Requests, sent);
    QVERIFY(b.Dialogs.Messages.isEmpty());
    QVERIFY(!QFile::exists(b.Exe.filePath("Ethernet_Update.xml")));
    // The next showing starts afresh.
    b.Boot().show();
    QVERIFY(b.Boot().Btn_Update->isEnabled());
    QCOMPARE(b.Boot().L_Status->text(), QString());
    b.Boot().reject();
}

void Tst_Boot_Window::Missing_Firmware_Image_Asks_Before_The_Echo_Test_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("tested");
    QTest::newRow("firmware + configuration, No") << 0 << false << true << false;
    QTest::newRow("firmware + configuration, Yes") << 0 << true << true << true;
    QTest::newRow("firmware, No") << 1 << false << true << false;
    // Configuration only needs no firmware image, so there is no question and the echo test runs.
    QTest::newRow("configuration needs none") << 2 << false << false << true;
}

void Tst_Boot_Window::Missing_Firmware_Image_Asks_Before_The_Echo_Test()
{
    QFETCH(int, option);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, tested);
    Bench b;
    QVERIFY(QFile::remove(b.Exe.filePath("MASTER/Sim40925K.sim")));
    Silent_Echo& silent = b.Use_Silent_Echo();
    b.Boot().show();
    b.Boot().CB_Update_Options->setCurrentIndex(option);
    // Exactly one answer is scripted; any further question would be answered No.
    b.Dialogs.Answers = {answer};
    b.Update_And_Wait();
    // The question, if one was asked, is the first message, ahead of any verdict.
    const bool was_asked = !b.Dialogs.Messages.isEmpty() && b.Dialogs.Messages.first().Kind == "question";
    QCOMPARE(was_asked, asked);
    if (asked)
        QCOMPARE(b.Dialogs.Messages.first().Text,
                 S(Text_Id::Update_Ask_No_Firmware) + "\n" + b.Exe.filePath("MASTER/Sim40925K.sim"));
    // Requests were sent only if the echo test ran.
    QCOMPARE(silent.Requests > 0, tested);
    b.Boot().reject();
}

// The window's headline, then what the system lacks, each said once.
void Tst_Boot_Window::Missing_Echo_Privilege_Is_Explained_Once()
{
    Bench b;
    Silent_Echo& refusing = b.Use_Silent_Echo();
    refusing.Refusal = {Echo_Status::No_Socket, 0,
                        "An unprivileged ICMP socket needs the program's group (0) within net.ipv4.ping_group_range, "
                        "which is \"1 0\" (Permission denied). A raw ICMP socket needs the CAP_NET_RAW capability, "
                        "which the program does not have (Operation not permitted)."};
    b.Boot().show();
    b.Update_And_Wait();
    QCOMPARE(b.Dialogs.Messages.size(), 1);
    QCOMPARE(b.Dialogs.Last_Kind(), QString("error"));
    const QString text = b.Dialogs.Last_Text();
    // The window's own headline comes first, followed by the system's explanation.
    QVERIFY2(text.startsWith(S(Text_Id::Update_No_Echo_Socket) + "\n"), qPrintable(text));
    // Each missing privilege is mentioned exactly once, so the explanation is not repeated.
    for (const char* said_once : {"ping_group_range", "CAP_NET_RAW"})
        QVERIFY2(text.count(said_once, Qt::CaseInsensitive) == 1, qPrintable(text));
    // A refused send ends the test after one request, with no retries.
    QCOMPARE(refusing.Requests, 1);
    b.Boot().reject();
}

void Tst_Boot_Window::Bad_Address_Is_An_Error()
{
    Bench b;
    b.Boot().show();
    // The third byte is empty and 300 does not fit in a byte.
    b.Type_Address("192", "168", "", "300");
    b.Update_And_Wait();
    QCOMPARE(b.Dialogs.Last_Kind(), QString("error"));
    QCOMPARE(b.Dialogs.Last_Text(), QString("Error!!! Check the Ip Address"));
    // A bad address stops the update before any job file is written.
    QVERIFY(!QFile::exists(b.Exe.filePath("Ethernet_Update.xml")));
    b.Boot().reject();
}

void Tst_Boot_Window::Updater_Still_Running_After_The_Wait_Blocks_A_New_Update()
{
    Bench b(3);
    // The window waits at most 300 ms for the 3 second updater, so the update returns while it
    // still runs.
    b.Main->Starter->Wait_Limit_Ms = 300;
    b.Boot().show();
    b.Type_Address("127", "0", "0", "1");
    QElapsedTimer t;
    t.start();
    b.Update_And_Wait();
    // Well under the updater's 3 seconds, which shows the wait stopped at its limit.
    QVERIFY(t.elapsed() < 2500); // stopped waiting at the limit
    QVERIFY(b.Dialogs.Messages.isEmpty());
    QVERIFY(b.Main->Starter->Running());
    // A new update from the window is refused while the updater runs.
    b.Boot().Btn_Update->click();
    QCOMPARE(b.Dialogs.Last_Text(), S(Text_Id::Update_Updater_Running));
    b.Boot().reject();
    b.Dialogs.Messages.clear();
    // Step 7 from the main window is refused too, before any compile.
    b.Main->Btn_CreateBin->click();
    QCOMPARE(b.Dialogs.Last_Text(), S(Text_Id::Update_Updater_Running));
    // Lets the updater run to its end before the Bench and its folder go away, and confirms it
    // ended.
    QTRY_VERIFY_WITH_TIMEOUT(!b.Main->Starter->Running(), 10000);
    QVERIFY(QString::fromUtf8(Read_All(b.Exe.filePath("updater_ran.txt"))).contains("ended"));
}

void Tst_Boot_Window::Missing_Updater_Is_Reported_With_Its_Path()
{
    Bench b;
    QFile::remove(b.Exe.filePath("Ethernet_Update"));
    b.Boot().show();
    b.Type_Address("127", "0", "0", "1");
    b.Update_And_Wait();
    QCOMPARE(b.Dialogs.Last_Kind(), QString("error"));
    // The error is the fixed text followed directly by the full path of the updater that could not
    // start.
    QVERIFY(
        b.Dialogs.Last_Text().startsWith(S(Text_Id::Update_Updater_Not_Started) + b.Exe.filePath("Ethernet_Update")));
    b.Boot().reject();
}

void Tst_Boot_Window::Each_Update_Is_Recorded_In_The_History_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("updater ends") << "ends"
                                  << "updater exit code 0";
    QTest::newRow("updater fails") << "fails"
                                   << "updater exit code 3";
    // Only the prefix is compared; the system's reason follows it.
    QTest::newRow("no updater") << "missing"
                                << "updater cannot start: ";
    QTest::newRow("no echo answer") << "silent"
                                    << "device not found";
}

void Tst_Boot_Window::Each_Update_Is_Recorded_In_The_History()
{
    QFETCH(QString, how);
    QFETCH(QString, outcome);
    Bench b;
    const QDir project(Q(b.Main->State.Project_Dir));
    const QByteArray image = "an image";
    QFile bank(project.filePath("bin/bank.bin"));
    QVERIFY(bank.open(QIODevice::WriteOnly));
    bank.write(image);
    bank.close();
    if (how == "fails") {
        // The updater exits with the status written here, 3, which the data row expects as
        // "updater exit code 3".
        QFile exit_code(b.Exe.filePath("updater_exit"));
        QVERIFY(exit_code.open(QIODevice::WriteOnly));
        exit_code.write("3");
    }
    if (how == "missing")
        QFile::remove(b.Exe.filePath("Ethernet_Update"));
    if (how == "silent")
        b.Use_Silent_Echo();
    // An earlier record is shown when the window opens, and kept.
    QVERIFY(Append_Update_Record(b.Main->State.Project_Dir, {"earlier", "10.0.0.1", "Firmware", "", "", "done"}).Ok);
    b.Boot().show();
    // The status shows the latest record's time, address and outcome, separated by two spaces.
    QCOMPARE(b.Boot().L_Status->text(), S(Text_Id::Update_Last_Update) + "earlier  10.0.0.1  done");
    b.Type_Address("127", "0", "0", "1");
    b.Boot().CB_Update_Options->setCurrentIndex(2);
    b.Boot().CB_Update_Option_Read_Back->setChecked(true);
    // The button is clicked in the window directly, not through step 7, so the bank written above
    // is not recompiled.
    b.Update_And_Wait();

    std::vector<Update_Record> history;
    QVERIFY(Read_Update_History(b.Main->State.Project_Dir, history).Ok);
    QCOMPARE(int(history.size()), 2);
    QCOMPARE(Q(history[0].Time), QString("earlier"));
    const Update_Record& r = history[1];
    QVERIFY2(Q(r.Outcome).startsWith(outcome), qPrintable(Q(r.Outcome)));
    QCOMPARE(Q(r.IP_Address), QString("127.0.0.1"));
    QCOMPARE(Q(r.Options), QString("Configuration; read back"));
    // The fingerprint is taken from the bank file as it stands, here the bytes "an image".
    QCOMPARE(Q(r.Bank_SHA256), Q(SHA256_Hex(image.toStdString())));
    // The time is local time with its offset, for example +01:00 or -03:30.
    QVERIFY(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$)").match(Q(r.Time)).hasMatch());
    // The next showing tells how this run went.
    b.Boot().reject();
    b.Boot().show();
    QVERIFY(b.Boot().L_Status->text().startsWith(S(Text_Id::Update_Last_Update)));
    // After the next showing, the status names this run's address and outcome.
    QVERIFY(b.Boot().L_Status->text().endsWith(Q("127.0.0.1  " + r.Outcome)));
    b.Boot().reject();
}

void Tst_Boot_Window::Job_File_That_Cannot_Be_Written_Starts_No_Updater()
{
    Bench b;
    // The hook refuses every atomic write, so the job file cannot be written.
    Set_Atomic_Write_Fault_Hook([](const std::string&) { return false; });
    b.Boot().show();
    b.Type_Address("127", "0", "0", "1");
    b.Update_And_Wait();
    // Cleared before the checks. A failing QCOMPARE returns from the test and would otherwise
    // leave every later write refused.
    Set_Atomic_Write_Fault_Hook({});
    QCOMPARE(b.Dialogs.Last_Kind(), QString("error"));
    QVERIFY(b.Dialogs.Last_Text().contains("Ethernet_Update.xml"));
    // Without a job file the updater is never started.
    QVERIFY(!QFile::exists(b.Exe.filePath("updater_ran.txt")));
    b.Boot().reject();
}

void Tst_Boot_Window::Step_7_Without_Communication_Parameters_Stops_Before_Compiling()
{
    Bench b;
    // Without the parameters file, step 7 stops before compiling, and no bank appears.
    QFile::remove(Q(b.Main->State.File_ParGen));
    b.Main->Btn_CreateBin->click();
    QCOMPARE(b.Dialogs.Last_Kind(), QString("error"));
    QCOMPARE(b.Dialogs.Last_Text(), S(Text_Id::Update_No_Communication_Saved));
    QVERIFY(!QFile::exists(b.Exe.filePath("PROJECTS/Line1/bin/bank.bin")));
}

void Tst_Boot_Window::Step_7_Compile_Error_Opens_No_Window_And_Keeps_The_Old_Image()
{
    Bench b;
    const QString bank = b.Exe.filePath("PROJECTS/Line1/bin/bank.bin");
    QFile old(bank);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old image");
    old.close();
    QFile broken(Q(b.Main->State.File_SDO_Server));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Cut off inside an attribute, so the file is not well-formed XML.
    broken.write("<SDO_Server><row Index=");
    broken.close();
    b.Main->Btn_CreateBin->click();
    QCOMPARE(b.Dialogs.Last_Kind(), QString("error"));
    // The error names the damaged file.
    QVERIFY(b.Dialogs.Last_Text().contains("SDO_Server_CANopen.xml"));
    QVERIFY(!b.Boot().isVisible());
    // A failed compile leaves the previous image untouched, and the update window is never shown.
    QCOMPARE(Read_All(bank), QByteArray("old image"));
}

QTEST_MAIN(Tst_Boot_Window)
#include "tst_boot_window.moc"
