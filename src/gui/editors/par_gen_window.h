#pragma once
// Step 2: the converter's own CANopen, DeviceNet slave and Ethernet settings, kept in
// ParGen.xml of the open project.
#include <QDialog>
#include <QList>

#include "core/app/app_state.h"
#include "core/editors/par_gen.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zvz {

class Title_Panel;

class TFParGen : public QDialog {
    Q_OBJECT
public:
    TFParGen(App_State& state, QWidget* parent = nullptr);

    void Set_Lang();
    // Validates in the fixed order and shows the first failing check's message.
    bool Controllo_Dati();
    void Btn_OKClick();
    // Asks before discarding only when something was changed since the window was shown.
    void Btn_CancelClick();
    // One handler for every group's button; the button pressed selects the group.
    void Btn_GB_Collapse(QToolButton* sender);
    void Btn_GB_Expande(QToolButton* sender);
    // Places the groups, the buttons and the window's height from which groups are collapsed.
    void Move_GroupBoxs();

    // The values exactly as the controls hold them.
    Par_Gen Read_Controls() const;
    void Write_Controls(const Par_Gen& p);

    bool Is_Change = false;
    bool GB_CANopen_Visible = true;
    bool GB_DNET_Slave_Visible = true;
    bool GB_Ethernet_Visible = true;

    QGroupBox* GB_CANopen;
    QLabel* L_CANopen_IDDev;
    QLineEdit* E_ID_CANopen;
    QLabel* L_CANopen_Baud;
    QComboBox* CB_Baud_CANopen;
    QCheckBox* CB_Set_Ope_CANopen;
    QCheckBox* CB_Net_Ope_CANopen;
    QLineEdit* E_NO_Delay_CANopen;
    QLabel* L_CANopen_SDO_TO;
    QLineEdit* E_SDO_TO_CANopen;
    QCheckBox* CB_CANopen_En_Sync;
    QLineEdit* E_CANopen_Sync_Time;
    QToolButton* Btn_CANopen_Collapse;
    QToolButton* Btn_CANopen_Expand;

    QGroupBox* GB_DNET_Slave;
    QLabel* L_DNET_Slave_ID_Dev;
    QLineEdit* E_ID_DNET_Slave;
    QLabel* L_DNET_Slave_Baud;
    QComboBox* CB_Baud_DNET_Slave;
    QLabel* L_DNET_Slave_NB_IN;
    QLineEdit* E_NB_IN_DNET_Slave;
    QLabel* L_DNET_Slave_NB_OUT;
    QLineEdit* E_NB_OUT_DNET_Slave;
    QToolButton* Btn_DNET_Slave_Collapse;
    QToolButton* Btn_DNET_Slave_Expand;

    QGroupBox* GB_Ethernet;
    QLabel* L_Eth_IP;
    QLineEdit* E_Eth_IP1;
    QLineEdit* E_Eth_IP2;
    QLineEdit* E_Eth_IP3;
    QLineEdit* E_Eth_IP4;
    QLabel* L_Eth_SM;
    QLineEdit* E_Eth_SM1;
    QLineEdit* E_Eth_SM2;
    QLineEdit* E_Eth_SM3;
    QLineEdit* E_Eth_SM4;
    QCheckBox* CB_Eth_EN_GAT;
    QLineEdit* E_Eth_GAT1;
    QLineEdit* E_Eth_GAT2;
    QLineEdit* E_Eth_GAT3;
    QLineEdit* E_Eth_GAT4;
    QToolButton* Btn_Ethernet_Collapse;
    QToolButton* Btn_Ethernet_Expand;

    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One group with its fold buttons, the controls hidden while it is folded, the edit
    // whose bottom gives its unfolded height, and its expanded flag.
    struct Group {
        QGroupBox* Box;
        QToolButton* Collapse;
        QToolButton* Expand;
        QList<QWidget*> First_Row;
        QWidget* Last_Control;
        bool TFParGen::*Visible;
    };

    // The constructor's parts: each group with its controls, in the order they stack.
    void Build_CANopen_Group();
    void Build_DNET_Slave_Group();
    void Build_Ethernet_Group();
    void Collapse_Expand_Creation();
    Group* Group_Of(QToolButton* button);
    void Set_Expanded(Group& g, bool expanded);

    App_State& State;
    Title_Panel* Panel;
    QList<QLineEdit*> Address_Edits;
    QList<Group> Groups;
};

} // namespace zvz
