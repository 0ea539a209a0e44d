#pragma once
// The update window: the device address, what to update, the echo test, the job file and
// the external updater.
#include <QDialog>
#include <QTimer>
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

class Address_Row;
class Program_Starter;

class TFBoot : public QDialog {
    Q_OBJECT
public:
    TFBoot(App_State& state, Program_Starter& starter, Echo_Client& echo, Tick_Clock& clock, QWidget* parent = nullptr);
    ~TFBoot() override;

    int ping_res() const { return Test->ping_res(); }

    void Set_Lang();
    // Starts the echo test of the typed address; a timer steps it, so the window keeps
    // painting, and its end goes on with the update or says why not.
    void Send_Ping();
    // Refused while an echo test runs.
    void Btn_UpdateClick();
    // The four address edits joined with ".", as typed.
    QString Address_Text() const;
    // Replaces the echo client, its clock and the test's time limits (tests).
    void Use_Echo(Echo_Client& echo, Tick_Clock& clock, Ping_Timing timing = {});
    bool Echo_Test_Running() const { return Echo_Timer.isActive(); }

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
    QLabel* L_Status; // what the echo test is doing, then how it ended
    QComboBox* CB_Update_Options;
    QCheckBox* CB_Update_Option_Read_Back;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_Update;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Echo_Step();
    void Echo_Ended();
    void Set_Testing(bool testing);
    void Run_Update();
    // Appends the run's record to the project's update history and shows it.
    void Record_Update(const std::string& outcome);
    void Show_Last_Update();

    App_State& State;
    Program_Starter& Starter;
    std::unique_ptr<Ping_Test> Test;
    QTimer Echo_Timer;
    Address_Row* Address;
};

} // namespace zvz
