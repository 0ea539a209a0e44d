#pragma once
// The main window: a wizard of numbered steps from which every other window is reached.
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <map>
#include <utility>
#include <memory>

#include "core/app/app_state.h"
#include "core/l10n/text_ids.h"
#include "gui/common/lazy_window.h"

class QLabel;
class QPushButton;
class QFrame;

namespace zvz {

class Title_Panel;
class TFNew_Project;
class TFOpenConf;
class TFAbout;
class TFSoftOptions;
class Version_Client;
class TFBoot;
class Program_Starter;
class Echo_Client;
class Tick_Clock;
class TFParGen;
class TFSet_SDO_Server_Access;
class TFSet_SDO_Client_Access;
class TFSet_PDO_Access;
class TFProject_Check;
struct Project_Documents;
struct Row_Ref;

inline constexpr const char* Maker_Host = "http://www.example.com";
inline constexpr const char* Home_Page_Path = "/HOME/default.asp?frompg=SW40925";

class TFZivizazidaeFirmWare : public QWidget {
    Q_OBJECT
public:
    // exe_dir: the folder the program keeps its files in (the executable's own folder
    // unless a test gives another).
    explicit TFZivizazidaeFirmWare(const QString& exe_dir, QWidget* parent = nullptr);
    ~TFZivizazidaeFirmWare() override;

    App_State State;

    void Set_Lang();
    void Change_Language();
    void Save_Setting();
    void Create_New_Project();
    void Open_Project();
    // Enables the version-check timer when both internet options are on, else stops it.
    void Arm_Update_Timer();
    // A tick of Timer_Update: asks the version service and shows or hides LL_Update.
    void Timer_UpdateTimer();

    // Step 6: one shared save chooser, then the CANopen or the DeviceNet writer.
    void Build_EDS_File();
    void Build_DeviceNet_EDS_File();

    // Step 7: compiles the project, writes bin/bank.bin and opens the update window.
    void Update_Device();
    QString Last_EDS_Name;           // the CANopen file name chosen last, offered again
    QString Last_DeviceNet_EDS_Name; // the same for the DeviceNet file

    // The whole-project check on its findings (0) or its DeviceNet map (1).
    void Show_Project_Check(int tab);

    // One handler for every button, by which button was pressed.
    void Button_Click(QPushButton* button);

    QPushButton* Btn_Info;
    QPushButton* Btn_Opz;
    QPushButton* Btn_Close;
    QPushButton* Btn_New;
    QPushButton* Btn_Open;
    QPushButton* Btn_Prm_Gen;
    QPushButton* Btn_SDO_Server_CANopen;
    QPushButton* Btn_SDO_Client_CANopen;
    QPushButton* Btn_PDO_CANopen;
    QPushButton* Btn_CANopen_EDS;
    QPushButton* Btn_DeviceNet_EDS;
    QPushButton* Btn_CreateBin;
    QPushButton* Btn_Check;
    QPushButton* Btn_Map;
    QPushButton* Btn_Report;
    QLabel* L_Begin;
    QLabel* L_Conf_Line1;
    QLabel* L_Conf_Line2;
    QLabel* L_Step[7];
    QLabel* LL_Maker;
    QLabel* LL_Update;
    QLabel* L_Status; // the status line: where the last EDS file or report went
    Text_Id Status_Text = Text_Id::None;
    QString Status_Path;
    QTimer Timer_Update;

    // The other windows are made when first opened (or first reached by a test).
    Lazy_Window<TFNew_Project> FNew_Project;
    Lazy_Window<TFOpenConf> FOpenConf;
    std::unique_ptr<Version_Client> Version_Http; // serves the timer and the options window
    Lazy_Window<TFAbout> FAbout;
    Lazy_Window<TFSoftOptions> FSoftOptions;
    std::unique_ptr<Program_Starter> Starter;
    std::unique_ptr<Echo_Client> Echo;
    std::unique_ptr<Tick_Clock> Clock;
    Lazy_Window<TFParGen> FParGen;
    Lazy_Window<TFSet_SDO_Server_Access> FSet_SDO_Server_Access;
    Lazy_Window<TFSet_SDO_Client_Access> FSet_SDO_Client_Access;
    Lazy_Window<TFSet_PDO_Access> FSet_PDO_Access;
    Lazy_Window<TFProject_Check> FProject_Check;
    Lazy_Window<TFBoot> FBoot;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Write_Conf_Lines();
    // Opens the editor of a row with a cell selected; true when the editor saved.
    bool Open_Cell(const Row_Ref& where, int column);
    // The project report as HTML (then shown in the browser) or as PDF, at a place the user picks.
    void Write_Report();
    // Step 7: asks whether to go on when the whole-project check finds errors.
    bool Confirm_Check_Errors(const Project_Documents& documents);
    // The chosen EDS path, or the empty text when the user cancels or keeps an existing file.
    QString Choose_EDS_File(QString& last_name);
    void EDS_Written(const QString& path, const Io_Result& r);
    // The status line says where a file went, in the language of the moment.
    void Show_Status(Text_Id text, const QString& path);
    QPushButton* Make_Step_Button(const char* name, int x, int y, int icon);
    QPushButton* Make_Header_Button(const char* name, int x, int icon);
    // One icon per standard picture and size shown, shared by the buttons that show it: each is
    // decoded once, and only at the sizes it needs.
    QIcon Standard_Icon(int icon, int shown);
    std::map<std::pair<int, int>, QIcon> Standard_Icons;

    Title_Panel* Panel;
    QFrame* Conf_Frame;
    QFrame* Rule;
};

} // namespace zvz
