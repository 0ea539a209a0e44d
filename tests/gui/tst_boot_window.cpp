// The update window and step 7, driven for real offscreen: echo requests to 127.0.0.1, the
// job file and a stand-in updater.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <utility>

#include "core/app/projects.h"
#include "core/common/file_io.h"
#include "core/compiler/bank.h"
#include "core/update/echo.h"
#include "core/update/send_ping.h"
#include "gui/app/main_window.h"
#include "gui/common/qt_text.h"
#include "gui/update/boot_window.h"
#include "gui/update/program_starter.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;
using zvz::test::With_Modal;

namespace {

// A device that never answers, on a clock the test moves by itself.
class Silent_Echo final : public Echo_Client {
public:
    int Requests = 0;
    Echo_Reply Send_Request(const std::string&, const std::string&) override
    {
        ++Requests;
        return {Echo_Status::Pending, 0, {}};
    }
    Echo_Reply Poll_Reply(int) override { return {Echo_Status::Pending, 0, {}}; }
};

class Fast_Clock final : public Tick_Clock {
public:
    std::int64_t Now = 0;
    std::function<void()> While_Waiting; // runs once, in the middle of the echo test
    std::int64_t Now_Ms() override { return Now; }
    void Sleep_Ms(int ms) override
    {
        Now += ms;
        if (While_Waiting && Now >= 1000)
            std::exchange(While_Waiting, nullptr)();
    }
};

QByteArray Read_All(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program folder with an open project whose communication parameters were saved, and the
// stand-in updater beside the program.
struct Bench {
    QTemporaryDir Exe;
    Scripted_Dialogs Dialogs;
    std::unique_ptr<TFZivizazidaeFirmWare> Main;

    explicit Bench(double updater_seconds = 0)
    {
        QFile::copy(QString(ZVZ_FIXTURES) + "/update/Ethernet_Update", Exe.filePath("Ethernet_Update"));
        QFile::setPermissions(Exe.filePath("Ethernet_Update"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile sleep(Exe.filePath("updater_sleep"));
        if (sleep.open(QIODevice::WriteOnly))
            sleep.write(QByteArray::number(updater_seconds));
        sleep.close();
        Main = std::make_unique<TFZivizazidaeFirmWare>(Exe.path());
        Create_Project(Main->State, "Line1");
        QFile pg(Q(Main->State.File_ParGen));
        if (pg.open(QIODevice::WriteOnly))
            pg.write("<Par_Gen><CAN_ID_DEV>5</CAN_ID_DEV></Par_Gen><!--SW_VERSION = 2.002-->");
    }
    TFBoot& Boot() { return *Main->FBoot; }
    void Type_Address(const char* a, const char* b, const char* c, const char* d)
    {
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
    void Step_7_End_To_End_With_Loopback_Echo_And_Updater();
    void No_Answer_Warns_And_Writes_Nothing();
    void Bad_Address_Is_An_Error();
    void A_Click_During_The_Echo_Test_Starts_Nothing();
    void Updater_Still_Running_After_The_Wait_Blocks_A_New_Update();
    void Missing_Updater_Is_Reported_With_Its_Path();
    void Job_File_That_Cannot_Be_Written_Starts_No_Updater();
    void Step_7_Without_Communication_Parameters_Stops_Before_Compiling();
    void Step_7_Compile_Error_Opens_No_Window_And_Keeps_The_Old_Image();
};

void Tst_Boot_Window::First_Showing_After_A_Fresh_Start()
{
    Bench b;
    b.Boot().show();
    QCOMPARE(b.Boot().size(), QSize(449, 230));
    QCOMPARE(b.Boot().P_Title->geometry(), QRect(0, 0, 449, 69));
    QCOMPARE(b.Boot().P_Button->geometry(), QRect(0, 190, 449, 40));
    QCOMPARE(b.Boot().Address_Text(), QString("192.168.2.205"));
    QCOMPARE(b.Boot().CB_Update_Options->currentIndex(), 0);
    QCOMPARE(b.Boot().CB_Update_Options->currentText(), QString("Firmware + Configuration"));
    QCOMPARE(b.Boot().CB_Update_Options->count(), 3);
    QVERIFY(b.Boot().CB_Update_Option_Read_Back->isChecked());
    QCOMPARE(b.Boot().windowTitle(), QString("Update Device by Ethernet (UDP)"));
    QCOMPARE(b.Boot().Btn_Update->text(), QString("Execute Update Firmware"));
    b.Boot().reject();
}

void Tst_Boot_Window::Stored_Address_That_Does_Not_Split_Keeps_The_Edits()
{
    Bench b;
    b.Boot().show();
    b.Type_Address("10", "1", "2", "3");
    b.Boot().reject();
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
    QTest::keyClick(b.Boot().E_IP4, '.');
    QCOMPARE(b.Boot().E_IP4->text(), QString("10"));
    QCOMPARE(QApplication::focusWidget(), b.Boot().E_IP4);
    b.Boot().reject();
}

void Tst_Boot_Window::Step_7_End_To_End_With_Loopback_Echo_And_Updater()
{
    Bench b(0.3);
    const QString bank = b.Exe.filePath("PROJECTS/Line1/bin/bank.bin");
    With_Modal([&] { b.Main->Btn_CreateBin->click(); },
               [&](QWidget* modal) {
                   QCOMPARE(modal, static_cast<QWidget*>(&b.Boot()));
                   QCOMPARE(QFileInfo(bank).size(), qint64(Bank_File_Size));
                   b.Type_Address("127", "0", "0", "1");
                   b.Boot().CB_Update_Options->setCurrentIndex(2);
                   b.Boot().CB_Update_Option_Read_Back->setChecked(false);
                   QElapsedTimer t;
                   t.start();
                   b.Boot().Btn_Update->click();
                   QVERIFY2(b.Dialogs.Messages.isEmpty(), qPrintable(b.Dialogs.Last_Text()));
                   QVERIFY(t.elapsed() >= 250);   // waited for the updater's end
                   QVERIFY(b.Boot().isVisible()); // the window stays open
                   b.Boot().Btn_Cancel->click();
               });
    const QString ran = QString::fromUtf8(Read_All(b.Exe.filePath("updater_ran.txt")));
    QVERIFY2(ran.contains("args:0"), qPrintable(ran));
    QVERIFY2(ran.contains("cwd:" + QDir::currentPath() + "\n"), qPrintable(ran));
    QVERIFY(ran.contains("ended"));
    const QByteArray job = Read_All(b.Exe.filePath("updater_job_copy.xml"));
    QVERIFY(job.contains("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>"));
    QCOMPARE(job.count("<Operation>"), 1);
    QVERIFY(job.contains("<Ope_FileName>" + b.Exe.filePath("PROJECTS/Line1/bin/bank.bin").toUtf8()));
    QVERIFY(job.contains("<Ope_Read_Back>0</Ope_Read_Back>"));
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
    Silent_Echo silent;
    Fast_Clock clock;
    b.Boot().Use_Echo(silent, clock);
    b.Boot().show();
    b.Type_Address("10", "9", "8", "7");
    b.Boot().Btn_Update->click();
    QCOMPARE(b.Dialogs.Last_Kind(), QString("warning"));
    QCOMPARE(b.Dialogs.Last_Text(), QString("Device Not Found!"));
    QCOMPARE(b.Boot().ping_res(), 2);
    QVERIFY(clock.Now >= 5000 && clock.Now < 6000);
    QVERIFY(silent.Requests >= 10);
    QVERIFY(!QFile::exists(b.Exe.filePath("Ethernet_Update.xml")));
    QVERIFY(!QFile::exists(b.Exe.filePath("updater_ran.txt")));
    QCOMPARE(Q(b.Main->State.Last_IP_Address), QString("192.168.2.205"));
    b.Boot().reject();
}

void Tst_Boot_Window::A_Click_During_The_Echo_Test_Starts_Nothing()
{
    Bench b;
    Silent_Echo silent;
    Fast_Clock clock;
    bool closed_meanwhile = true;
    clock.While_Waiting = [&] {
        b.Boot().Btn_Update->click();
        b.Boot().reject();
        closed_meanwhile = !b.Boot().isVisible();
    };
    b.Boot().Use_Echo(silent, clock);
    b.Boot().show();
    b.Boot().Btn_Update->click();
    QVERIFY(!closed_meanwhile);
    QCOMPARE(b.Dialogs.Messages.size(), 1); // one test, one verdict
    QVERIFY(clock.Now < 6000);
    QVERIFY(b.Boot().Btn_Update->isEnabled());
    b.Boot().reject();
}

void Tst_Boot_Window::Bad_Address_Is_An_Error()
{
    Bench b;
    b.Boot().show();
    b.Type_Address("192", "168", "", "300");
    b.Boot().Btn_Update->click();
    QCOMPARE(b.Dialogs.Last_Kind(), QString("error"));
    QCOMPARE(b.Dialogs.Last_Text(), QString("Error!!! Check the Ip Address"));
    QVERIFY(!QFile::exists(b.Exe.filePath("Ethernet_Update.xml")));
    b.Boot().reject();
}

void Tst_Boot_Window::Updater_Still_Running_After_The_Wait_Blocks_A_New_Update()
{
    Bench b(3);
    b.Main->Starter->Wait_Limit_Ms = 300;
    b.Boot().show();
    b.Type_Address("127", "0", "0", "1");
    QElapsedTimer t;
    t.start();
    b.Boot().Btn_Update->click();
    QVERIFY(t.elapsed() < 2500); // stopped waiting at the limit
    QVERIFY(b.Dialogs.Messages.isEmpty());
    QVERIFY(b.Main->Starter->Running());
    b.Boot().Btn_Update->click();
    QCOMPARE(b.Dialogs.Last_Text(), S(1039));
    b.Boot().reject();
    b.Dialogs.Messages.clear();
    b.Main->Btn_CreateBin->click();
    QCOMPARE(b.Dialogs.Last_Text(), S(1039));
    QTRY_VERIFY_WITH_TIMEOUT(!b.Main->Starter->Running(), 10000);
    QVERIFY(QString::fromUtf8(Read_All(b.Exe.filePath("updater_ran.txt"))).contains("ended"));
}

void Tst_Boot_Window::Missing_Updater_Is_Reported_With_Its_Path()
{
    Bench b;
    QFile::remove(b.Exe.filePath("Ethernet_Update"));
    b.Boot().show();
    b.Type_Address("127", "0", "0", "1");
    b.Boot().Btn_Update->click();
    QCOMPARE(b.Dialogs.Last_Kind(), QString("error"));
    QVERIFY(b.Dialogs.Last_Text().startsWith(S(1042) + b.Exe.filePath("Ethernet_Update")));
    b.Boot().reject();
}

void Tst_Boot_Window::Job_File_That_Cannot_Be_Written_Starts_No_Updater()
{
    Bench b;
    Set_Atomic_Write_Fault_Hook([](const std::string&) { return false; });
    b.Boot().show();
    b.Type_Address("127", "0", "0", "1");
    b.Boot().Btn_Update->click();
    Set_Atomic_Write_Fault_Hook({});
    QCOMPARE(b.Dialogs.Last_Kind(), QString("error"));
    QVERIFY(b.Dialogs.Last_Text().contains("Ethernet_Update.xml"));
    QVERIFY(!QFile::exists(b.Exe.filePath("updater_ran.txt")));
    b.Boot().reject();
}

void Tst_Boot_Window::Step_7_Without_Communication_Parameters_Stops_Before_Compiling()
{
    Bench b;
    QFile::remove(Q(b.Main->State.File_ParGen));
    b.Main->Btn_CreateBin->click();
    QCOMPARE(b.Dialogs.Last_Kind(), QString("error"));
    QCOMPARE(b.Dialogs.Last_Text(), S(1038));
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
    broken.write("<SDO_Server><row Index=");
    broken.close();
    b.Main->Btn_CreateBin->click();
    QCOMPARE(b.Dialogs.Last_Kind(), QString("error"));
    QVERIFY(b.Dialogs.Last_Text().contains("SDO_Server_CANopen.xml"));
    QVERIFY(!b.Boot().isVisible());
    QCOMPARE(Read_All(bank), QByteArray("old image"));
}

QTEST_MAIN(Tst_Boot_Window)
#include "tst_boot_window.moc"
