#pragma once
// The options window: the user-interface language, the internet and update-check options,
// and the two table behaviours.
#include <QDialog>
#include <QStringList>
#include <functional>

#include "core/app/app_state.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace zvz {

class Title_Panel;
class Version_Client;

class TFSoftOptions : public QDialog {
    Q_OBJECT
public:
    // change_language applies the texts of the string table to every window, this one
    // included; version runs the manual update check.
    TFSoftOptions(App_State& state, Version_Client& version, std::function<void()> change_language,
                  QWidget* parent = nullptr);

    void Set_Lang();
    void Create_Lang_List();
    void Update_Lang_Page(int page);
    void Update_CheckBox();
    int Page_Count() const;

    void Btn_PrevClick();
    void Btn_NextClick();
    // The picture or the label of language slot 1 to 6 was clicked.
    void Lang_Click(int slot);
    void Btn_Check_UpdateClick();
    void Btn_OKClick();

    int Show_Page = 1;
    QStringList SL_Languages; // file names with their extension, sorted
    QString Language_In_Use;  // handed to App_State on OK

    QTabWidget* PC_Options;
    QWidget* TS_Language;
    QWidget* TS_Con_Options;
    QWidget* TS_Soft_Settings;
    QLabel* L_Sel_Lang;
    QLabel* L_Page_Lang;
    QLabel* I_L[6]; // I_L1 .. I_L6
    QLabel* L_L[6]; // L_L1 .. L_L6
    QPushButton* Btn_Prev;
    QPushButton* Btn_Next;
    QCheckBox* CB_En_Con;
    QCheckBox* CB_Update;
    QPushButton* Btn_Check_Update;
    QLabel* LL_Check_Update;
    QCheckBox* CB_Soft_Set_Jump_Table;
    QCheckBox* CB_DoubleClick_Auto_Size;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build_Language_Tab();
    void Build_Connection_Tab();
    void Build_Settings_Tab();

    App_State& State;
    Version_Client& Version;
    std::function<void()> Change_Language;
    Title_Panel* Panel;
    // A manual check still running keeps its button disabled; a result that arrives after
    // the window was shown again belongs to the earlier showing and is dropped.
    bool Manual_Check_Running = false;
    int Showing = 0;
};

} // namespace zvz
