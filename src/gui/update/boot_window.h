#pragma once
// The update window: the device address, what to update, the echo test, the job file and
// the external updater.
#include <QDialog>
#include <memory>

#include "core/app/app_state.h"
#include "core/update/send_ping.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zvz {

class Program_Starter;

class TFBoot : public QDialog {
    Q_OBJECT
public:
    TFBoot(App_State& state, Program_Starter& starter, Echo_Client& echo, Tick_Clock& clock, QWidget* parent = nullptr);
    ~TFBoot() override;

    int Form_Type = 1; // 1: Ethernet; the serial variant has no step in this model
    int ping_res() const { return Test->ping_res(); }

    void Set_Lang();
    bool Send_Ping();
    void Btn_UpdateClick();
    // The four address edits joined with ".", as typed.
    QString Address_Text() const;
    // Replaces the echo client and its clock (tests).
    void Use_Echo(Echo_Client& echo, Tick_Clock& clock);
    bool Busy() const { return Testing; }

    QFrame* P_Title;
    QFrame* P_IP_Address;
    QFrame* P_Options;
    QFrame* P_Button;
    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    QLabel* L_IP_Address;
    QLineEdit* E_IP1;
    QLineEdit* E_IP2;
    QLineEdit* E_IP3;
    QLineEdit* E_IP4;
    QLabel* L_Update_Option;
    QComboBox* CB_Update_Options;
    QCheckBox* CB_Update_Option_Read_Back;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_Update;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public:
    void reject() override;

private:
    void Run_Update();

    App_State& State;
    Program_Starter& Starter;
    std::unique_ptr<Ping_Test> Test;
    bool Testing = false;
};

} // namespace zvz
