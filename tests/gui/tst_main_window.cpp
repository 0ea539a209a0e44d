// The main window and the two project dialogs, driven for real offscreen.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QtTest>

#include "core/app/projects.h"
#include "core/app/settings.h"
#include "gui/app/about.h"
#include "gui/app/main_window.h"
#include "gui/check/project_check_window.h"
#include "gui/l10n/soft_options.h"
#include "gui/update/boot_window.h"
#include "gui/editors/par_gen_window.h"
#include "gui/editors/table_editor.h"
#include "gui/app/project_dialogs.h"
#include "gui/common/qt_text.h"
#include "support/scripted_dialogs.h"

using namespace zvz;

namespace {
// A German language file beside the program in exe.
bool Write_German(const QTemporaryDir& exe, const QByteArray& lines)
{
    QDir(exe.path()).mkpath("LANGUAGE");
    QFile lng(exe.filePath("LANGUAGE/Deutsch.lng"));
    // True only when the file opens and every byte is written, so callers can QVERIFY the write
    // before starting a window that reads it.
    return lng.open(QIODevice::WriteOnly) && lng.write(lines) == lines.size();
}
} // namespace
using zvz::test::Scripted_Dialogs;
using zvz::test::With_Modal;

// Each slot builds its own temporary program folder and main window, with Scripted_Dialogs in
// scope so that messages, choosers and opened links are recorded instead of shown.
class Tst_Main_Window : public QObject {
    Q_OBJECT

private slots:
    void First_Start_Creates_Folders_And_Refuses_Project_Steps();
    void New_Project_With_A_Blank_Becomes_Active();
    void New_Project_Refusals_data();
    void New_Project_Refusals();
    void Enter_In_The_Name_Field_Acts_As_OK();
    void Open_Dialog_Preselects_Case_Insensitively();
    void Open_With_No_Project_Takes_The_First_Folder();
    void Settings_Round_Trip_Through_Close_And_Restart();
    void Remembered_Project_Without_Folder_Stays_Closed_But_Is_Written_Back();
    void Language_File_Overrides_And_Change_Language_Updates_Windows();
    void Other_Windows_Are_Made_On_First_Use_In_The_Language_Then_data();
    void Other_Windows_Are_Made_On_First_Use_In_The_Language_Then();
    void Fixed_Client_Area_And_Captions();
    void Button_Icons_Are_The_Style_Pictures_data();
    void Button_Icons_Are_The_Style_Pictures();
    void Eds_Step_Asks_Before_Overwriting_And_Remembers_The_Name();
    void Report_Is_Written_As_HTML_Or_PDF();
    void Double_Click_On_A_Project_Opens_It();
    void Only_A_Close_Box();
    void Every_Window_Opens_Centred_Over_The_Main_Window_Each_Time();
    void A_Link_Without_A_Browser_Says_So();
};

void Tst_Main_Window::First_Start_Creates_Folders_And_Refuses_Project_Steps()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    // Constructing the main window on an empty folder is what creates MASTER, PROJECTS and
    // LANGUAGE; the loop below checks each one by name.
    TFZivizazidaeFirmWare w(exe.path());
    for (const char* dir : {"MASTER", "PROJECTS", "LANGUAGE"})
        QVERIFY2(QDir(exe.filePath(dir)).exists(), dir);
    QCOMPARE(w.L_Conf_Line1->text(), QString("None Configuration Opened "));
    QCOMPARE(w.L_Conf_Line2->text(), QString("Use Step1 to open or create new configuration"));

    const QList<QPushButton*> project_steps = {w.Btn_Prm_Gen,     w.Btn_SDO_Server_CANopen, w.Btn_SDO_Client_CANopen,
                                               w.Btn_PDO_CANopen, w.Btn_CANopen_EDS,        w.Btn_DeviceNet_EDS,
                                               w.Btn_CreateBin};
    // Each of the seven project steps needs an open project, so each click must raise exactly one
    // error; clearing Messages first keeps one button's message from counting for the next.
    for (QPushButton* b : project_steps) {
        dialogs.Messages.clear();
        b->click();
        QCOMPARE(dialogs.Messages.size(), 1);
        QCOMPARE(dialogs.Last_Kind(), QString("error"));
        QCOMPARE(dialogs.Last_Text(), QString("Error! Project not Valid"));
    }
}

void Tst_Main_Window::New_Project_With_A_Blank_Becomes_Active()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    // With_Modal clicks New and hands the dialog that opens to the second function, which must end
    // it; here the name field starts empty and OK accepts the typed name.
    With_Modal([&] { w.Btn_New->click(); },
               [&](QWidget* modal) {
                   auto* dlg = qobject_cast<TFNew_Project*>(modal);
                   QVERIFY(dlg);
                   QVERIFY(dlg->E_New_Proj->text().isEmpty());
                   QTest::keyClicks(dlg->E_New_Proj, "Plant A");
                   dlg->Btn_OK->click();
               });
    // No message means the name was taken; the project folder, its bin subfolder and the
    // ParGen.xml path all follow from PROJECTS plus the name, e.g. PROJECTS/Plant A/ParGen.xml.
    QVERIFY(dialogs.Messages.isEmpty());
    QCOMPARE(Q(w.State.Project_Name), QString("Plant A"));
    QCOMPARE(Q(w.State.Project_Dir), exe.filePath("PROJECTS/Plant A"));
    QVERIFY(QDir(exe.filePath("PROJECTS/Plant A/bin")).exists());
    QCOMPARE(Q(w.State.File_ParGen), exe.filePath("PROJECTS/Plant A/ParGen.xml"));
    QCOMPARE(w.L_Conf_Line1->text(), QString("Opened Configuration of the Converter : "));
    QCOMPARE(w.L_Conf_Line2->text(), QString("Plant A"));
}

// Each row pairs a refused name with the exact error text; only the existing-folder case has its
// own wording, and the empty name uses "Name Project" with a capital P while the others use "Name
// project".
void Tst_Main_Window::New_Project_Refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "Error! Name Project is not valid";
    QTest::newRow("exists") << "Line1"
                            << "Error! Name project is not valid because directory already exists";
    QTest::newRow("parent") << "../x"
                            << "Error! Name project is not valid";
    QTest::newRow("nested") << "a/b"
                            << "Error! Name project is not valid";
    QTest::newRow("dot") << "."
                         << "Error! Name project is not valid";
    QTest::newRow("dotdot") << ".."
                            << "Error! Name project is not valid";
}

void Tst_Main_Window::New_Project_Refusals()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QTemporaryDir exe;
    // Pre-creates PROJECTS/Line1 so the "exists" row has a folder to collide with.
    QDir(exe.path()).mkpath("PROJECTS/Line1");
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    // Dereferencing FNew_Project makes the dialog if needed; showing it modelessly lets the OK
    // click run to its end without a nested event loop.
    TFNew_Project& dlg = *w.FNew_Project;
    dlg.show();
    dlg.E_New_Proj->setText(name);
    dlg.Btn_OK->click();
    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Last_Kind(), QString("error"));
    QCOMPARE(dialogs.Last_Text(), message);
    // A refused name leaves the dialog open for another try and opens no project.
    QVERIFY(dlg.isVisible());
    QVERIFY(w.State.Project_Dir.empty());
    // "../x" would land at exe/x and "a/b" at PROJECTS/a, so these two checks show neither path
    // was created.
    QVERIFY(!QDir(exe.filePath("x")).exists());
    QVERIFY(!QDir(exe.filePath("PROJECTS/a")).exists());
    // Closes the dialog, which is still open after the refusal.
    dlg.reject();
}

void Tst_Main_Window::Enter_In_The_Name_Field_Acts_As_OK()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    TFNew_Project& dlg = *w.FNew_Project;
    dlg.show();
    // Return with an empty field gives the same error as OK, so the key is wired to the OK path.
    QTest::keyClick(dlg.E_New_Proj, Qt::Key_Return);
    QCOMPARE(dialogs.Last_Text(), QString("Error! Name Project is not valid"));
    QTest::keyClicks(dlg.E_New_Proj, "P1");
    QTest::keyClick(dlg.E_New_Proj, Qt::Key_Return);
    // Still one message, the first error; the second Return accepted P1, hid the dialog and
    // created PROJECTS/P1/bin.
    QCOMPARE(dialogs.Messages.size(), 1);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(QDir(exe.filePath("PROJECTS/P1/bin")).exists());
}

void Tst_Main_Window::Open_Dialog_Preselects_Case_Insensitively()
{
    QTemporaryDir exe;
    QDir root(exe.path());
    // ".hidden" and the plain file notes.txt are there to be left out of the list; only "alpha"
    // and "line1" should appear.
    for (const char* d : {"PROJECTS/alpha", "PROJECTS/line1", "PROJECTS/.hidden"})
        root.mkpath(d);
    QFile plain(exe.filePath("PROJECTS/notes.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The immediately run lambda builds settings naming "line1" as the remembered project; they
    // are written before the window starts so the window reads them.
    Write_Settings(U(exe.filePath("Zivizazida.xml")), [] {
        Settings_Values v;
        v.Project_Name = "line1";
        return v;
    }());
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    // The active project is "line1"; a second folder differs only in letter case.
    w.State.Project_Dir = U(exe.filePath("PROJECTS/LINE1"));
    With_Modal([&] { w.Btn_Open->click(); },
               [&](QWidget* modal) {
                   auto* dlg = qobject_cast<TFOpenConf*>(modal);
                   QVERIFY(dlg);
                   QStringList listed = dlg->SL;
                   // Sorted before comparing because the test does not fix the dialog's listing
                   // order.
                   listed.sort();
                   QCOMPARE(listed, QStringList({"alpha", "line1"}));
                   // The current item and Name_Conf are "line1" although Project_Dir ends in
                   // LINE1: the case-insensitive match the test is named for.
                   QCOMPARE(dlg->ListBox1->currentItem()->text(), QString("line1"));
                   QCOMPARE(dlg->Name_Conf, QString("line1"));
                   dlg->Btn_OK->click();
               });
    // After OK the project folder takes the case of the listed folder, PROJECTS/line1, not the
    // LINE1 set above.
    QCOMPARE(Q(w.State.Project_Dir), exe.filePath("PROJECTS/line1"));
    QCOMPARE(w.L_Conf_Line2->text(), QString("line1"));
}

void Tst_Main_Window::Open_With_No_Project_Takes_The_First_Folder()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    {
        TFZivizazidaeFirmWare w(exe.path());
        // An empty PROJECTS folder: OK returns an empty name and no project is open.
        With_Modal([&] { w.Btn_Open->click(); },
                   [&](QWidget* modal) {
                       auto* dlg = qobject_cast<TFOpenConf*>(modal);
                       QVERIFY(dlg);
                       // An empty PROJECTS folder gives an empty list; OK then leaves Project_Dir
                       // empty.
                       QCOMPARE(dlg->ListBox1->count(), 0);
                       dlg->Btn_OK->click();
                   });
        QVERIFY(w.State.Project_Dir.empty());
    }
    QDir(exe.path()).mkpath("PROJECTS/Only");
    TFZivizazidaeFirmWare w(exe.path());
    With_Modal([&] { w.Btn_Open->click(); },
               [&](QWidget* modal) { qobject_cast<TFOpenConf*>(modal)->Btn_OK->click(); });
    QCOMPARE(Q(w.State.Project_Name), QString("Only"));
    QCOMPARE(Q(w.State.Project_Dir), exe.filePath("PROJECTS/Only"));
}

void Tst_Main_Window::Settings_Round_Trip_Through_Close_And_Restart()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    {
        TFZivizazidaeFirmWare w(exe.path());
        // Create_Project creates and opens Kiln in the window's state without going through the
        // dialog.
        QVERIFY(Create_Project(w.State, "Kiln") == Create_Result::Created);
        w.State.Last_IP_Address = "10.0.0.7";
        w.State.Enable_Internet = true;
        w.State.Double_Click_Auto_Size = true;
        w.show();
        // The Close button hides the window; the settings read after the block show what the
        // window saved, including Enable_Update, still false because it was never set.
        w.Btn_Close->click();
        QVERIFY(!w.isVisible());
    }
    Settings_Values v = Read_Settings(U(exe.filePath("Zivizazida.xml")));
    QCOMPARE(Q(v.Project_Name), QString("Kiln"));
    QCOMPARE(Q(v.Last_IP_Address), QString("10.0.0.7"));
    QVERIFY(v.Enable_Internet);
    QVERIFY(!v.Enable_Update);
    QVERIFY(v.Double_Click_Auto_Size);

    // A new window on the same folder reads the settings back and reopens Kiln from them.
    TFZivizazidaeFirmWare again(exe.path());
    QCOMPARE(Q(again.State.Project_Dir), exe.filePath("PROJECTS/Kiln"));
    QCOMPARE(again.L_Conf_Line2->text(), QString("Kiln"));
    QVERIFY(again.State.Enable_Internet);
    QVERIFY(!again.Timer_Update.isActive()); // the periodic check needs both options
}

void Tst_Main_Window::Remembered_Project_Without_Folder_Stays_Closed_But_Is_Written_Back()
{
    QTemporaryDir exe;
    Settings_Values v;
    v.Project_Name = "Gone";
    v.Enable_Internet = true;
    v.Enable_Update = true;
    // Both Enable_Internet and Enable_Update are set, so the update timer is expected to run;
    // Project_Name names a folder that is never created.
    QVERIFY(Write_Settings(U(exe.filePath("Zivizazida.xml")), v).Ok);
    Scripted_Dialogs dialogs;
    {
        TFZivizazidaeFirmWare w(exe.path());
        // No PROJECTS/Gone folder exists, so no project opens and the status lines show the
        // no-configuration text.
        QVERIFY(w.State.Project_Dir.empty());
        QCOMPARE(w.L_Conf_Line1->text(), QString("None Configuration Opened "));
        QVERIFY(w.Timer_Update.isActive());
        // The test pins the periodic check at 60000 milliseconds, one minute.
        QCOMPARE(w.Timer_Update.interval(), 60000);
        w.close();
    }
    // The missing project's name survives the close: the settings file still names Gone instead of
    // being cleared.
    QCOMPARE(Q(Read_Settings(U(exe.filePath("Zivizazida.xml"))).Project_Name), QString("Gone"));
}

void Tst_Main_Window::Language_File_Overrides_And_Change_Language_Updates_Windows()
{
    QTemporaryDir exe;
    // The file holds STRn = text lines with CR LF endings; STR15 carries extra text after "/#/",
    // and the button text checked below keeps only the part before it.
    QVERIFY(Write_German(exe, "\xEF\xBB\xBFSTR0 = Anfang\r\nSTR9 = \xC2\xB6Keine Konfiguration ge\xC3\xB6"
                              "ffnet \xC2\xB6\r\n"
                              "STR15 = Neue Konfiguration /#/ Knopf\r\nSTR102 = Name der neuen Konfiguration\r\n"));
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    // Before any language is loaded the texts are the built-in English ones.
    QCOMPARE(w.L_Begin->text(), QString("Begin"));
    w.State.Language = "Deutsch";
    Load_Language(w.State);
    // Loading alone changes no window; Change_Language applies the texts everywhere.
    QCOMPARE(w.Btn_New->text(), QString("New Configuration"));
    w.Change_Language();
    QCOMPARE(w.L_Begin->text(), QString("Anfang"));
    // The expected label is built from UTF-8, so the German text read from the file must keep its
    // non-ASCII letter.
    QCOMPARE(w.L_Conf_Line1->text(), QString::fromUtf8("Keine Konfiguration ge\xC3\xB6"
                                                       "ffnet "));
    QCOMPARE(w.Btn_New->text(), QString("Neue Konfiguration"));
    // The file has no key for the Open button, so its English text stays.
    QCOMPARE(w.Btn_Open->text(), QString("Open Configuration"));
    bool found = false;
    // The new-project dialog's label is checked too, so Change_Language reaches the windows the
    // main window owns, not only its own widgets.
    for (QLabel* l : w.FNew_Project->findChildren<QLabel*>())
        found = found || l->text() == "Name der neuen Konfiguration";
    QVERIFY(found);
    // Back to English for the other tests of this program.
    w.State.Language = "English";
    Load_Language(w.State);
    w.Change_Language();
    QCOMPARE(w.L_Begin->text(), QString("Begin"));
}

void Tst_Main_Window::Other_Windows_Are_Made_On_First_Use_In_The_Language_Then_data()
{
    // True makes the two dialogs before the switch to German; false leaves them unmade until after
    // it.
    QTest::addColumn<bool>("made_before_change");
    QTest::newRow("made before the language changes") << true;
    QTest::newRow("made after the language changes") << false;
}

void Tst_Main_Window::Other_Windows_Are_Made_On_First_Use_In_The_Language_Then()
{
    QFETCH(bool, made_before_change);
    QTemporaryDir exe;
    QVERIFY(Write_German(exe, "STR100 = Neue Konfiguration\r\nSTR200 = Konfiguration \xC3\xB6"
                              "ffnen\r\n"));
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    // A start makes the main window alone: every other window costs nothing until it is used.
    QCOMPARE(w.findChildren<QDialog*>().size(), 0);
    if (made_before_change) {
        // Reading the titles is what makes the two dialogs here, and they start with the English
        // captions.
        QCOMPARE(w.FNew_Project->windowTitle(), S(Text_Id::New_Config_Caption));
        QCOMPARE(w.FOpenConf->windowTitle(), S(Text_Id::Open_Config_Caption));
    }
    w.State.Language = "Deutsch";
    Load_Language(w.State);
    w.Change_Language();
    // Two dialogs exist only when they were made before the switch; otherwise Change_Language made
    // none, and the next lines make them already in German.
    QCOMPARE(w.findChildren<QDialog*>().size(), made_before_change ? 2 : 0);
    QCOMPARE(w.FNew_Project->windowTitle(), QString("Neue Konfiguration"));
    QCOMPARE(w.FOpenConf->windowTitle(), QString::fromUtf8("Konfiguration \xC3\xB6"
                                                           "ffnen"));
    w.State.Language = "English";
    Load_Language(w.State);
    w.Change_Language();
    // Switching back to English before the test ends, as the language test does.
    QCOMPARE(w.FNew_Project->windowTitle(), S(Text_Id::New_Config_Caption));
}

void Tst_Main_Window::Fixed_Client_Area_And_Captions()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    // The window has a fixed size of 694 by 528, and buttons sit at fixed pixel rows: New is at
    // 376 - 6 * 44 = 112, six 44-pixel steps above Create Bin.
    QCOMPARE(w.size(), QSize(694, 528));
    QCOMPARE(w.windowTitle(), QString("Zelmor - Configurator SW40925 - CANopen / DeviceNet Slave "));
    QCOMPARE(w.Btn_CreateBin->geometry().top(), 376);
    QCOMPARE(w.Btn_CreateBin->size(), QSize(170, 36));
    QCOMPARE(w.Btn_New->geometry().top(), 376 - 6 * 44);
    QCOMPARE(w.Btn_CANopen_EDS->text(), QString("CANopen EDS"));
    QCOMPARE(w.Btn_CANopen_EDS->toolTip(), QString("Create CANopen EDS File of Converter"));
    // The update link is hidden at start.
    QVERIFY(w.LL_Update->isHidden());
    // Emitting the signal directly stands for a click on the link; Scripted_Dialogs records the
    // address instead of starting a browser.
    emit w.LL_Maker->linkActivated("http://www.example.com/HOME/default.asp?frompg=SW40925");
    QCOMPARE(dialogs.Opened_Urls, QStringList({"http://www.example.com/HOME/default.asp?frompg=SW40925"}));
}

void Tst_Main_Window::Button_Icons_Are_The_Style_Pictures_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("picture");
    // Each row names a button by object name and the QStyle standard pixmap expected as its icon;
    // Btn_Opz and Btn_Report share one picture.
    QTest::newRow("about, large") << "Btn_Info" << int(QStyle::SP_MessageBoxInformation);
    QTest::newRow("options, large") << "Btn_Opz" << int(QStyle::SP_FileDialogDetailedView);
    QTest::newRow("close, large") << "Btn_Close" << int(QStyle::SP_DialogCloseButton);
    QTest::newRow("new") << "Btn_New" << int(QStyle::SP_FileIcon);
    QTest::newRow("open") << "Btn_Open" << int(QStyle::SP_DialogOpenButton);
    QTest::newRow("parameters") << "Btn_Prm_Gen" << int(QStyle::SP_ComputerIcon);
    QTest::newRow("a table") << "Btn_PDO_CANopen" << int(QStyle::SP_FileDialogListView);
    QTest::newRow("EDS") << "Btn_DeviceNet_EDS" << int(QStyle::SP_DialogSaveButton);
    QTest::newRow("update") << "Btn_CreateBin" << int(QStyle::SP_DriveNetIcon);
    QTest::newRow("check, 15 pixels wide") << "Btn_Check" << int(QStyle::SP_DialogApplyButton);
    QTest::newRow("map") << "Btn_Map" << int(QStyle::SP_FileDialogContentsView);
    QTest::newRow("report, shares the options picture") << "Btn_Report" << int(QStyle::SP_FileDialogDetailedView);
}

void Tst_Main_Window::Button_Icons_Are_The_Style_Pictures()
{
    QFETCH(QString, button);
    QFETCH(int, picture);
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    // findChild looks the button up by object name, so a renamed button fails the QVERIFY instead
    // of crashing.
    auto* b = w.findChild<QPushButton*>(button);
    QVERIFY(b);
    // What the button paints, in every state it can be in, is what the style's full icon paints.
    const QIcon full = w.style()->standardIcon(static_cast<QStyle::StandardPixmap>(picture));
    // Comparing all four icon modes, not just Normal, catches an icon that matches only in its
    // plain state.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        const QImage shown = b->icon().pixmap(b->iconSize(), mode).toImage();
        const QImage expected = full.pixmap(b->iconSize(), mode).toImage();
        QVERIFY(!shown.isNull());
        // Both images are converted to one pixel format so the comparison is of pixels, not of
        // storage format.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    }
}

void Tst_Main_Window::Eds_Step_Asks_Before_Overwriting_And_Remembers_The_Name()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    // A project is created directly so the EDS steps have a project folder to write into.
    QVERIFY(Create_Project(w.State, "P") == Create_Result::Created);
    const QString target = exe.filePath("PROJECTS/P/out.eds");

    // Cancel in the chooser: nothing is written.
    w.Btn_CANopen_EDS->click();
    // With no name scripted, the chooser returns nothing; it was still opened in the project
    // folder.
    QCOMPARE(dialogs.Last_Save_Dir, exe.filePath("PROJECTS/P"));
    QVERIFY(!QFile::exists(target));

    // Save_Names scripts the chooser's next answer, and one click consumes it.
    dialogs.Save_Names = {target};
    w.Btn_CANopen_EDS->click();
    QVERIFY(dialogs.Messages.isEmpty());
    // Success shows no message; the status line is the EDS-written text plus the path in native
    // separators.
    QCOMPARE(w.L_Status->text(), S(Text_Id::EDS_Written) + QDir::toNativeSeparators(target));
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray canopen = f.readAll();
    f.close();
    // The CANopen file's bytes are kept so the test can later show that No leaves them untouched.
    QVERIFY(canopen.startsWith("[FileInfo]\r\n"));

    // The file exists now: No keeps it as it is.
    dialogs.Save_Names = {target};
    // Answers scripts the reply to the overwrite question: false is No.
    dialogs.Answers = {false};
    w.Btn_DeviceNet_EDS->click();
    QCOMPARE(dialogs.Last_Save_Name, QString()); // the CANopen file's name is not offered for DeviceNet
    QCOMPARE(dialogs.Last_Kind(), QString("question"));
    QCOMPARE(dialogs.Last_Text(), QString("File already exists! Do you want to overwrite the file?"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), canopen);
    f.close();

    // Yes writes the DeviceNet file over it.
    dialogs.Save_Names = {target};
    dialogs.Answers = {true};
    // The status is cleared so the check after this click shows that this write set it.
    w.L_Status->clear();
    w.Btn_DeviceNet_EDS->click();
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() != canopen);
    f.close();
    QCOMPARE(w.L_Status->text(), S(Text_Id::EDS_Written) + QDir::toNativeSeparators(target));

    // Each step offers the name chosen last in that step; cancelling writes nothing.
    const QString other = exe.filePath("PROJECTS/P/devicenet.eds");
    // Traced: the first DeviceNet click takes `other` and writes devicenet.eds; the CANopen click
    // has no name scripted and cancels while offering out.eds, its last name; the last DeviceNet
    // click cancels too while offering devicenet.eds; the status still names `other` because the
    // cancelled steps leave it alone.
    dialogs.Save_Names = {other};
    w.Btn_DeviceNet_EDS->click();
    w.Btn_CANopen_EDS->click();
    QCOMPARE(dialogs.Last_Save_Name, QString("out.eds"));
    w.Btn_DeviceNet_EDS->click();
    QCOMPARE(dialogs.Last_Save_Name, QString("devicenet.eds"));
    QCOMPARE(w.L_Status->text(), S(Text_Id::EDS_Written) + QDir::toNativeSeparators(other));

    // The status line follows a change of language.
    QVERIFY(Write_German(exe, "STR46 = \xC2\xB6"
                              "EDS-Datei geschrieben: \xC2\xB6\r\n"));
    w.State.Language = "Deutsch";
    Load_Language(w.State);
    w.Change_Language();
    // The status line is rebuilt from the stored path in the new language instead of keeping the
    // old sentence.
    QCOMPARE(w.L_Status->text(), "EDS-Datei geschrieben: " + QDir::toNativeSeparators(other));
    w.State.Language = "English";
    Load_Language(w.State);
    w.Change_Language();
    QCOMPARE(w.L_Status->text(), S(Text_Id::EDS_Written) + QDir::toNativeSeparators(other));
}

void Tst_Main_Window::Report_Is_Written_As_HTML_Or_PDF()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    // Report needs an open project.
    QVERIFY(!w.Btn_Report->isEnabled()); // no project open
    // The name contains markup so the HTML report can be checked for escaping.
    QVERIFY(Create_Project(w.State, "Kiln <b>2") == Create_Result::Created);
    // Set_Lang is called after Create_Project so the button's enabled state is brought up to date;
    // the check below expects it enabled.
    w.Set_Lang();
    QVERIFY(w.Btn_Report->isEnabled());
    const QString html = exe.filePath("report.html"), pdf = exe.filePath("report.pdf");

    // Cancel writes nothing; the chooser starts in the project with a name of its own.
    w.Btn_Report->click();
    // On this cancelled click the chooser starts in the project folder and offers the project name
    // plus _Report.html.
    QCOMPARE(dialogs.Last_Save_Dir, exe.filePath("PROJECTS/Kiln <b>2"));
    QCOMPARE(dialogs.Last_Save_Name, QString("Kiln <b>2_Report.html"));

    // HTML: written, then shown in the browser.
    dialogs.Save_Names = {html};
    w.Btn_Report->click();
    QVERIFY2(dialogs.Messages.isEmpty(), qPrintable(dialogs.Last_Text()));
    QFile page(html);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    QVERIFY(text.startsWith("<!DOCTYPE html>"));
    // The project name appears escaped, so it reads as text and not as a tag.
    QVERIFY(text.contains("Kiln &lt;b&gt;2"));
    // The written page is then opened through its file URL.
    QCOMPARE(dialogs.Opened_Urls.last(), QUrl::fromLocalFile(html).toString());
    QCOMPARE(w.L_Status->text(), S(Text_Id::Report_Written) + QDir::toNativeSeparators(html));

    // PDF: printed, nothing opened; an existing file is replaced only after Yes.
    dialogs.Save_Names = {pdf};
    // The .pdf ending selects the PDF output.
    w.Btn_Report->click();
    QFile out(pdf);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QVERIFY(out.readAll().startsWith("%PDF"));
    out.close();
    // Opened_Urls still holds only the HTML page, so the PDF was not opened.
    QCOMPARE(dialogs.Opened_Urls.size(), 1);
    // No report.pdf.* files remain, so no temporary name is left beside the target.
    QVERIFY(QDir(exe.path()).entryList({"report.pdf.*"}, QDir::Files).isEmpty()); // no temporary left
    dialogs.Save_Names = {html};
    dialogs.Answers = {false};
    w.Btn_Report->click();
    QCOMPARE(dialogs.Last_Kind(), QString("question"));
    // page is still open from the first read; seeking to 0 rereads the file to show that No kept
    // it byte for byte.
    QVERIFY(page.seek(0));
    QCOMPARE(page.readAll(), text);

    // A PDF whose folder is gone: the message is the program's own text, then the path and why.
    const QString lost = exe.filePath("gone/report.pdf");
    dialogs.Save_Names = {lost};
    w.Btn_Report->click();
    QCOMPARE(dialogs.Last_Kind(), QString("error"));
    // The error must start with the program's text and the path, then ": " and a reason that the
    // test does not fix.
    QVERIFY2(dialogs.Last_Text().startsWith(S(Text_Id::Report_Cannot_Write) + lost + ": "),
             qPrintable(dialogs.Last_Text()));
    QVERIFY(!QFileInfo::exists(lost));
}

void Tst_Main_Window::Double_Click_On_A_Project_Opens_It()
{
    QTemporaryDir exe;
    for (const char* d : {"PROJECTS/alpha", "PROJECTS/beta"})
        QDir(exe.path()).mkpath(d);
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    With_Modal([&] { w.Btn_Open->click(); },
               [&](QWidget* modal) {
                   auto* dlg = qobject_cast<TFOpenConf*>(modal);
                   QVERIFY(dlg);
                   QListWidget* list = dlg->ListBox1;
                   const QList<QListWidgetItem*> found = list->findItems("beta", Qt::MatchExactly);
                   QCOMPARE(found.size(), 1);
                   // The centre of the item's rectangle, in viewport coordinates, is where both
                   // clicks land.
                   const QPoint at = list->visualItemRect(found.first()).center();
                   // A single click first makes beta current; the double click on the same spot
                   // should then open it.
                   QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                   QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                   // Without this, With_Modal would wait on the dialog; the checks below then fail
                   // rather than hang.
                   if (dlg->isVisible())
                       dlg->reject(); // the double click did nothing: end the window
               });
    QCOMPARE(Q(w.State.Project_Name), QString("beta"));
    QCOMPARE(w.L_Conf_Line2->text(), QString("beta"));
}

void Tst_Main_Window::Only_A_Close_Box()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    w.show();
    // Window flags are read from the native window, which exists only once the window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const Qt::WindowFlags flags = w.windowHandle()->flags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(w.minimumSize(), w.maximumSize());
}

// The main window moves between showings, and the user drags a window away while it is open:
// at its next showing the window is centred over the main window again.
void Tst_Main_Window::Every_Window_Opens_Centred_Over_The_Main_Window_Each_Time()
{
    QTemporaryDir exe;
    QDir(exe.path()).mkpath("PROJECTS/P");
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    const QPoint places[] = {{60, 30}, {90, 60}}; // the main window fits the screen at both
    w.move(places[0]);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The other windows are made on first use, after the main window: they are centred all the same.
    w.FNew_Project.get();
    w.FOpenConf.get();
    w.FAbout.get();
    w.FSoftOptions.get();
    w.FParGen.get();
    w.FSet_SDO_Server_Access.get();
    w.FSet_SDO_Client_Access.get();
    w.FSet_PDO_Access.get();
    w.FProject_Check.get();
    w.FBoot.get();
    // Only direct children are counted, and at least nine of the windows made above are expected
    // to be QDialogs.
    const QList<QDialog*> windows = w.findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
    QVERIFY(windows.size() >= 9);
    for (QDialog* d : windows) {
        // Each window is shown three times; after each showing it is dragged away and the main
        // window moved to the other place, so every later showing must recentre it.
        for (int showing = 0; showing < 3; ++showing) {
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            const QRect frame = d->frameGeometry();
            // Traced: a dialog whose frame centre lies within one pixel of the main window's frame
            // centre passes, and that pixel covers rounding for odd sizes.
            const QPoint off = frame.center() - w.frameGeometry().center();
            // A window that would stick out of the (small, offscreen) screen when centred is kept
            // on it instead, from its top left corner on.
            const QRect screen = w.screen()->availableGeometry();
            // centred is where the frame would sit if centred exactly; whether it fits the
            // available screen area decides which of the two checks applies.
            QRect centred(QPoint(), frame.size());
            centred.moveCenter(w.frameGeometry().center());
            const QString where = QString("%1, showing %2: %3, %4 off centre")
                                      .arg(d->objectName())
                                      .arg(showing + 1)
                                      .arg(off.x())
                                      .arg(off.y());
            if (screen.contains(centred))
                QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1, qPrintable(where));
            else
                QVERIFY2(frame.left() >= screen.left() && frame.top() >= screen.top(), qPrintable(where));
            // Drags the open dialog by 40 and 60 pixels.
            d->move(d->pos() + QPoint(40, 60));
            d->hide();
            // (showing + 1) % 2 alternates the main window between the two places: 1, 0, 1.
            w.move(places[(showing + 1) % 2]);
        }
    }
}

void Tst_Main_Window::A_Link_Without_A_Browser_Says_So()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    // Browser_Opens false makes the scripted browser fail to open.
    dialogs.Browser_Opens = false;
    TFZivizazidaeFirmWare w(exe.path());
    const QString url = "http://www.example.com/HOME/default.asp?frompg=SW40925";
    emit w.LL_Maker->linkActivated(url);
    // The address is still passed to the browser; the failure then gives one error, the no-browser
    // text followed by the address.
    QCOMPARE(dialogs.Opened_Urls, QStringList({url}));
    QCOMPARE(dialogs.Messages.size(), 1);
    QCOMPARE(dialogs.Last_Kind(), QString("error"));
    QCOMPARE(dialogs.Last_Text(), S(Text_Id::No_Web_Browser) + url);
}

// QTEST_MAIN supplies main, which creates the application object and runs each private slot.
QTEST_MAIN(Tst_Main_Window)
#include "tst_main_window.moc"
