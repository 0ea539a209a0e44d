/*
 * Builds the configurator's main window: a title panel with three header buttons, seven numbered
 * step rows of buttons, a status line and two links, all at fixed coordinates. Every button's
 * click goes to Button_Click, which opens the project dialogs, the editors or the check window,
 * writes an EDS file or the report, or starts the update. The other windows are made on first use
 * through Lazy_Window factories that share State, and Change_Language relabels only those already
 * made. A timer asks the version service in the background and shows the download link when a
 * newer program exists. Update_Device guards, compiles and writes the bank image before handing
 * over to the boot window.
 */
#include "gui/app/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QPageSize>
#include <QPrinter>
#include <QStyle>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QUrl>
#include <ctime>

#include "core/app/projects.h"
#include "core/compiler/bank.h"
#include "core/eds/canopen_eds.h"
#include "core/eds/devicenet_eds.h"
#include "core/editors/project_verdict.h"
#include "core/report/project_report.h"
#include "core/app/version_check.h"
#include "gui/app/about.h"
#include "gui/app/project_dialogs.h"
#include "gui/app/version_client.h"
#include "gui/check/project_check_window.h"
#include "gui/l10n/soft_options.h"
#include "gui/common/centred_dialogs.h"
#include "gui/l10n/toolkit_language.h"
#include "gui/common/dialog_service.h"
#include "gui/common/left_aligned_button.h"
#include "gui/common/qt_text.h"
#include "gui/common/standard_icon.h"
#include "gui/common/title_panel.h"
#include "gui/update/boot_window.h"
#include "gui/update/program_starter.h"
#include "platform/icmp_echo.h"
#include "gui/editors/par_gen_window.h"
#include "gui/editors/table_editor.h"

namespace zvz {

namespace {
// Geometry of the step rows: rows 44 pixels apart, the update button (step 7) at 376.
constexpr int Client_Width = 694;
constexpr int Step_Pitch = 44;
constexpr int Update_Button_Top = 376;
// 112: the update row at 376 less six pitches of 44, so Step_Top(1) is 112 and Step_Top(7) is 376.
constexpr int First_Step_Top = Update_Button_Top - 6 * Step_Pitch;
constexpr int Label_Left = 24;
constexpr int Column_1_Left = 150;
constexpr int Column_2_Left = 340;
constexpr int Button_Width = 170;
constexpr int Button_Height = 36;
constexpr int Header_Icon_Size = 24;
constexpr int Button_Padding = 8; // before a step button's icon
constexpr const char* EDS_Filter = "Electronic Data Sheet (*.eds)";
constexpr const char* EDS_Suffix = "eds";

int Step_Top(int step)
{
    // Steps count from 1: Step_Top(4) = 112 + 3 * 44 = 244.
    return First_Step_Top + (step - 1) * Step_Pitch;
}
} // namespace

TFZivizazidaeFirmWare::TFZivizazidaeFirmWare(const QString& exe_dir, QWidget* parent) : QWidget(parent)
{
    setObjectName("TFZivizazidaeFirmWare");
    // A fixed-size window: a close box, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Runs before any widget reads State; the title, the panel's code and its description below
    // come from State after Start_Up.
    Start_Up(State, U(exe_dir));

    Panel = new Title_Panel(this, 24);
    Panel->setGeometry(0, 0, Client_Width, 60);
    // Placed right to left, 44 pixels apart: Close at 650, Options at 606 and Info at 562, each 36
    // wide with 8 between.
    Btn_Info = Make_Header_Button("Btn_Info", Client_Width - 3 * 44, QStyle::SP_MessageBoxInformation);
    Btn_Opz = Make_Header_Button("Btn_Opz", Client_Width - 2 * 44, QStyle::SP_FileDialogDetailedView);
    Btn_Close = Make_Header_Button("Btn_Close", Client_Width - 44, QStyle::SP_DialogCloseButton);

    LL_Update = new QLabel(this);
    LL_Update->setObjectName("LL_Update");
    LL_Update->setGeometry(260, 36, 280, 20);
    LL_Update->setTextFormat(Qt::RichText);
    // Hidden until a version check reports a newer program.
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, [this](const QString& url) { Open_Link(this, url); });

    L_Begin = new QLabel(this);
    L_Begin->setObjectName("L_Begin");
    L_Begin->setGeometry(Label_Left, 72, 110, 20);
    QFont bold = L_Begin->font();
    bold.setBold(true);
    L_Begin->setFont(bold);
    Conf_Frame = new QFrame(this);
    Conf_Frame->setFrameShape(QFrame::StyledPanel);
    // Runs from column 1 to 20 pixels short of the right edge: 694 - 150 - 20 = 524 wide.
    Conf_Frame->setGeometry(Column_1_Left, 64, Client_Width - Column_1_Left - 20, 40);
    L_Conf_Line1 = new QLabel(Conf_Frame);
    L_Conf_Line1->setObjectName("L_Conf_Line1");
    L_Conf_Line1->setGeometry(8, 2, Conf_Frame->width() - 16, 18);
    L_Conf_Line2 = new QLabel(Conf_Frame);
    L_Conf_Line2->setObjectName("L_Conf_Line2");
    L_Conf_Line2->setGeometry(8, 20, Conf_Frame->width() - 16, 18);
    L_Conf_Line2->setFont(bold);
    // Texts from the language file and the project's name, shown as they are.
    for (QLabel* l : {L_Begin, L_Conf_Line1, L_Conf_Line2})
        l->setTextFormat(Qt::PlainText);

    for (int i = 0; i < 7; ++i) {
        L_Step[i] = new QLabel(this);
        L_Step[i]->setObjectName(QString("L_Step%1").arg(i + 1));
        // +8 centres the 20-pixel label on the 36-pixel button of its row.
        L_Step[i]->setGeometry(Label_Left, Step_Top(i + 1) + 8, 110, 20);
        L_Step[i]->setFont(bold);
        L_Step[i]->setTextFormat(Qt::PlainText);
    }
    Btn_New = Make_Step_Button("Btn_New", Column_1_Left, Step_Top(1), QStyle::SP_FileIcon);
    Btn_Open = Make_Step_Button("Btn_Open", Column_2_Left, Step_Top(1), QStyle::SP_DialogOpenButton);
    Btn_Prm_Gen = Make_Step_Button("Btn_Prm_Gen", Column_1_Left, Step_Top(2), QStyle::SP_ComputerIcon);
    Btn_SDO_Server_CANopen =
        Make_Step_Button("Btn_SDO_Server_CANopen", Column_1_Left, Step_Top(3), QStyle::SP_FileDialogListView);
    Btn_SDO_Client_CANopen =
        Make_Step_Button("Btn_SDO_Client_CANopen", Column_1_Left, Step_Top(4), QStyle::SP_FileDialogListView);
    Btn_PDO_CANopen = Make_Step_Button("Btn_PDO_CANopen", Column_1_Left, Step_Top(5), QStyle::SP_FileDialogListView);
    Btn_CANopen_EDS = Make_Step_Button("Btn_CANopen_EDS", Column_1_Left, Step_Top(6), QStyle::SP_DialogSaveButton);
    Btn_DeviceNet_EDS = Make_Step_Button("Btn_DeviceNet_EDS", Column_2_Left, Step_Top(6), QStyle::SP_DialogSaveButton);
    Btn_CreateBin = Make_Step_Button("Btn_CreateBin", Column_1_Left, Step_Top(7), QStyle::SP_DriveNetIcon);
    // Check, Map and Report sit in column 2 beside steps 4, 5 and 3, and act on the whole open
    // project.
    Btn_Check = Make_Step_Button("Btn_Check", Column_2_Left, Step_Top(4), QStyle::SP_DialogApplyButton);
    Btn_Map = Make_Step_Button("Btn_Map", Column_2_Left, Step_Top(5), QStyle::SP_FileDialogContentsView);
    Btn_Report = Make_Step_Button("Btn_Report", Column_2_Left, Step_Top(3), QStyle::SP_FileDialogDetailedView);

    LL_Maker = new QLabel(this);
    LL_Maker->setObjectName("LL_Maker");
    LL_Maker->setGeometry(Column_2_Left, Step_Top(7) + 8, 300, 20);
    LL_Maker->setTextFormat(Qt::RichText);
    // The shown text is what follows "//" in Maker_Host, while the href appends Home_Page_Path to
    // the full host.
    QString host = QString(Maker_Host).section("//", 1);
    LL_Maker->setText(QString("<a href=\"%1%2\">%3</a>").arg(Maker_Host, Home_Page_Path, host));
    connect(LL_Maker, &QLabel::linkActivated, this, [this](const QString& url) { Open_Link(this, url); });

    Rule = new QFrame(this);
    Rule->setFrameShape(QFrame::HLine);
    Rule->setFrameShadow(QFrame::Sunken);
    // Under the update row: 376 + 51 = 427. The status line at 500 and the window height of 528
    // follow from the same top.
    Rule->setGeometry(10, Update_Button_Top + 51, Client_Width - 20, 2);

    L_Status = new QLabel(this);
    L_Status->setObjectName("L_Status");
    L_Status->setTextFormat(Qt::PlainText);
    L_Status->setGeometry(Label_Left, Update_Button_Top + 124, Client_Width - 2 * Label_Left, 20);

    setFixedSize(Client_Width, Update_Button_Top + 152);
    setWindowTitle(Q(State.Title_Text));
    Panel->Set_Code(Q(State.SW_Code));
    Panel->Set_Desc(Q(State.SW_Desc));

    // Made before Set_Lang, which takes the download link from it.
    Version_Http = std::make_unique<Version_Client>(Maker_Host);
    Timer_Update.setObjectName("Timer_Update");
    Timer_Update.setInterval(First_Check_Interval_Ms);
    connect(&Timer_Update, &QTimer::timeout, this, &TFZivizazidaeFirmWare::Timer_UpdateTimer);
    // Starts the timer only when internet use and update checks are both enabled in State.
    Arm_Update_Timer();
    Apply_Toolkit_Language(Strings().Locale());
    Set_Lang();

    // The other windows are made the first time they are used.
    FNew_Project = Lazy_Window<TFNew_Project>([this] { return std::make_unique<TFNew_Project>(State, this); });
    FOpenConf = Lazy_Window<TFOpenConf>([this] { return std::make_unique<TFOpenConf>(State, this); });
    FAbout = Lazy_Window<TFAbout>(
        [this] { return std::make_unique<TFAbout>(State, QString(Maker_Host) + Home_Page_Path, this); });
    FSoftOptions = Lazy_Window<TFSoftOptions>([this] {
        // The options window is given Change_Language to call, so a new language relabels this
        // window and every window already made.
        return std::make_unique<TFSoftOptions>(
            State, *Version_Http, [this] { Change_Language(); }, this);
    });
    FParGen = Lazy_Window<TFParGen>([this] { return std::make_unique<TFParGen>(State, this); });
    FSet_SDO_Server_Access =
        Lazy_Window<TFSet_SDO_Server_Access>([this] { return std::make_unique<TFSet_SDO_Server_Access>(State, this); });
    FSet_SDO_Client_Access =
        Lazy_Window<TFSet_SDO_Client_Access>([this] { return std::make_unique<TFSet_SDO_Client_Access>(State, this); });
    FSet_PDO_Access = Lazy_Window<TFSet_PDO_Access>([this] { return std::make_unique<TFSet_PDO_Access>(State, this); });
    FProject_Check = Lazy_Window<TFProject_Check>([this] {
        // The check window opens a finding's cell through Open_Cell and learns whether the editor
        // was accepted.
        return std::make_unique<TFProject_Check>(
            State, [this](const Row_Ref& where, int column) { return Open_Cell(where, column); }, this);
    });
    Starter = std::make_unique<Program_Starter>();
    Echo = std::make_unique<Icmp_Echo_Client>();
    Clock = std::make_unique<Steady_Tick_Clock>();
    // The boot window takes the starter, the echo client and the clock by reference; all three are
    // made just above, before this factory can run.
    FBoot = Lazy_Window<TFBoot>([this] { return std::make_unique<TFBoot>(State, *Starter, *Echo, *Clock, this); });
    Centre_Dialogs_Over(this);
}

TFZivizazidaeFirmWare::~TFZivizazidaeFirmWare() = default;

QPushButton* TFZivizazidaeFirmWare::Make_Step_Button(const char* name, int x, int y, int icon)
{
    auto* b = new Left_Aligned_Button(this, Button_Padding);
    b->setObjectName(name);
    b->setGeometry(x, y, Button_Width, Button_Height);
    // The icon is rendered at the button's own icon size.
    b->setIcon(Standard_Icon(icon, b->iconSize().width()));
    connect(b, &QPushButton::clicked, this, [this, b] { Button_Click(b); });
    return b;
}

QIcon TFZivizazidaeFirmWare::Standard_Icon(int icon, int shown)
{
    // try_emplace adds an empty entry on the first request for an (icon, size) pair, which is then
    // filled; later requests return the stored icon. Btn_Opz at 24 pixels and Btn_Report at its
    // button's size share one entry only if the sizes match.
    auto [at, added] = Standard_Icons.try_emplace({icon, shown});
    if (!added)
        return at->second;
    at->second = Standard_Icon_At(this, static_cast<QStyle::StandardPixmap>(icon), shown);
    return at->second;
}

QPushButton* TFZivizazidaeFirmWare::Make_Header_Button(const char* name, int x, int icon)
{
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setGeometry(x, 12, 36, 36);
    b->setIconSize(QSize(Header_Icon_Size, Header_Icon_Size));
    b->setIcon(Standard_Icon(icon, Header_Icon_Size));
    // Header and step buttons all report to Button_Click, which tells them apart by pointer.
    connect(b, &QPushButton::clicked, this, [this, b] { Button_Click(b); });
    return b;
}

void TFZivizazidaeFirmWare::Set_Lang()
{
    L_Begin->setText(S(Text_Id::Begin));
    for (int i = 0; i < 7; ++i)
        L_Step[i]->setText(S(Text_Id::Step_1 + i));
    Btn_Info->setToolTip(S(Text_Id::Information_Hint));
    Btn_Opz->setToolTip(S(Text_Id::Options_Hint));
    Btn_Close->setToolTip(S(Text_Id::Close_Hint));
    struct Caption {
        QPushButton* Button;
        Text_Id Text;
        Text_Id Hint;
    };
    const Caption captions[] = {
        {Btn_New, Text_Id::New_Configuration_Button, Text_Id::New_Configuration_Hint},
        {Btn_Open, Text_Id::Open_Configuration_Button, Text_Id::Open_Configuration_Hint},
        {Btn_Prm_Gen, Text_Id::Communication_Button, Text_Id::Communication_Hint},
        {Btn_SDO_Server_CANopen, Text_Id::SDO_Server_Button, Text_Id::SDO_Server_Hint},
        {Btn_SDO_Client_CANopen, Text_Id::SDO_Client_Button, Text_Id::SDO_Client_Hint},
        {Btn_PDO_CANopen, Text_Id::PDO_Button, Text_Id::PDO_Hint},
        {Btn_CANopen_EDS, Text_Id::CANopen_EDS_Button, Text_Id::CANopen_EDS_Hint},
        {Btn_DeviceNet_EDS, Text_Id::DeviceNet_EDS_Button, Text_Id::DeviceNet_EDS_Hint},
        {Btn_CreateBin, Text_Id::Update_UDP_Button, Text_Id::Update_UDP_Hint},
        {Btn_Check, Text_Id::Check_Project_Button, Text_Id::Check_Project_Hint},
        {Btn_Map, Text_Id::DeviceNet_Map_Button, Text_Id::DeviceNet_Map_Hint},
        {Btn_Report, Text_Id::Report_Button, Text_Id::Report_Hint},
    };
    for (const Caption& c : captions) {
        c.Button->setText(S(c.Text));
        c.Button->setToolTip(S(c.Hint));
    }
    // The link text is rebuilt even while hidden, so it is in the current language when it is
    // shown.
    LL_Update->setText(Version_Http->Download_Link(S(Text_Id::Main_New_Version_Link)));
    // A status line already shown is written again in the new language, with the same path.
    if (Status_Text != Text_Id::None)
        Show_Status(Status_Text, Status_Path);
    Write_Conf_Lines();
    Show_Texts_Plain(this);
}

void TFZivizazidaeFirmWare::Write_Conf_Lines()
{
    // These three need an open project; the other step buttons stay enabled, and Button_Click
    // refuses them without one.
    Btn_Check->setEnabled(!State.Project_Dir.empty());
    Btn_Map->setEnabled(!State.Project_Dir.empty());
    Btn_Report->setEnabled(!State.Project_Dir.empty());
    if (!State.Project_Dir.empty()) {
        L_Conf_Line1->setText(S(Text_Id::Opened_Configuration));
        L_Conf_Line2->setText(Q(State.Project_Name));
    } else {
        L_Conf_Line1->setText(S(Text_Id::No_Configuration_Open));
        L_Conf_Line2->setText(S(Text_Id::No_Configuration_Hint));
    }
}

void TFZivizazidaeFirmWare::Change_Language()
{
    Apply_Toolkit_Language(Strings().Locale());
    Set_Lang();
    // A window not made yet takes the texts when it is made.
    const auto relabel = [](auto&... windows) { ((windows.Made() ? windows->Set_Lang() : void()), ...); };
    // FAbout is not listed: its captions are fixed.
    relabel(FNew_Project, FOpenConf, FSoftOptions, FParGen, FSet_SDO_Server_Access, FSet_SDO_Client_Access,
            FSet_PDO_Access, FProject_Check);
}

// The call below names zvz:: so that it reaches the free function; unqualified, it would find this
// member and call itself.
void TFZivizazidaeFirmWare::Save_Setting()
{
    // A settings file that cannot be written must not keep the program from closing.
    zvz::Save_Setting(State);
}

void TFZivizazidaeFirmWare::Arm_Update_Timer()
{
    // Re-arming a running timer changes nothing; a stopped one starts its current interval anew.
    if (State.Enable_Internet && State.Enable_Update) {
        if (!Timer_Update.isActive())
            Timer_Update.start();
    } else {
        Timer_Update.stop();
    }
}

void TFZivizazidaeFirmWare::Timer_UpdateTimer()
{
    // Stopped while the check is out, so no second request starts before the first has answered.
    Timer_Update.stop();
    Version_Http->Check_Version(this, [this](bool newer) {
        if (newer) {
            // Rebuilt on every newer answer, in the language shown now.
            LL_Update->setText(Version_Http->Download_Link(S(Text_Id::Main_New_Version_Link)));
            LL_Update->show();
        } else {
            LL_Update->hide();
        }
        // Only the first check waits First_Check_Interval_Ms; every later one waits this longer
        // interval.
        Timer_Update.setInterval(Later_Check_Interval_Ms);
        // The options may have changed while the service was being asked.
        Arm_Update_Timer();
    });
}

void TFZivizazidaeFirmWare::Create_New_Project()
{
    // The configuration lines change only when the user accepted; a cancelled dialog leaves the
    // window as it was.
    if (FNew_Project->exec() == QDialog::Accepted)
        Write_Conf_Lines();
}

void TFZivizazidaeFirmWare::Open_Project()
{
    if (FOpenConf->exec() != QDialog::Accepted)
        return;
    // Name_Conf is the project the dialog was left on.
    zvz::Open_Project(State, U(FOpenConf->Name_Conf));
    Write_Conf_Lines();
}

QString TFZivizazidaeFirmWare::Choose_EDS_File(QString& last_name)
{
    QString path = Dialogs().Save_File_Name(this, Q(State.Project_Dir), last_name, EDS_Filter, EDS_Suffix);
    if (path.isEmpty())
        return {};
    // Remembered before the checks below, so even a refused name is offered next time.
    last_name = QFileInfo(path).fileName();
    // A non-empty text means the target is refused; it is shown as it is.
    if (const std::string fault = Project_Output_Fault(State.Project_Dir, U(path)); !fault.empty()) {
        Dialogs().Error(this, Q(fault));
        return {};
    }
    if (QFileInfo::exists(path) && !Dialogs().Ask(this, S(Text_Id::Ask_Overwrite_File)))
        return {};
    return path;
}

void TFZivizazidaeFirmWare::EDS_Written(const QString& path, const Io_Result& r)
{
    if (r.Ok)
        Show_Status(Text_Id::EDS_Written, path);
    else
        Dialogs().Error(this, Q(r.Error));
}

void TFZivizazidaeFirmWare::Show_Status(Text_Id text, const QString& path)
{
    // Kept in Status_Text and Status_Path so Set_Lang can write the line again after a language
    // change.
    Status_Text = text;
    Status_Path = path;
    L_Status->setText(S(text) + QDir::toNativeSeparators(path));
}

void TFZivizazidaeFirmWare::Write_Report()
{
    // The proposed name is the project name with _Report.html, in the project folder.
    const QString path = Dialogs().Save_File_Name(this, Q(State.Project_Dir), Q(State.Project_Name + "_Report.html"),
                                                  "HTML (*.html);;PDF (*.pdf)", "html");
    if (path.isEmpty())
        return;
    if (const std::string fault = Project_Output_Fault(State.Project_Dir, U(path)); !fault.empty()) {
        Dialogs().Error(this, Q(fault));
        return;
    }
    if (QFileInfo::exists(path) && !Dialogs().Ask(this, S(Text_Id::Ask_Overwrite_File)))
        return;
    const std::string html = Project_Report_Html({State.Project_Name, State.Project_Dir, std::time(nullptr)});
    Io_Result r;
    // The suffix, in any case, picks the format: "report.PDF" counts as PDF, and anything else is
    // written as HTML.
    const bool pdf = path.endsWith(".pdf", Qt::CaseInsensitive);
    if (pdf) {
        // Printed through a temporary PDF beside the target, then put in place whole.
        QTextDocument document;
        document.setHtml(Q(html));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // XXXXXX is replaced by random characters; the temporary file lies in the target's folder
        // and is removed when temp goes out of scope.
        QTemporaryFile temp(path + ".XXXXXX");
        if (!temp.open()) {
            Dialogs().Error(this, S(Text_Id::Report_Cannot_Write) + path + QStringLiteral(": ") + temp.errorString());
            return;
        }
        printer.setOutputFileName(temp.fileName());
        // Printed at high resolution on A4 pages into the temporary file.
        document.print(&printer);
        std::string bytes;
        // Read back whole and then written atomically, so a failed read leaves an existing report
        // as it was.
        r = Read_File(U(temp.fileName()), bytes);
        if (r.Ok)
            r = Write_File_Atomic(U(path), bytes);
    } else {
        r = Write_File_Atomic(U(path), html);
    }
    if (!r.Ok) {
        Dialogs().Error(this, Q(r.Error));
        return;
    }
    Show_Status(Text_Id::Report_Written, path);
    // Only an HTML report is opened, as a local file URL.
    if (!pdf)
        Open_Link(this, QUrl::fromLocalFile(path).toString());
}

void TFZivizazidaeFirmWare::Build_EDS_File()
{
    // The same verdict as check and compile, before the user picks a file.
    if (const Project_Verdict v = Verdict_Of_Project(State.Project_Dir); !v.Ok()) {
        Dialogs().Error(this, Q(v.Message));
        return;
    }
    // Last_EDS_Name and Last_DeviceNet_EDS_Name keep the proposed names of the two kinds apart.
    QString path = Choose_EDS_File(Last_EDS_Name);
    if (!path.isEmpty())
        EDS_Written(path, Write_CANopen_EDS(U(path), CANopen_Eds_Sources_Of(State.Project_Dir), Eds_Time_Now()));
}

void TFZivizazidaeFirmWare::Build_DeviceNet_EDS_File()
{
    // No verdict here: the DeviceNet EDS is written from no project data, only the time.
    QString path = Choose_EDS_File(Last_DeviceNet_EDS_Name);
    if (!path.isEmpty())
        EDS_Written(path, Write_DeviceNet_EDS(U(path), Eds_Time_Now()));
}

void TFZivizazidaeFirmWare::Button_Click(QPushButton* button)
{
    // New, Open, Close, Info and Options work without a project; every button after the project
    // test needs one.
    if (button == Btn_New)
        return Create_New_Project();
    if (button == Btn_Open)
        return Open_Project();
    if (button == Btn_Close) {
        close();
        return;
    }
    if (button == Btn_Info) {
        FAbout->exec();
        return;
    }
    if (button == Btn_Opz) {
        if (FSoftOptions->exec() == QDialog::Accepted) {
            // Saved and re-armed only on OK, as the options window may have switched internet use
            // or update checks.
            Save_Setting();
            Arm_Update_Timer();
        }
        return;
    }
    if (State.Project_Dir.empty()) {
        Dialogs().Error(this, S(Text_Id::Project_Not_Valid));
        return;
    }
    if (button == Btn_CANopen_EDS)
        return Build_EDS_File();
    if (button == Btn_DeviceNet_EDS)
        return Build_DeviceNet_EDS_File();
    if (button == Btn_CreateBin)
        return Update_Device();
    if (button == Btn_Report)
        return Write_Report();
    if (button == Btn_Check || button == Btn_Map)
        return Show_Project_Check(button == Btn_Map ? TFProject_Check::Map_Tab : TFProject_Check::Findings_Tab);
    // The editors save their own files on OK; their result changes nothing here.
    const std::pair<QPushButton*, std::function<QDialog*()>> editors[] = {
        {Btn_Prm_Gen, [this] { return FParGen.get(); }},
        {Btn_SDO_Server_CANopen, [this] { return FSet_SDO_Server_Access.get(); }},
        {Btn_SDO_Client_CANopen, [this] { return FSet_SDO_Client_Access.get(); }},
        {Btn_PDO_CANopen, [this] { return FSet_PDO_Access.get(); }},
    };
    // The windows are wrapped in lambdas, so get() runs only for the clicked button; a button
    // matching no row does nothing.
    for (const auto& [step, window] : editors)
        if (step == button)
            window()->exec();
}

void TFZivizazidaeFirmWare::Show_Project_Check(int tab)
{
    // Any tab value other than Map_Tab opens the findings.
    FProject_Check->Start_On(tab == TFProject_Check::Map_Tab ? TFProject_Check::Map_Tab
                                                             : TFProject_Check::Findings_Tab);
    FProject_Check->exec();
}

bool TFZivizazidaeFirmWare::Open_Cell(const Row_Ref& where, int column)
{
    // A reference with no schema stands for the communication parameters, edited in FParGen.
    if (!where.Schema)
        return FParGen->exec() == QDialog::Accepted;
    // The editor is found by comparing the address of its Schema with the finding's.
    for (Table_Editor* editor :
         {static_cast<Table_Editor*>(FSet_SDO_Server_Access.get()),
          static_cast<Table_Editor*>(FSet_SDO_Client_Access.get()), static_cast<Table_Editor*>(FSet_PDO_Access.get())})
        if (&editor->Schema == where.Schema) {
            // Row and column are raised to at least 1: a finding at row 0, column 0 opens cell 1,
            // 1.
            editor->Show_Cell(where.Tab, std::max(where.Row, 1), std::max(column, 1));
            return editor->exec() == QDialog::Accepted;
        }
    // No editor owns the schema: nothing opens and false is returned.
    return false;
}

bool TFZivizazidaeFirmWare::Confirm_Check_Errors(const Project_Documents& documents)
{
    const Project_Check check = Check_Project(State.Project_Dir, documents);
    const int errors = check.Count(Severity::Error);
    if (errors == 0)
        return true;
    // The first error in the findings' order is the one quoted, with the error count: 3 errors
    // show "3" and that first message.
    const auto first = std::find_if(check.Findings.begin(), check.Findings.end(),
                                    [](const Finding& f) { return f.Level == Severity::Error; });
    // Yes goes on with the update; No stops it before the bank is written.
    return Dialogs().Ask(
        this, Q(Format_Text(Str(Text_Id::Check_Errors_Before_Update), {std::to_string(errors), first->Message})) +
                  "\n\n" + S(Text_Id::Update_Anyway));
}

void TFZivizazidaeFirmWare::Update_Device()
{
    // Without saved communication parameters the image would carry node ID 0 and empty
    // DeviceNet areas, unlike anything the editors showed.
    if (!File_Exists(State.File_ParGen)) {
        Dialogs().Error(this, S(Text_Id::Update_No_Communication_Saved));
        return;
    }
    // The updater of the last update may still be reading bank.bin.
    if (Starter->Running()) {
        Dialogs().Error(this, S(Text_Id::Update_Updater_Running));
        return;
    }
    // What the editors would refuse never reaches the device.
    // The verdict, the compile and the whole-project check read each file once.
    Project_Documents documents;
    Read_Project_Documents(State.Project_Dir, documents);
    if (const Project_Verdict v = Verdict_Of_Project(documents); !v.Ok()) {
        Dialogs().Error(this, Q(v.Message));
        return;
    }
    Compile_Model& model = Program_Compile_Model();
    Io_Result r = model.Compile_Project(documents);
    // Faults between rows pass every editor and the compiler; the user decides before anything
    // is written. A file the compiler refuses is told as before, without the question.
    if (r.Ok && !Confirm_Check_Errors(documents))
        return;
    // Writing follows the user's yes, so a No leaves the previous bank file untouched.
    if (r.Ok)
        r = model.Write_Bank_File(State.Project_Dir);
    if (!r.Ok) {
        Dialogs().Error(this, Q(r.Error));
        return;
    }
    // The boot window takes over from here with the bank just written.
    FBoot->exec();
}

void TFZivizazidaeFirmWare::closeEvent(QCloseEvent* event)
{
    // Settings are saved on every close, and the close is always accepted.
    Save_Setting();
    event->accept();
}

} // namespace zvz
