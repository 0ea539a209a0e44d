/*
 * Builds the update dialog from fixed-size bands, then fills in its texts and saved choices each
 * time it is shown. A click on Update first checks that no updater is running and that the
 * firmware file exists, or that the user agrees to go on without it. It then starts a Ping_Test,
 * which Echo_Timer steps without blocking the window. When the echo is answered, the address and
 * options are saved to App_State, the job file is compiled and the external updater runs through
 * Program_Starter. A device that does not answer and each updater run are appended to the
 * project's update history, whose last record fills the status line.
 */
#include "gui/update/boot_window.h"

#include <QTextDocument>
#include <ctime>

#include "core/compiler/bank.h"
#include "core/update/update_history.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/tables/ip_address.h"
#include "core/update/job_file.h"
#include "core/update/updater.h"
#include "gui/common/address_row.h"
#include "gui/common/dialog_service.h"
#include "gui/common/qt_text.h"
#include "gui/common/title_panel.h"
#include "gui/update/program_starter.h"

namespace zvz {

namespace {
// The four bands, stacked from the top.
constexpr int Client_Width = 449;
// Heights in pixels of the bands that showEvent stacks, so the dialog is 69 + 49 + 72 + 24 + 40 =
// 254 pixels high and 449 wide.
constexpr int Title_Height = 69;
constexpr int Address_Height = 49;
constexpr int Options_Height = 72;
constexpr int Status_Height = 24;
constexpr int Button_Height = 40;

QFrame* Make_Band(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}
} // namespace

TFBoot::TFBoot(App_State& state, Program_Starter& starter, Echo_Client& echo, Tick_Clock& clock, QWidget* parent)
    : QDialog(parent), State(state), Starter(starter), Test(std::make_unique<Ping_Test>(echo, clock))
{
    setObjectName("TFBoot");
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto* title = new Title_Panel(this, 20, true);
    title->setObjectName("P_Title");
    title->setFrameShape(QFrame::StyledPanel);
    P_Title = title;
    L_SW_Code = title->Code_Label();
    L_SW_Desc = title->Desc_Label();

    P_IP_Address = Make_Band(this, "P_IP_Address");
    L_IP_Address = new QLabel(P_IP_Address);
    L_IP_Address->setObjectName("L_IP_Address");
    L_IP_Address->setGeometry(12, 14, 200, 20);
    // Pointers to the four members let one loop create and store the edits. Each edit starts as
    // "0" and sits 55 pixels right of the previous one, with its dot 45 pixels in, so edit 2 is at
    // x 275 and its dot at 320.
    QLineEdit** edits[] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit("0", P_IP_Address);
        e->setObjectName(QString("E_IP%1").arg(i + 1));
        e->setGeometry(220 + i * 55, 12, 41, 24);
        *edits[i] = e;
        if (i < 3) {
            auto* dot = new QLabel(".", P_IP_Address);
            dot->setGeometry(220 + i * 55 + 45, 12, 8, 24);
        }
    }

    P_Options = Make_Band(this, "P_Options");
    L_Update_Option = new QLabel(P_Options);
    L_Update_Option->setObjectName("L_Update_Option");
    L_Update_Option->setGeometry(12, 10, 200, 20);
    CB_Update_Options = new QComboBox(P_Options);
    CB_Update_Options->setObjectName("CB_Update_Options");
    CB_Update_Options->setEditable(false);
    CB_Update_Options->setGeometry(12, 34, 220, 26);
    CB_Update_Option_Read_Back = new QCheckBox(P_Options);
    CB_Update_Option_Read_Back->setObjectName("CB_Update_Option_Read_Back");
    CB_Update_Option_Read_Back->setGeometry(260, 36, 170, 22);

    Address = new Address_Row({E_IP1, E_IP2, E_IP3, E_IP4}, this);

    L_Status = new QLabel(this);
    L_Status->setObjectName("L_Status");
    L_Status->setTextFormat(Qt::PlainText);
    L_Status->setIndent(12);

    P_Button = Make_Band(this, "P_Button");
    Btn_Cancel = new QPushButton(P_Button);
    Btn_Cancel->setObjectName("Btn_Cancel");
    // The buttons are right-aligned, 172 pixels apart and 160 wide: Cancel at 449 - 344 = 105 and
    // Update at 277, leaving 12 pixels at the right edge.
    Btn_Cancel->setGeometry(Client_Width - 2 * 172, 6, 160, 28);
    // With auto-default off, neither button becomes the dialog's default, so Enter in an address
    // edit presses neither.
    Btn_Cancel->setAutoDefault(false);
    Btn_Update = new QPushButton(P_Button);
    Btn_Update->setObjectName("Btn_Update");
    Btn_Update->setGeometry(Client_Width - 172, 6, 160, 28);
    Btn_Update->setAutoDefault(false);

    connect(Btn_Cancel, &QPushButton::clicked, this, &TFBoot::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);

    Echo_Timer.setObjectName("Echo_Timer");
    // The timer period is the test's wait step, and each timeout runs one Echo_Step.
    Echo_Timer.setInterval(Test->Timing().Wait_Step_Ms);
    connect(&Echo_Timer, &QTimer::timeout, this, &TFBoot::Echo_Step);
    // Closing the window ends a running echo test; no update follows.
    connect(this, &QDialog::finished, this, [this] {
        if (Echo_Timer.isActive())
            Set_Testing(false);
    });
}

TFBoot::~TFBoot() = default;

void TFBoot::Use_Echo(Echo_Client& echo, Tick_Clock& clock, Ping_Timing timing)
{
    Test = std::make_unique<Ping_Test>(echo, clock, timing);
    Echo_Timer.setInterval(timing.Wait_Step_Ms);
}

// Refilling the combo box resets its choice to the first item; showEvent calls this first and then
// restores State.Update_Option.
void TFBoot::Set_Lang()
{
    setWindowTitle(S(Text_Id::Update_Caption));
    L_SW_Desc->setText(S(Text_Id::Update_Title));
    L_IP_Address->setText(S(Text_Id::Update_IP_Address_Label));
    L_Update_Option->setText(S(Text_Id::Update_Options_Label));
    CB_Update_Options->clear();
    CB_Update_Options->addItems({S(Text_Id::Update_Firmware_And_Configuration), S(Text_Id::Update_Firmware_Only),
                                 S(Text_Id::Update_Configuration_Only)});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Option_Read_Back->setText(S(Text_Id::Update_Read_Back));
    Btn_Cancel->setText(S(Text_Id::Update_Cancel));
    Btn_Update->setText(S(Text_Id::Update_Start));
    E_IP1->setToolTip(S(Text_Id::Update_IP_Byte_1_Hint));
    E_IP2->setToolTip(S(Text_Id::Update_IP_Byte_2_Hint));
    E_IP3->setToolTip(S(Text_Id::Update_IP_Byte_3_Hint));
    E_IP4->setToolTip(S(Text_Id::Update_IP_Byte_4_Hint));
    CB_Update_Options->setToolTip(S(Text_Id::Update_Options_Hint));
    CB_Update_Option_Read_Back->setToolTip(S(Text_Id::Update_Read_Back_Hint));
    Btn_Cancel->setToolTip(S(Text_Id::Update_Cancel_Hint));
    Btn_Update->setToolTip(S(Text_Id::Update_Start_Hint));
    Show_Texts_Plain(this);
}

void TFBoot::showEvent(QShowEvent* event)
{
    Set_Lang();
    L_SW_Code->setText(Q(State.SW_Code));
    // The Ethernet variant: title, address and options stacked, the buttons at the bottom.
    int top = 0;
    // Each band is placed at the running top, so the order of this list is the order on screen;
    // the dialog is then fixed at the sum of the heights.
    for (auto [band, height] : {std::pair<QWidget*, int>{P_Title, Title_Height},
                                {P_IP_Address, Address_Height},
                                {P_Options, Options_Height},
                                {L_Status, Status_Height},
                                {P_Button, Button_Height}}) {
        band->setGeometry(0, top, Client_Width, height);
        band->show();
        top += height;
    }
    setFixedSize(Client_Width, top);
    setTabOrder(E_IP1, E_IP2);
    setTabOrder(E_IP2, E_IP3);
    setTabOrder(E_IP3, E_IP4);
    setTabOrder(E_IP4, CB_Update_Options);
    setTabOrder(CB_Update_Options, CB_Update_Option_Read_Back);
    setTabOrder(CB_Update_Option_Read_Back, Btn_Cancel);
    setTabOrder(Btn_Cancel, Btn_Update);

    std::array<std::string, 4> parts;
    // A saved address that Split_IP_Address cannot split leaves the edits unchanged, which on a
    // first show means "0" in each.
    if (!State.Last_IP_Address.empty() && Split_IP_Address(State.Last_IP_Address, parts)) {
        E_IP1->setText(Q(parts[0]));
        E_IP2->setText(Q(parts[1]));
        E_IP3->setText(Q(parts[2]));
        E_IP4->setText(Q(parts[3]));
    }
    CB_Update_Options->setCurrentIndex(State.Update_Option);
    CB_Update_Option_Read_Back->setChecked(State.Read_Back);
    Show_Last_Update();
    QDialog::showEvent(event);
    Address->Enter();
}

QString TFBoot::Address_Text() const
{
    return E_IP1->text() + "." + E_IP2->text() + "." + E_IP3->text() + "." + E_IP4->text();
}

void TFBoot::Btn_UpdateClick()
{
    // During a test the button's band is disabled anyway; this check also covers direct calls.
    if (Echo_Timer.isActive())
        return;
    if (Starter.Running()) {
        Dialogs().Error(this, S(Text_Id::Update_Updater_Running));
        return;
    }
    // The updater would stop at the missing file after the device has been put into loading.
    const int option = CB_Update_Options->currentIndex();
    // Only a configuration-only update goes on without the firmware file; otherwise a missing file
    // asks first, and answering no ends here.
    if (option != Update_Configuration && !File_Exists(Firmware_Path(State)) &&
        !Dialogs().Ask(this, S(Text_Id::Update_Ask_No_Firmware) + "\n" + Q(Firmware_Path(State))))
        return;
    Send_Ping();
}

void TFBoot::Send_Ping()
{
    const QString address = Address_Text();
    Test->Start(U(address));
    L_Status->setText(S(Text_Id::Update_Sending_Echo) + address);
    Set_Testing(true);
    // The first step runs at once rather than one timer period later.
    Echo_Step();
}

void TFBoot::Set_Testing(bool testing)
{
    // The address, options and button bands are locked for the test, while the title and status
    // stay as they are; closing the window still ends the test through finished.
    for (QWidget* band : {P_IP_Address, P_Options, P_Button})
        band->setEnabled(!testing);
    if (testing)
        Echo_Timer.start();
    else
        Echo_Timer.stop();
}

void TFBoot::Echo_Step()
{
    // Comparing the request count from before the step shows whether this step sent a new echo,
    // and only then is the status rewritten with the new count.
    const int sent = Test->Requests();
    if (!Test->Step()) {
        if (Test->Requests() != sent)
            L_Status->setText(S(Text_Id::Update_Waiting_For_Reply) + QString::number(Test->Requests()));
        return;
    }
    // The timer stops before Echo_Ended, so no timeout steps the finished test while its dialogs
    // are open.
    Set_Testing(false);
    Echo_Ended();
}

void TFBoot::Echo_Ended()
{
    const Ping_Verdict v = Test->Verdict();
    if (v == Ping_Verdict::Answered) {
        L_Status->setText(S(Text_Id::Update_Device_Found));
        Run_Update();
        return;
    }
    // The socket error detail goes into the dialog only, while the status line keeps the short
    // message.
    QString text = S(Ping_Message_String(v));
    L_Status->setText(text);
    if (v == Ping_Verdict::No_Socket)
        text += "\n" + Q(Test->Error().Error);
    // Only a device that did not answer is recorded, and it is shown as a warning; other failed
    // verdicts are shown as errors and leave no record.
    if (v == Ping_Verdict::Not_Found) {
        Record_Update(Outcome_Device_Not_Found());
        Dialogs().Warning(this, text);
    } else {
        Dialogs().Error(this, text);
    }
}

void TFBoot::Record_Update(const std::string& outcome)
{
    // The record ties the run to the bank file's fingerprint at this moment, together with the
    // time and the address and options as they are currently shown.
    const Bank_Fingerprint bank = Fingerprint_Of_Bank(Bank_File_Path(State.Project_Dir));
    const Update_Record record{
        Local_Time_Text(std::time(nullptr)),
        U(Address_Text()),
        Update_Options_Text(CB_Update_Options->currentIndex(), CB_Update_Option_Read_Back->isChecked()),
        bank.SHA256,
        bank.Param_Sum,
        outcome};
    // The update itself went on: a history that cannot be written is said, not an error of it.
    if (Io_Result r = Append_Update_Record(State.Project_Dir, record); !r.Ok)
        Dialogs().Warning(this, Q(r.Error));
}

void TFBoot::Show_Last_Update()
{
    std::vector<Update_Record> history;
    Read_Update_History(State.Project_Dir, history);
    // Until an echo test starts, the status line tells how the last update of the project went.
    const QString last =
        history.empty() ? QString()
                        : S(Text_Id::Update_Last_Update) +
                              Q(history.back().Time + "  " + history.back().IP_Address + "  " + history.back().Outcome);
    // With no records, both the status line and its tool tip are empty.
    L_Status->setText(last);
    // The whole record, however long, also as a tool tip (escaped: it is text from a file).
    L_Status->setToolTip(last.isEmpty() ? QString() : Qt::convertFromPlainText(last));
}

void TFBoot::Run_Update()
{
    // The choices are saved to State before compiling, so they are kept for the next show even
    // when the job file or the updater fails.
    std::string address = U(Address_Text());
    State.Last_IP_Address = address;
    State.Update_Option = CB_Update_Options->currentIndex();
    State.Read_Back = CB_Update_Option_Read_Back->isChecked();
    // A job file that cannot be compiled stops here, with an error and no history record.
    Io_Result job = Compile_XML_Parameter(State, address, State.Update_Option, State.Read_Back);
    if (!job.Ok) {
        Dialogs().Error(this, Q(job.Error));
        return;
    }
    // Start_Program blocks behind its busy dialog until the updater ends or the wait limit passes;
    // Still_Running means the updater was left running.
    switch (Starter.Start_Program(Q(Updater_Path(State)), QString(), false, this)) {
    case Program_Starter::Outcome::Not_Started:
        Record_Update(Outcome_Cannot_Start(U(Starter.Error)));
        Dialogs().Error(this, Starter.Error);
        break;
    case Program_Starter::Outcome::Still_Running:
        Record_Update(Outcome_Still_Running());
        break;
    case Program_Starter::Outcome::Ended:
        Record_Update(Outcome_Exit_Code(Starter.Exit_Code));
        break;
    }
}

} // namespace zvz
