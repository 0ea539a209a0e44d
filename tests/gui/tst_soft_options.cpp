// The options window driven offscreen: the language pages, the language change applied to
// every window at once, the connection options and what OK and Cancel leave behind.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "core/app/settings.h"
#include "gui/app/main_window.h"
#include "gui/app/project_dialogs.h"
#include "gui/editors/par_gen_window.h"
#include "gui/editors/table_editor.h"
#include "gui/common/qt_text.h"
#include "gui/l10n/soft_options.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;
using zvz::test::With_Modal;

namespace {

// The language files shipped with the program, two folders above the fixtures.
const QString Shipped_Lang = QString(ZVZ_FIXTURES) + "/../../lang/";

// QVERIFY2 returns only from this helper when it fails, so the calling test records the failure
// and goes on; the file is closed, and its bytes written, when f goes out of scope.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// A 48 by 48 picture in one solid colour, so a single pixel read later shows which file was
// loaded.
void Write_Flag(const QString& path, QColor colour)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "BMP"));
}

// The names in the visible language slots, in slot order; isHidden is used because it looks only
// at the label's own hidden state, not at whether its window is shown.
QStringList Visible_Names(const TFSoftOptions& o)
{
    QStringList names;
    for (QLabel* l : o.L_L)
        if (!l->isHidden())
            names << l->text();
    return names;
}

// Reads back the settings file that the program keeps in its program folder.
Settings_Values Settings_Of(const QTemporaryDir& exe)
{
    return Read_Settings(U(exe.filePath("Zivizazida.xml")));
}

} // namespace

// Each slot starts from a fresh temporary program folder, so the language files and settings of
// one test do not reach another.
class Tst_Soft_Options : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void Pages_data();
    void Pages();
    void Read_Only_Files_Are_Not_Listed_And_The_Sort_Ignores_Case();
    void Flags_Own_Else_Default_Else_None();
    void Confirming_A_Language_Changes_Every_Window_At_Once_And_Cancel_Keeps_The_Texts();
    void Answering_No_Changes_Nothing();
    void Enabling_Rule_Of_The_Connection_Tab();
    void OK_Stores_The_Options_Rewrites_The_Settings_And_Arms_The_Timer();
    void Enter_Presses_OK();
};

// QtTest calls cleanup after every test function and after every data row of Pages.
void Tst_Soft_Options::cleanup()
{
    // Every test starts from the built-in English texts.
    Strings().Fill_Default_Strings();
}

// A page holds six slots, so the page count is the number of files divided by six, rounded up; for
// example 13 files give 3 pages with 1 name on the last, and 7 files give 2 pages with 1 on the
// last.
void Tst_Soft_Options::Pages_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("page_1");
    QTest::addColumn<bool>("next_on_1");
    QTest::addColumn<int>("slots_on_last");
    QTest::addColumn<QString>("last_page");
    QTest::newRow("none") << 0 << "Page 1 / 0" << true << 0 << "Page 1 / 0";
    QTest::newRow("six") << 6 << "Page 1 / 1" << false << 6 << "Page 1 / 1";
    QTest::newRow("seven") << 7 << "Page 1 / 2" << true << 1 << "Page 2 / 2";
    QTest::newRow("thirteen") << 13 << "Page 1 / 3" << true << 1 << "Page 3 / 3";
}

void Tst_Soft_Options::Pages()
{
    QFETCH(int, files);
    QFETCH(QString, page_1);
    QFETCH(bool, next_on_1);
    QFETCH(int, slots_on_last);
    QFETCH(QString, last_page);
    QTemporaryDir exe;
    QDir(exe.path()).mkpath("LANGUAGE");
    for (int i = 0; i < files; ++i)
        Write(exe.filePath(QString("LANGUAGE/Lang%1.lng").arg(i, 2, 10, QChar('0'))), "STR0 = x\r\n");
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    // The options window is shown modelessly here, so the test drives it directly without
    // With_Modal.
    TFSoftOptions& o = *w.FSoftOptions;
    o.show();
    QCOMPARE(o.L_Page_Lang->text(), page_1);
    QVERIFY(o.Btn_Prev->isHidden());
    QCOMPARE(!o.Btn_Next->isHidden(), next_on_1);
    // The first page shows at most six names.
    QCOMPARE(Visible_Names(o).size(), qMin(files, 6));
    if (files > 0)
        QCOMPARE(Visible_Names(o).first(), QString("Lang00"));

    // Next up to the last page, then once more, which stays there.
    for (int i = 0; i < o.Page_Count(); ++i)
        o.Btn_Next->click();
    // After Page_Count clicks from page 1 the last page has been reached and passed once; for 3
    // pages, two clicks reach page 3 and the third leaves it there.
    QCOMPARE(o.L_Page_Lang->text(), last_page);
    QCOMPARE(Visible_Names(o).size(), slots_on_last);
    if (o.Page_Count() > 1) {
        QVERIFY(o.Btn_Next->isHidden());
        QVERIFY(!o.Btn_Prev->isHidden());
        // The last page starts at file (pages minus 1) times 6; for 13 files that is Lang12.
        QCOMPARE(Visible_Names(o).first(), QString("Lang%1").arg((o.Page_Count() - 1) * 6, 2, 10, QChar('0')));
        o.Btn_Prev->click();
        // Prev steps back one page, which is full since only the last page can be short.
        QCOMPARE(o.L_Page_Lang->text(), QString("Page %1 / %2").arg(o.Page_Count() - 1).arg(o.Page_Count()));
        QCOMPARE(Visible_Names(o).size(), 6);
    }
    o.hide();
}

void Tst_Soft_Options::Read_Only_Files_Are_Not_Listed_And_The_Sort_Ignores_Case()
{
    QTemporaryDir exe;
    QDir(exe.path()).mkpath("LANGUAGE");
    for (const char* name : {"Italiano.lng", "german.lng", "English.lng", "Locked.lng", ".Hidden.lng", "notes.txt"})
        Write(exe.filePath(QString("LANGUAGE/") + name), "STR0 = x\r\n");
    // Locked.lng is made read-only; the expected list below leaves it out.
    QVERIFY(QFile::setPermissions(exe.filePath("LANGUAGE/Locked.lng"), QFile::ReadOwner | QFile::ReadGroup));
    // A folder whose name ends in .lng must not be listed as a language.
    QDir(exe.path()).mkpath("LANGUAGE/Folder.lng");
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    TFSoftOptions& o = *w.FSoftOptions;
    o.show();
    // The order ignores case, so german comes before Italiano, and a file whose name starts with a
    // dot is still listed.
    QCOMPARE(o.SL_Languages, QStringList({".Hidden.lng", "English.lng", "german.lng", "Italiano.lng"}));
    // The slots show the file names without the .lng extension.
    QCOMPARE(Visible_Names(o), QStringList({".Hidden", "English", "german", "Italiano"}));
    QCOMPARE(o.L_Sel_Lang->text(), QString("Selected Language : English"));
    o.hide();
}

void Tst_Soft_Options::Flags_Own_Else_Default_Else_None()
{
    QTemporaryDir exe;
    QDir(exe.path()).mkpath("LANGUAGE");
    Write(exe.filePath("LANGUAGE/Deutsch.lng"), "STR0 = Anfang\r\n");
    Write(exe.filePath("LANGUAGE/Italiano.lng"), "STR0 = Inizio\r\n");
    // Only Deutsch has its own picture; Deutsch sorts first, so it takes slot 0.
    Write_Flag(exe.filePath("LANGUAGE/Deutsch.bmp"), Qt::black);
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    TFSoftOptions& o = *w.FSoftOptions;

    // No picture for Italiano at all: its picture is hidden, its label stays.
    o.show();
    QVERIFY(!o.I_L[0]->isHidden());
    // Pixel (10, 10) tells the black picture of Deutsch from any other.
    QCOMPARE(o.I_L[0]->pixmap().toImage().pixelColor(10, 10), QColor(Qt::black));
    QVERIFY(o.I_L[1]->isHidden());
    QVERIFY(!o.L_L[1]->isHidden());
    o.hide();

    // A default picture is added while the window is hidden; showing it again reads the folder
    // anew.
    Write_Flag(exe.filePath("LANGUAGE/DefaultFlag.bmp"), Qt::blue);
    o.show();
    // A language's own picture wins over the default one.
    QCOMPARE(o.I_L[0]->pixmap().toImage().pixelColor(10, 10), QColor(Qt::black));
    QVERIFY(!o.I_L[1]->isHidden());
    // Italiano, with no picture of its own, now shows the blue default.
    QCOMPARE(o.I_L[1]->pixmap().toImage().pixelColor(10, 10), QColor(Qt::blue));
    o.hide();
}

void Tst_Soft_Options::Confirming_A_Language_Changes_Every_Window_At_Once_And_Cancel_Keeps_The_Texts()
{
    QTemporaryDir exe;
    QDir(exe.path()).mkpath("LANGUAGE");
    QVERIFY(QFile::copy(Shipped_Lang + "Italiano.lng", exe.filePath("LANGUAGE/Italiano.lng")));
    QVERIFY(QFile::copy(Shipped_Lang + "Deutsch.lng", exe.filePath("LANGUAGE/Deutsch.lng")));
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    const QString english_begin = w.L_Begin->text();
    // The first question the dialogs ask is answered yes.
    dialogs.Answers = {true};
    With_Modal([&] { w.Btn_Opz->click(); },
               [&](QWidget* modal) {
                   auto* o = qobject_cast<TFSoftOptions*>(modal);
                   QVERIFY(o);
                   QCOMPARE(Visible_Names(*o), QStringList({"Deutsch", "Italiano"}));
                   // Slot 1 is Italiano, since Deutsch sorts first; clicking its name asks the
                   // question and, once answered yes, loads the texts and applies them to every
                   // window before OK or Cancel.
                   QTest::mouseClick(o->L_L[1], Qt::LeftButton);
                   QCOMPARE(dialogs.Messages.size(), 1);
                   QCOMPARE(dialogs.Last_Kind(), QString("question"));
                   QCOMPARE(dialogs.Last_Text(),
                            QString("Do you want to change the Language from English to Italiano?"));

                   // The table now holds Italian, and every window already shows it.
                   QVERIFY(S(Text_Id::Begin) != english_begin);
                   QCOMPARE(w.L_Begin->text(), S(Text_Id::Begin));
                   QCOMPARE(w.Btn_New->text(), S(Text_Id::New_Configuration_Button));
                   QCOMPARE(w.L_Conf_Line1->text(), S(Text_Id::No_Configuration_Open));
                   QCOMPARE(w.FNew_Project->windowTitle(), S(Text_Id::New_Config_Caption));
                   QCOMPARE(w.FOpenConf->windowTitle(), S(Text_Id::Open_Config_Caption));
                   QCOMPARE(w.FParGen->windowTitle(), S(Text_Id::Communication_Caption));
                   QCOMPARE(w.FSet_SDO_Server_Access->windowTitle(), S(Text_Id::Server_Caption));
                   QCOMPARE(w.FSet_SDO_Client_Access->windowTitle(), S(Text_Id::Client_Caption));
                   QCOMPARE(w.FSet_PDO_Access->windowTitle(), S(Text_Id::PDO_Caption));
                   QCOMPARE(o->windowTitle(), S(Text_Id::Options_Caption));
                   QCOMPARE(o->PC_Options->tabText(0), S(Text_Id::Options_Language_Tab));
                   QCOMPARE(o->Btn_Cancel->text(), S(Text_Id::Options_Cancel));
                   QCOMPARE(o->L_Sel_Lang->text(), S(Text_Id::Options_Selected_Language) + "Italiano");
                   QCOMPARE(o->L_Page_Lang->text(), S(Text_Id::Options_Page) + "1" + S(Text_Id::Options_Page_Of) + "1");
                   QCOMPARE(o->Language_In_Use, QString("Italiano"));
                   // The remembered language changes only on OK.
                   QCOMPARE(Q(w.State.Language), QString("English"));
                   o->Btn_Cancel->click();
               });
    // Cancel: the texts stay Italian for this run, the remembered language does not change.
    QCOMPARE(Q(w.State.Language), QString("English"));
    QCOMPARE(w.L_Begin->text(), S(Text_Id::Begin));
    QVERIFY(w.L_Begin->text() != english_begin);
    // Cancel writes no settings file.
    QVERIFY(!QFile::exists(exe.filePath("Zivizazida.xml")));

    // Shown again, the window starts from the remembered language.
    With_Modal([&] { w.Btn_Opz->click(); },
               [&](QWidget* modal) {
                   auto* o = qobject_cast<TFSoftOptions*>(modal);
                   // Showing the window again starts from the remembered language, not from the
                   // one chosen and then cancelled.
                   QCOMPARE(o->Language_In_Use, QString("English"));
                   QCOMPARE(o->L_Sel_Lang->text(), S(Text_Id::Options_Selected_Language) + "English");
                   o->Btn_Cancel->click();
               });
    w.close();
    // After the main window is closed, the settings read back still name English.
    QCOMPARE(Q(Settings_Of(exe).Language), QString("English"));
}

void Tst_Soft_Options::Answering_No_Changes_Nothing()
{
    QTemporaryDir exe;
    QDir(exe.path()).mkpath("LANGUAGE");
    QVERIFY(QFile::copy(Shipped_Lang + "Deutsch.lng", exe.filePath("LANGUAGE/Deutsch.lng")));
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    TFSoftOptions& o = *w.FSoftOptions;
    o.show();
    dialogs.Answers = {false};
    // Clicking the flag picture asks the same question as clicking the name.
    QTest::mouseClick(o.I_L[0], Qt::LeftButton);
    QCOMPARE(dialogs.Last_Text(), QString("Do you want to change the Language from English to Deutsch?"));
    // Answered no: the language in use, the labels and the text table all stay English.
    QCOMPARE(o.Language_In_Use, QString("English"));
    QCOMPARE(w.L_Begin->text(), QString("Begin"));
    QCOMPARE(S(Text_Id::Begin), QString("Begin"));
    o.hide();
}

// The update box is enabled only while the connection box is checked, and the check-update button
// only while both boxes are checked.
void Tst_Soft_Options::Enabling_Rule_Of_The_Connection_Tab()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    TFSoftOptions& o = *w.FSoftOptions;
    o.show();
    QVERIFY(!o.CB_En_Con->isChecked());
    QVERIFY(!o.CB_Update->isEnabled());
    QVERIFY(!o.Btn_Check_Update->isEnabled());

    o.CB_En_Con->click();
    QVERIFY(o.CB_Update->isEnabled());
    QVERIFY(!o.Btn_Check_Update->isEnabled()); // the update box is not checked
    o.CB_Update->click();
    QVERIFY(o.Btn_Check_Update->isEnabled());

    o.CB_En_Con->click();
    QVERIFY(!o.CB_Update->isEnabled());
    QVERIFY(o.CB_Update->isChecked()); // a disabled box keeps its check mark
    QVERIFY(!o.Btn_Check_Update->isEnabled());
    o.CB_En_Con->click();
    QVERIFY(o.CB_Update->isEnabled());
    QVERIFY(o.Btn_Check_Update->isEnabled());
    o.hide();

    // Shown with both options on, the rule is applied to the stored values at once.
    w.State.Enable_Internet = true;
    w.State.Enable_Update = true;
    o.show();
    QVERIFY(o.CB_Update->isEnabled());
    QVERIFY(o.Btn_Check_Update->isEnabled());
    QCOMPARE(o.PC_Options->currentWidget(), o.TS_Language);
    o.hide();
}

void Tst_Soft_Options::OK_Stores_The_Options_Rewrites_The_Settings_And_Arms_The_Timer()
{
    QTemporaryDir exe;
    QDir(exe.path()).mkpath("LANGUAGE");
    QVERIFY(QFile::copy(Shipped_Lang + "Deutsch.lng", exe.filePath("LANGUAGE/Deutsch.lng")));
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    QVERIFY(!w.Timer_Update.isActive());

    dialogs.Answers = {true};
    With_Modal([&] { w.Btn_Opz->click(); },
               [&](QWidget* modal) {
                   auto* o = qobject_cast<TFSoftOptions*>(modal);
                   // Deutsch is the only language, so it is in slot 0; the scripted yes answers
                   // the question.
                   QTest::mouseClick(o->L_L[0], Qt::LeftButton);
                   o->CB_En_Con->click();
                   o->CB_Update->click();
                   o->CB_DoubleClick_Auto_Size->click();
                   o->Btn_OK->click();
               });
    QCOMPARE(Q(w.State.Language), QString("Deutsch"));
    QVERIFY(w.State.Enable_Internet);
    QVERIFY(w.State.Enable_Update);
    // The jump-table option was not touched, so it keeps its default of off.
    QVERIFY(!w.State.Enable_Jump_Field_Tables);
    QVERIFY(w.State.Double_Click_Auto_Size);
    QVERIFY(w.Timer_Update.isActive());
    // An interval of 60000 ms, one minute.
    QCOMPARE(w.Timer_Update.interval(), 60000);
    Settings_Values v = Settings_Of(exe);
    QCOMPARE(Q(v.Language), QString("Deutsch"));
    QVERIFY(v.Enable_Internet && v.Enable_Update && !v.Enable_Jump_Field_Tables && v.Double_Click_Auto_Size);

    // OK again with both options on: a running timer is left alone, not started anew.
    const int remaining = w.Timer_Update.remainingTime();
    QTest::qWait(250);
    With_Modal([&] { w.Btn_Opz->click(); },
               [&](QWidget* modal) { qobject_cast<TFSoftOptions*>(modal)->Btn_OK->click(); });
    QVERIFY(w.Timer_Update.isActive());
    QVERIFY(w.Timer_Update.remainingTime() <= remaining - 200);

    // Internet off with the update box still checked: the flag stays true, the timer stops.
    With_Modal([&] { w.Btn_Opz->click(); },
               [&](QWidget* modal) {
                   auto* o = qobject_cast<TFSoftOptions*>(modal);
                   o->CB_En_Con->click();
                   o->CB_Soft_Set_Jump_Table->click();
                   o->Btn_OK->click();
               });
    QVERIFY(!w.State.Enable_Internet);
    // The update box is still checked though disabled, so its flag stays true; the timer needs
    // both options on, so it stops.
    QVERIFY(w.State.Enable_Update);
    QVERIFY(w.State.Enable_Jump_Field_Tables);
    QVERIFY(!w.Timer_Update.isActive());
    v = Settings_Of(exe);
    QVERIFY(!v.Enable_Internet && v.Enable_Update && v.Enable_Jump_Field_Tables);
    QCOMPARE(Q(v.Language), QString("Deutsch"));

    // The next start reads the chosen language back.
    TFZivizazidaeFirmWare again(exe.path());
    QCOMPARE(Q(again.State.Language), QString("Deutsch"));
    QCOMPARE(again.L_Begin->text(), S(Text_Id::Begin));
    // The Deutsch text differs from the built-in English one, so the check above really shows a
    // loaded language.
    QVERIFY(S(Text_Id::Begin) != QString("Begin"));
}

void Tst_Soft_Options::Enter_Presses_OK()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    bool closed_by_enter = false;
    With_Modal([&] { w.Btn_Opz->click(); },
               [&](QWidget* modal) {
                   auto* o = qobject_cast<TFSoftOptions*>(modal);
                   // The option is on the soft settings tab, which must be current for the mouse
                   // click to reach the check box.
                   o->PC_Options->setCurrentWidget(o->TS_Soft_Settings);
                   // The click toggles the box and gives it the focus, so Return is sent from
                   // inside the window rather than to a button.
                   QTest::mouseClick(o->CB_DoubleClick_Auto_Size, Qt::LeftButton);
                   QTest::keyClick(o->CB_DoubleClick_Auto_Size, Qt::Key_Return);
                   // If Return did not close the window, it is rejected here so With_Modal returns
                   // and the test fails at the check below instead of waiting forever.
                   closed_by_enter = !o->isVisible();
                   if (!closed_by_enter)
                       o->reject();
               });
    QVERIFY(closed_by_enter);
    QVERIFY(w.State.Double_Click_Auto_Size);
    // Closing by Return saves the option to the settings file just as clicking OK does.
    QVERIFY(Settings_Of(exe).Double_Click_Auto_Size);
}

// QTEST_MAIN supplies main, creates the application and runs each private slot, with its data
// rows, in turn.
QTEST_MAIN(Tst_Soft_Options)
#include "tst_soft_options.moc"
