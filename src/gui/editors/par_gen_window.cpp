/*
 * A modal dialog that edits the communication parameters stored in State.File_ParGen. The CANopen,
 * DeviceNet slave and Ethernet groups are placed at fixed pixel positions. Three tables of member
 * pointers tie each edit, check box and list to its Par_Gen field. Read_Controls and
 * Write_Controls walk these tables to move every value both ways, and a single change handler sets
 * Is_Change. Every showing that is not spontaneous reloads the file into the controls. OK checks
 * the values with Check_Par_Gen and then saves; Cancel or Escape asks before dropping changes.
 * Each group can fold to its title strip with its arrow buttons, and Move_GroupBoxs then restacks
 * the groups, moves the buttons and resizes the window.
 */
#include "gui/editors/par_gen_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "gui/common/address_row.h"
#include "gui/common/dialog_service.h"
#include "gui/common/qt_text.h"
#include "gui/common/title_panel.h"

namespace zvz {

namespace {
// Window geometry: the groups stack from top 70 at left 8, 6 pixels apart; the buttons stand
// 13 below the last group and the window ends 54 below it.
constexpr int Client_Width = 312;
constexpr int Group_Left = 8;
// 312 - 2 × 8 = 296 pixels, the same margin on both sides.
constexpr int Group_Width = Client_Width - 2 * Group_Left;
constexpr int First_Group_Top = 70;
constexpr int Group_Gap = 6;
constexpr int Group_Bottom_Margin = 15; // below the group's last edit
// A folded group is 26 pixels high, which still holds its title and its fold button (top 10, 11
// high, so it ends at 21).
constexpr int Collapsed_Height = 26;
constexpr int Buttons_Gap = 13;
constexpr int Client_Bottom_Margin = 54;
// The fold button spans x 280 to 291, inside the group's 296-pixel width.
constexpr int Fold_Button_Left = 280;
constexpr int Fold_Button_Top = 10;
constexpr int Fold_Button_Size = 11;

// Controls inside a group: a label column and a field column, rows of one-line height 21.
constexpr int Label_Left = 10;
constexpr int Label_Width = 185;
constexpr int Field_Left = 200;
constexpr int Field_Width = 80;
// The delay edit runs from 248 to the field column's right edge at 280, which makes it 32 wide.
constexpr int Delay_Left = 248;
constexpr int Row_Height = 21;
constexpr int Label_Height = 15;
constexpr int Byte_Width = 40;
// A row of four bytes is 4 × 40 + 3 × 12 = 196 pixels wide.
constexpr int Separator_Width = 12;

// The one character a dotted address is typed with; the byte edits take bytes only.
constexpr QChar Byte_Separator = u'.';

int Bottom(const QWidget* w)
{
    return w->y() + w->height();
}

QLabel* Make_Label(QWidget* parent, const char* name, int x, int y, int width)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // The label is centred in its row: (21 - 15) / 2 = 3 pixels down.
    l->setGeometry(x, y + (Row_Height - Label_Height) / 2, width, Label_Height);
    return l;
}

QLineEdit* Make_Edit(QWidget* parent, const char* name, int x, int y, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x, y, width, Row_Height);
    return e;
}

QCheckBox* Make_Box(QWidget* parent, const char* name, int x, int y, int width)
{
    auto* b = new QCheckBox(parent);
    b->setObjectName(name);
    b->setGeometry(x, y, width, Row_Height);
    return b;
}

// The list is not editable, so its index always names one of its items. That index is the value
// stored in Par_Gen, so the order of the items decides what is saved.
template <std::size_t N>
QComboBox* Make_List(QWidget* parent, const char* name, int y, const std::array<const char*, N>& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(Field_Left, y, Field_Width, Row_Height);
    c->setEditable(false);
    for (const char* item : items)
        c->addItem(QString::fromLatin1(item));
    return c;
}

QPushButton* Make_Button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // Enter in a field must not press OK behind the user's back.
    b->setAutoDefault(false);
    return b;
}

// Both fold buttons of a group sit on the same spot, and only one of them is visible at a time.
// NoFocus keeps them out of the Tab order.
QToolButton* Make_Fold_Button(QGroupBox* parent, const char* name, Qt::ArrowType arrow)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setGeometry(Fold_Button_Left, Fold_Button_Top, Fold_Button_Size, Fold_Button_Size);
    b->setArrowType(arrow);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Four byte edits in a row with the separator between them.
void Make_Address_Row(QWidget* parent, const char* const names[4], int y, QLineEdit* edits[4])
{
    for (int i = 0; i < 4; ++i) {
        // The byte edits start at x 10, 62, 114 and 166, and each separator fills the 12 pixels
        // after its edit.
        const int x = Label_Left + i * (Byte_Width + Separator_Width);
        edits[i] = Make_Edit(parent, names[i], x, y, Byte_Width);
        if (i < 3) {
            auto* dot = new QLabel(QString(Byte_Separator), parent);
            dot->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            dot->setGeometry(x + Byte_Width, y, Separator_Width, Row_Height);
        }
    }
}

// Which control holds which value of the file.
struct Edit_Field {
    QLineEdit* TFParGen::*Edit;
    std::string Par_Gen::*Value;
};
const Edit_Field Edit_Fields[] = {
    {&TFParGen::E_ID_CANopen, &Par_Gen::ID_CANopen},
    {&TFParGen::E_NO_Delay_CANopen, &Par_Gen::NO_Delay_CANopen},
    {&TFParGen::E_SDO_TO_CANopen, &Par_Gen::SDO_TO_CANopen},
    {&TFParGen::E_CANopen_Sync_Time, &Par_Gen::CANopen_Sync_Time},
    {&TFParGen::E_ID_DNET_Slave, &Par_Gen::ID_DNET_Slave},
    {&TFParGen::E_NB_IN_DNET_Slave, &Par_Gen::NB_IN_DNET_Slave},
    {&TFParGen::E_NB_OUT_DNET_Slave, &Par_Gen::NB_OUT_DNET_Slave},
    {&TFParGen::E_Eth_IP1, &Par_Gen::Eth_IP1},
    {&TFParGen::E_Eth_IP2, &Par_Gen::Eth_IP2},
    {&TFParGen::E_Eth_IP3, &Par_Gen::Eth_IP3},
    {&TFParGen::E_Eth_IP4, &Par_Gen::Eth_IP4},
    {&TFParGen::E_Eth_SM1, &Par_Gen::Eth_SM1},
    {&TFParGen::E_Eth_SM2, &Par_Gen::Eth_SM2},
    {&TFParGen::E_Eth_SM3, &Par_Gen::Eth_SM3},
    {&TFParGen::E_Eth_SM4, &Par_Gen::Eth_SM4},
    {&TFParGen::E_Eth_GAT1, &Par_Gen::Eth_GAT1},
    {&TFParGen::E_Eth_GAT2, &Par_Gen::Eth_GAT2},
    {&TFParGen::E_Eth_GAT3, &Par_Gen::Eth_GAT3},
    {&TFParGen::E_Eth_GAT4, &Par_Gen::Eth_GAT4},
};

struct Box_Field {
    QCheckBox* TFParGen::*Box;
    bool Par_Gen::*Value;
};
const Box_Field Box_Fields[] = {
    {&TFParGen::CB_Set_Ope_CANopen, &Par_Gen::Set_Ope_CANopen},
    {&TFParGen::CB_Net_Ope_CANopen, &Par_Gen::Net_Ope_CANopen},
    {&TFParGen::CB_CANopen_En_Sync, &Par_Gen::CANopen_En_Sync},
    {&TFParGen::CB_Eth_EN_GAT, &Par_Gen::Eth_EN_GAT},
};

// The list's index is stored as the int, so a stored value is a position in that list's items.
struct List_Field {
    QComboBox* TFParGen::*List;
    int Par_Gen::*Value;
};
const List_Field List_Fields[] = {
    {&TFParGen::CB_Baud_CANopen, &Par_Gen::Baud_CANopen},
    {&TFParGen::CB_Baud_DNET_Slave, &Par_Gen::Baud_DNET_Slave},
};
} // namespace

TFParGen::TFParGen(App_State& state, QWidget* parent) : QDialog(parent), State(state)
{
    setObjectName("TFParGen");
    setModal(true);
    Panel = new Title_Panel(this);
    Panel->setGeometry(0, 0, Client_Width, 60);
    // The build order is the stacking order, because Move_GroupBoxs walks Groups in the order they
    // were appended.
    Build_CANopen_Group();
    Build_DNET_Slave_Group();
    Build_Ethernet_Group();

    Btn_OK = Make_Button(this, "Btn_OK");
    // Only the x positions of the buttons are fixed here; Move_GroupBoxs sets their y.
    Btn_OK->setGeometry(64, 0, 80, 28);
    Btn_Cancel = Make_Button(this, "Btn_Cancel");
    Btn_Cancel->setGeometry(168, 0, 80, 28);

    // Loading the file fires these too; showEvent clears the flag afterwards.
    const auto changed = [this] { Is_Change = true; };
    for (const Edit_Field& f : Edit_Fields)
        connect(this->*f.Edit, &QLineEdit::textChanged, this, changed);
    for (const Box_Field& f : Box_Fields)
        connect(this->*f.Box, &QCheckBox::toggled, this, changed);
    for (const List_Field& f : List_Fields)
        connect(this->*f.List, &QComboBox::currentIndexChanged, this, changed);

    for (const Group& g : Groups) {
        QToolButton* collapse = g.Collapse;
        QToolButton* expand = g.Expand;
        // Each button is captured so that Group_Of can find the group it belongs to.
        connect(collapse, &QToolButton::clicked, this, [this, collapse] { Btn_GB_Collapse(collapse); });
        connect(expand, &QToolButton::clicked, this, [this, expand] { Btn_GB_Expande(expand); });
    }
    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFParGen::Btn_CancelClick);

    Write_Controls(Par_Gen{});
    Panel->Set_Code(Q(State.SW_Code));
    // Each group's Visible flag must be set before Move_GroupBoxs, which reads it to size the
    // group.
    Collapse_Expand_Creation();
    Move_GroupBoxs();
    Set_Lang();
}

void TFParGen::Build_CANopen_Group()
{
    GB_CANopen = new QGroupBox(this);
    GB_CANopen->setObjectName("GB_CANopen");
    L_CANopen_IDDev = Make_Label(GB_CANopen, "L_CANopen_IDDev", Label_Left, 17, Label_Width);
    E_ID_CANopen = Make_Edit(GB_CANopen, "E_ID_CANopen", Field_Left, 17, Field_Width);
    L_CANopen_Baud = Make_Label(GB_CANopen, "L_CANopen_Baud", Label_Left, 52, Label_Width);
    CB_Baud_CANopen = Make_List(GB_CANopen, "CB_Baud_CANopen", 52, CANopen_Baud_Items);
    // The set-operational box is 270 pixels wide, so it ends where the fold button begins.
    CB_Set_Ope_CANopen = Make_Box(GB_CANopen, "CB_Set_Ope_CANopen", Label_Left, 87, Fold_Button_Left - Label_Left);
    // The network-start caption is long; the delay needs three digits only.
    CB_Net_Ope_CANopen = Make_Box(GB_CANopen, "CB_Net_Ope_CANopen", Label_Left, 122, Delay_Left - Label_Left - 2);
    E_NO_Delay_CANopen =
        Make_Edit(GB_CANopen, "E_NO_Delay_CANopen", Delay_Left, 122, Field_Left + Field_Width - Delay_Left);
    L_CANopen_SDO_TO = Make_Label(GB_CANopen, "L_CANopen_SDO_TO", Label_Left, 157, Label_Width);
    E_SDO_TO_CANopen = Make_Edit(GB_CANopen, "E_SDO_TO_CANopen", Field_Left, 157, Field_Width);
    CB_CANopen_En_Sync = Make_Box(GB_CANopen, "CB_CANopen_En_Sync", Label_Left, 192, Label_Width);
    E_CANopen_Sync_Time = Make_Edit(GB_CANopen, "E_CANopen_Sync_Time", Field_Left, 192, Field_Width);
    Btn_CANopen_Collapse = Make_Fold_Button(GB_CANopen, "Btn_CANopen_Collapse", Qt::UpArrow);
    Btn_CANopen_Expand = Make_Fold_Button(GB_CANopen, "Btn_CANopen_Expand", Qt::DownArrow);
    // The fields are, in order: the box, its two fold buttons, the first row hidden when folded,
    // the control whose bottom sets the unfolded height, and the visibility flag.
    Groups.append({GB_CANopen,
                   Btn_CANopen_Collapse,
                   Btn_CANopen_Expand,
                   {L_CANopen_IDDev, E_ID_CANopen},
                   E_CANopen_Sync_Time,
                   &TFParGen::GB_CANopen_Visible});
}

void TFParGen::Build_DNET_Slave_Group()
{
    GB_DNET_Slave = new QGroupBox(this);
    GB_DNET_Slave->setObjectName("GB_DNET_Slave");
    L_DNET_Slave_ID_Dev = Make_Label(GB_DNET_Slave, "L_DNET_Slave_ID_Dev", Label_Left, 18, Label_Width);
    E_ID_DNET_Slave = Make_Edit(GB_DNET_Slave, "E_ID_DNET_Slave", Field_Left, 18, Field_Width);
    L_DNET_Slave_Baud = Make_Label(GB_DNET_Slave, "L_DNET_Slave_Baud", Label_Left, 53, Label_Width);
    CB_Baud_DNET_Slave = Make_List(GB_DNET_Slave, "CB_Baud_DNET_Slave", 53, DNET_Slave_Baud_Items);
    L_DNET_Slave_NB_IN = Make_Label(GB_DNET_Slave, "L_DNET_Slave_NB_IN", Label_Left, 88, Label_Width);
    E_NB_IN_DNET_Slave = Make_Edit(GB_DNET_Slave, "E_NB_IN_DNET_Slave", Field_Left, 88, Field_Width);
    L_DNET_Slave_NB_OUT = Make_Label(GB_DNET_Slave, "L_DNET_Slave_NB_OUT", Label_Left, 123, Label_Width);
    E_NB_OUT_DNET_Slave = Make_Edit(GB_DNET_Slave, "E_NB_OUT_DNET_Slave", Field_Left, 123, Field_Width);
    Btn_DNET_Slave_Collapse = Make_Fold_Button(GB_DNET_Slave, "Btn_DNET_Slave_Collapse", Qt::UpArrow);
    Btn_DNET_Slave_Expand = Make_Fold_Button(GB_DNET_Slave, "Btn_DNET_Slave_Expand", Qt::DownArrow);
    Groups.append({GB_DNET_Slave,
                   Btn_DNET_Slave_Collapse,
                   Btn_DNET_Slave_Expand,
                   {L_DNET_Slave_ID_Dev, E_ID_DNET_Slave},
                   E_NB_OUT_DNET_Slave,
                   &TFParGen::GB_DNET_Slave_Visible});
}

void TFParGen::Build_Ethernet_Group()
{
    GB_Ethernet = new QGroupBox(this);
    GB_Ethernet->setObjectName("GB_Ethernet");
    // 196 pixels, matching the address rows built below.
    const int byte_row_width = 4 * Byte_Width + 3 * Separator_Width;
    L_Eth_IP = Make_Label(GB_Ethernet, "L_Eth_IP", Label_Left, 17, byte_row_width);
    static const char* const ip_names[4] = {"E_Eth_IP1", "E_Eth_IP2", "E_Eth_IP3", "E_Eth_IP4"};
    QLineEdit* ip[4];
    Make_Address_Row(GB_Ethernet, ip_names, 38, ip);
    // The comma operator is used here to make four plain assignments.
    E_Eth_IP1 = ip[0], E_Eth_IP2 = ip[1], E_Eth_IP3 = ip[2], E_Eth_IP4 = ip[3];
    L_Eth_SM = Make_Label(GB_Ethernet, "L_Eth_SM", Label_Left, 67, byte_row_width);
    static const char* const sm_names[4] = {"E_Eth_SM1", "E_Eth_SM2", "E_Eth_SM3", "E_Eth_SM4"};
    QLineEdit* sm[4];
    Make_Address_Row(GB_Ethernet, sm_names, 88, sm);
    E_Eth_SM1 = sm[0], E_Eth_SM2 = sm[1], E_Eth_SM3 = sm[2], E_Eth_SM4 = sm[3];
    CB_Eth_EN_GAT = Make_Box(GB_Ethernet, "CB_Eth_EN_GAT", Label_Left, 126, byte_row_width);
    static const char* const gat_names[4] = {"E_Eth_GAT1", "E_Eth_GAT2", "E_Eth_GAT3", "E_Eth_GAT4"};
    QLineEdit* gat[4];
    Make_Address_Row(GB_Ethernet, gat_names, 154, gat);
    E_Eth_GAT1 = gat[0], E_Eth_GAT2 = gat[1], E_Eth_GAT3 = gat[2], E_Eth_GAT4 = gat[3];
    Btn_Ethernet_Collapse = Make_Fold_Button(GB_Ethernet, "Btn_Ethernet_Collapse", Qt::UpArrow);
    Btn_Ethernet_Expand = Make_Fold_Button(GB_Ethernet, "Btn_Ethernet_Expand", Qt::DownArrow);
    Groups.append({GB_Ethernet,
                   Btn_Ethernet_Collapse,
                   Btn_Ethernet_Expand,
                   {L_Eth_IP},
                   E_Eth_GAT4,
                   &TFParGen::GB_Ethernet_Visible});

    // This order matters: Set_Lang assigns hints by position in it, and the rows below take it
    // four at a time.
    Address_Edits = {E_Eth_IP1, E_Eth_IP2, E_Eth_IP3,  E_Eth_IP4,  E_Eth_SM1,  E_Eth_SM2,
                     E_Eth_SM3, E_Eth_SM4, E_Eth_GAT1, E_Eth_GAT2, E_Eth_GAT3, E_Eth_GAT4};
    // "." moves on to the next byte and is never typed; a byte entered by "." or Tab is replaced.
    for (int first : {0, 4, 8})
        new Address_Row(
            {Address_Edits[first], Address_Edits[first + 1], Address_Edits[first + 2], Address_Edits[first + 3]}, this);
}

void TFParGen::Set_Lang()
{
    setWindowTitle(S(Text_Id::Communication_Caption));
    // The code is set again here, so a changed SW_Code shows after a language change.
    Panel->Set_Code(Q(State.SW_Code));
    Panel->Set_Desc(S(Text_Id::Communication_Title));
    Btn_OK->setText(S(Text_Id::Communication_OK));
    Btn_OK->setToolTip(S(Text_Id::Communication_OK_Hint));
    Btn_Cancel->setText(S(Text_Id::Communication_Cancel));
    Btn_Cancel->setToolTip(S(Text_Id::Communication_Cancel_Hint));
    for (const Group& g : Groups) {
        g.Collapse->setToolTip(S(Text_Id::Collapse_Hint));
        g.Expand->setToolTip(S(Text_Id::Expand_Hint));
    }

    GB_CANopen->setTitle(S(Text_Id::CANopen_Group));
    L_CANopen_IDDev->setText(S(Text_Id::CANopen_Node_ID_Label));
    L_CANopen_Baud->setText(S(Text_Id::CANopen_Baud_Label));
    CB_Set_Ope_CANopen->setText(S(Text_Id::CANopen_Set_Operational_Label));
    CB_Net_Ope_CANopen->setText(S(Text_Id::CANopen_Network_Start_Label));
    L_CANopen_SDO_TO->setText(S(Text_Id::CANopen_SDO_Timeout_Label));
    CB_CANopen_En_Sync->setText(S(Text_Id::CANopen_Sync_Label));
    E_ID_CANopen->setToolTip(S(Text_Id::CANopen_Node_ID_Hint));
    CB_Baud_CANopen->setToolTip(S(Text_Id::CANopen_Baud_Hint));
    CB_Set_Ope_CANopen->setToolTip(S(Text_Id::CANopen_Set_Operational_Hint));
    CB_Net_Ope_CANopen->setToolTip(S(Text_Id::CANopen_Network_Start_Hint));
    E_NO_Delay_CANopen->setToolTip(S(Text_Id::CANopen_Start_Delay_Hint));
    E_SDO_TO_CANopen->setToolTip(S(Text_Id::CANopen_SDO_Timeout_Hint));
    CB_CANopen_En_Sync->setToolTip(S(Text_Id::CANopen_Sync_Hint));
    E_CANopen_Sync_Time->setToolTip(S(Text_Id::CANopen_Sync_Time_Hint));

    GB_DNET_Slave->setTitle(S(Text_Id::DeviceNet_Group));
    L_DNET_Slave_ID_Dev->setText(S(Text_Id::DeviceNet_MAC_ID_Label));
    L_DNET_Slave_Baud->setText(S(Text_Id::DeviceNet_Baud_Label));
    L_DNET_Slave_NB_IN->setText(S(Text_Id::DeviceNet_In_Size_Label));
    L_DNET_Slave_NB_OUT->setText(S(Text_Id::DeviceNet_Out_Size_Label));

    GB_Ethernet->setTitle(S(Text_Id::Ethernet_Group));
    L_Eth_IP->setText(S(Text_Id::IP_Address_Label));
    L_Eth_SM->setText(S(Text_Id::Subnet_Mask_Label));
    CB_Eth_EN_GAT->setText(S(Text_Id::Gateway_Label));
    CB_Eth_EN_GAT->setToolTip(S(Text_Id::Gateway_Enable_Hint));
    // Hints of the twelve byte edits: the address's and the mask's in one run, the gateway's after its box's.
    for (int i = 0; i < 8; ++i)
        Address_Edits[i]->setToolTip(S(Text_Id::IP_Byte_1_Hint + i));
    for (int i = 8; i < 12; ++i)
        Address_Edits[i]->setToolTip(S(Text_Id::Gateway_Byte_1_Hint + (i - 8)));
    // This runs last, after every label and tip has its text.
    Show_Texts_Plain(this);
}

void TFParGen::Collapse_Expand_Creation()
{
    for (const Group& g : Groups) {
        // Every group starts unfolded, showing its collapse button.
        this->*g.Visible = true;
        g.Collapse->show();
        g.Expand->hide();
    }
}

void TFParGen::Move_GroupBoxs()
{
    // For example, CANopen's last edit ends at 213, so its box is 228 high and spans 70 to 298.
    // DeviceNet then starts at 304 and ends at 463, and Ethernet starts at 469 and ends at 659.
    // The buttons land at 672, and the window is 713 high.
    int top = First_Group_Top;
    for (const Group& g : Groups) {
        g.Box->move(Group_Left, top);
        // A folded group keeps the height it was given when it was folded.
        g.Box->resize(Group_Width, this->*g.Visible ? Bottom(g.Last_Control) + Group_Bottom_Margin : g.Box->height());
        g.Box->show();
        top = Bottom(g.Box) + Group_Gap;
    }
    // The Ethernet group is taken as the lowest one, since it is appended last.
    const int last_bottom = Bottom(GB_Ethernet);
    Btn_OK->move(Btn_OK->x(), last_bottom + Buttons_Gap);
    Btn_Cancel->move(Btn_Cancel->x(), last_bottom + Buttons_Gap);
    // A fixed size: the user cannot resize the window, and each fold or unfold sets it anew.
    setFixedSize(Client_Width, last_bottom + Client_Bottom_Margin);
}

// Returns null for a button that belongs to no group, and its callers then do nothing.
TFParGen::Group* TFParGen::Group_Of(QToolButton* button)
{
    for (Group& g : Groups)
        if (g.Collapse == button || g.Expand == button)
            return &g;
    return nullptr;
}

void TFParGen::Set_Expanded(Group& g, bool expanded)
{
    // Folding sets the 26-pixel height first, which Move_GroupBoxs then keeps. Unfolding leaves
    // the height to Move_GroupBoxs, which recomputes it from the last control.
    if (!expanded)
        g.Box->resize(g.Box->width(), Collapsed_Height);
    // Only the first row needs hiding, because it overlaps the folded strip; the lower rows fall
    // outside the 26-pixel box and are clipped.
    for (QWidget* w : g.First_Row)
        w->setVisible(expanded);
    g.Collapse->setVisible(expanded);
    g.Expand->setVisible(!expanded);
    this->*g.Visible = expanded;
    Move_GroupBoxs();
}

void TFParGen::Btn_GB_Collapse(QToolButton* sender)
{
    if (Group* g = Group_Of(sender))
        Set_Expanded(*g, false);
}

void TFParGen::Btn_GB_Expande(QToolButton* sender)
{
    if (Group* g = Group_Of(sender))
        Set_Expanded(*g, true);
}

// Edit texts are taken as UTF-8 strings and are not parsed here; judging them is left to
// Check_Par_Gen.
Par_Gen TFParGen::Read_Controls() const
{
    Par_Gen p;
    for (const Edit_Field& f : Edit_Fields)
        p.*f.Value = U((this->*f.Edit)->text());
    for (const Box_Field& f : Box_Fields)
        p.*f.Value = (this->*f.Box)->isChecked();
    for (const List_Field& f : List_Fields)
        p.*f.Value = (this->*f.List)->currentIndex();
    return p;
}

void TFParGen::Write_Controls(const Par_Gen& p)
{
    for (const Edit_Field& f : Edit_Fields)
        (this->*f.Edit)->setText(Q(p.*f.Value));
    for (const Box_Field& f : Box_Fields)
        (this->*f.Box)->setChecked(p.*f.Value);
    for (const List_Field& f : List_Fields)
        (this->*f.List)->setCurrentIndex(p.*f.Value);
}

void TFParGen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window is no new showing: the user's edits stay.
    if (event->spontaneous())
        return;
    // A fresh Par_Gen supplies the defaults for whatever the load does not set.
    Par_Gen p;
    // A file that cannot be read leaves every default in place, and it stays untouched on disk
    // until the user presses OK.
    Io_Result r = Load_Par_Gen(State.File_ParGen, p);
    Write_Controls(p);
    // This is cleared after Write_Controls, whose own change signals have just set it.
    Is_Change = false;
    if (!r.Ok)
        Dialogs().Error(this, Q(r.Error));
}

bool TFParGen::Controllo_Dati()
{
    // The values are checked as they stand in the controls; on refusal the check's message is
    // shown and the window stays open.
    Check_Result c = Check_Par_Gen(Read_Controls());
    if (c.Ok())
        return true;
    Dialogs().Error(this, Q(c.Message()));
    return false;
}

void TFParGen::Btn_OKClick()
{
    if (!Controllo_Dati())
        return;
    Io_Result r = Save_Par_Gen(State.File_ParGen, Read_Controls());
    if (!r.Ok) {
        // The values stay in the window, so the user can try again.
        Dialogs().Error(this, Q(r.Error));
        return;
    }
    accept();
}

void TFParGen::Btn_CancelClick()
{
    // An unchanged window closes without asking; a changed one closes only if the user agrees to
    // discard.
    if (Is_Change && !Dialogs().Ask(this, S(Text_Id::Communication_Ask_Discard)))
        return;
    reject();
}

void TFParGen::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A window opened with its title bar above the screen could not be moved back by the user.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (QScreen* s = screen()) {
            // The frame's top, title bar included, is compared with the screen's top, and the
            // window is moved down only as far as needed to bring it back on screen.
            const int screen_top = s->geometry().top();
            if (frameGeometry().top() < screen_top)
                move(x(), screen_top);
        }
    }
}

void TFParGen::keyPressEvent(QKeyEvent* event)
{
    // Escape is the keyboard's Cancel: it must not drop changes without the question.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Btn_CancelClick();
        return;
    }
    // Every other key, including Escape with a modifier, keeps the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

} // namespace zvz
