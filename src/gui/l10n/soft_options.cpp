/*
 * Implements the modal options dialog with three tabs: a paged grid of languages, the internet and
 * update settings, and two editing settings. Each showing reloads the language list from the
 * language folder, shows its first page, and copies the four flags from App_State into the check
 * boxes; App_State changes only on OK. Clicking a flag or name in the language grid asks first,
 * then swaps the loaded text table and calls Change_Language so the texts change at once, while
 * the chosen language is stored only by OK. The manual update check runs through Version_Client
 * and reports into a link label, guarded by a counter of showings.
 */
#include "gui/l10n/soft_options.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/l10n/language_list.h"
#include "gui/app/version_client.h"
#include "gui/common/dialog_service.h"
#include "gui/common/qt_text.h"
#include "gui/common/title_panel.h"

namespace zvz {

namespace {
// Width and height in pixels of each language flag; the pixmap is scaled into this square.
constexpr int Flag_Size = 48;

QPushButton* Make_Button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // No button becomes the default merely by taking focus; only OK is made default, in the
    // constructor.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* Make_Check_Box(QWidget* parent, const char* name)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(name);
    return c;
}
} // namespace

TFSoftOptions::TFSoftOptions(App_State& state, Version_Client& version, std::function<void()> change_language,
                             QWidget* parent)
    : QDialog(parent), State(state), Version(version), Change_Language(std::move(change_language))
{
    setObjectName("TFSoftOptions");
    setModal(true);
    // Without a supplied callback, a language change only retranslates this dialog.
    if (!Change_Language)
        Change_Language = [this] { Set_Lang(); };

    Panel = new Title_Panel(this, 14);
    PC_Options = new QTabWidget(this);
    PC_Options->setObjectName("PC_Options");
    TS_Language = new QWidget;
    TS_Language->setObjectName("TS_Language");
    TS_Con_Options = new QWidget;
    TS_Con_Options->setObjectName("TS_Con_Options");
    TS_Soft_Settings = new QWidget;
    TS_Soft_Settings->setObjectName("TS_Soft_Settings");
    PC_Options->addTab(TS_Language, QString());
    PC_Options->addTab(TS_Con_Options, QString());
    PC_Options->addTab(TS_Soft_Settings, QString());
    Build_Language_Tab();
    Build_Connection_Tab();
    Build_Settings_Tab();

    Btn_OK = Make_Button(this, "Btn_OK");
    Btn_Cancel = Make_Button(this, "Btn_Cancel");
    // Enter anywhere in the window presses OK.
    Btn_OK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addWidget(PC_Options, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel);
    layout->addLayout(body, 1);
    setFixedSize(509, 373);

    // Made after the Build_ functions, because the buttons and boxes connected here are created
    // there.
    connect(Btn_Prev, &QPushButton::clicked, this, &TFSoftOptions::Btn_PrevClick);
    connect(Btn_Next, &QPushButton::clicked, this, &TFSoftOptions::Btn_NextClick);
    // Any of the four boxes re-runs Update_CheckBox, which enables CB_Update and the check button
    // only when their conditions hold.
    for (QCheckBox* c : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(c, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    // The label holds rich text with a link; activating it hands that link's target to Open_Link.
    connect(LL_Check_Update, &QLabel::linkActivated, this, [this](const QString& url) { Open_Link(this, url); });
    connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    Panel->Set_Code(Q(State.SW_Code));
    Set_Lang();
}

void TFSoftOptions::Build_Language_Tab()
{
    L_Sel_Lang = new QLabel(TS_Language);
    L_Sel_Lang->setObjectName("L_Sel_Lang");
    QFont bold = L_Sel_Lang->font();
    bold.setBold(true);
    L_Sel_Lang->setFont(bold);

    // Slots 1 to 3 down the left column, 4 to 6 down the right one.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    // j % 3 gives the row and j / 3 the column, e.g. j = 4 (slot 5) goes to row 1, column 1, the
    // middle of the right column.
    for (int j = 0; j < 6; ++j) {
        I_L[j] = new QLabel(TS_Language);
        I_L[j]->setObjectName(QString("I_L%1").arg(j + 1));
        I_L[j]->setFixedSize(Flag_Size, Flag_Size);
        I_L[j]->setScaledContents(true);
        L_L[j] = new QLabel(TS_Language);
        L_L[j]->setObjectName(QString("L_L%1").arg(j + 1));
        // Flag and name both route clicks through eventFilter, which maps either one to the same
        // slot.
        for (QLabel* l : {I_L[j], L_L[j]}) {
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
        }
        auto* cell = new QHBoxLayout;
        cell->addWidget(I_L[j]);
        cell->addWidget(L_L[j], 1);
        grid->addLayout(cell, j % 3, j / 3);
    }

    Btn_Prev = Make_Button(TS_Language, "Btn_Prev");
    Btn_Next = Make_Button(TS_Language, "Btn_Next");
    L_Page_Lang = new QLabel(TS_Language);
    L_Page_Lang->setObjectName("L_Page_Lang");
    L_Page_Lang->setAlignment(Qt::AlignCenter);
    auto* pages = new QHBoxLayout;
    pages->addWidget(Btn_Prev);
    pages->addWidget(L_Page_Lang, 1);
    pages->addWidget(Btn_Next);
    // The buttons keep their place when the other one is hidden.
    for (QPushButton* b : {Btn_Prev, Btn_Next}) {
        QSizePolicy p = b->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        b->setSizePolicy(p);
    }

    auto* layout = new QVBoxLayout(TS_Language);
    layout->addWidget(L_Sel_Lang);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(pages);
}

void TFSoftOptions::Build_Connection_Tab()
{
    CB_En_Con = Make_Check_Box(TS_Con_Options, "CB_En_Con");
    CB_Update = Make_Check_Box(TS_Con_Options, "CB_Update");
    Btn_Check_Update = Make_Button(TS_Con_Options, "Btn_Check_Update");
    LL_Check_Update = new QLabel(TS_Con_Options);
    LL_Check_Update->setObjectName("LL_Check_Update");
    LL_Check_Update->setTextFormat(Qt::RichText);
    // Hidden until a manual check reports a result.
    LL_Check_Update->hide();

    // CB_Update sits indented under CB_En_Con, which enables it.
    auto* indented = new QHBoxLayout;
    indented->addSpacing(20);
    indented->addWidget(CB_Update, 1);
    auto* check = new QHBoxLayout;
    check->addWidget(Btn_Check_Update);
    check->addStretch();
    auto* layout = new QVBoxLayout(TS_Con_Options);
    layout->addWidget(CB_En_Con);
    layout->addLayout(indented);
    layout->addSpacing(12);
    layout->addLayout(check);
    layout->addWidget(LL_Check_Update);
    layout->addStretch();
}

void TFSoftOptions::Build_Settings_Tab()
{
    CB_Soft_Set_Jump_Table = Make_Check_Box(TS_Soft_Settings, "CB_Soft_Set_Jump_Table");
    CB_DoubleClick_Auto_Size = Make_Check_Box(TS_Soft_Settings, "CB_DoubleClick_Auto_Size");
    auto* layout = new QVBoxLayout(TS_Soft_Settings);
    layout->addWidget(CB_Soft_Set_Jump_Table);
    layout->addWidget(CB_DoubleClick_Auto_Size);
    layout->addStretch();
}

void TFSoftOptions::Set_Lang()
{
    setWindowTitle(S(Text_Id::Options_Caption));
    Panel->Set_Desc(S(Text_Id::Options_Title));
    PC_Options->setTabText(PC_Options->indexOf(TS_Language), S(Text_Id::Options_Language_Tab));
    PC_Options->setTabText(PC_Options->indexOf(TS_Con_Options), S(Text_Id::Options_Connection_Tab));
    PC_Options->setTabText(PC_Options->indexOf(TS_Soft_Settings), S(Text_Id::Options_Settings_Tab));
    L_Sel_Lang->setText(S(Text_Id::Options_Selected_Language));
    // Page 1 of 1 only until Update_Lang_Page writes the real page and count.
    L_Page_Lang->setText(S(Text_Id::Options_Page) + "1" + S(Text_Id::Options_Page_Of) + "1");
    Btn_Prev->setText(S(Text_Id::Options_Previous));
    Btn_Next->setText(S(Text_Id::Options_Next));
    CB_En_Con->setText(S(Text_Id::Options_Enable_Internet));
    CB_Update->setText(S(Text_Id::Options_Check_At_Start));
    Btn_Check_Update->setText(S(Text_Id::Options_Check_Update));
    Btn_OK->setText(S(Text_Id::Options_OK));
    Btn_Cancel->setText(S(Text_Id::Options_Cancel));
    CB_Soft_Set_Jump_Table->setText(S(Text_Id::Options_Enter_Jumps));
    CB_DoubleClick_Auto_Size->setText(S(Text_Id::Options_Double_Click_Auto_Size));
    Show_Texts_Plain(this);
}

void TFSoftOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Counts showings so a check callback started in an earlier showing can tell its result is
    // stale.
    ++Showing;
    // Restarts from the saved language, so a choice not confirmed by OK is not carried into this
    // showing.
    Language_In_Use = Q(State.Language);
    Create_Lang_List();
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    {
        // Signals are blocked so setting the boxes does not call Update_CheckBox four times; one
        // call follows once all are set.
        const QSignalBlocker b1(CB_En_Con), b2(CB_Update), b3(CB_Soft_Set_Jump_Table), b4(CB_DoubleClick_Auto_Size);
        CB_En_Con->setChecked(State.Enable_Internet);
        CB_Update->setChecked(State.Enable_Update);
        CB_Soft_Set_Jump_Table->setChecked(State.Enable_Jump_Field_Tables);
        CB_DoubleClick_Auto_Size->setChecked(State.Double_Click_Auto_Size);
    }
    Update_CheckBox();
}

void TFSoftOptions::Create_Lang_List()
{
    SL_Languages.clear();
    for (const std::string& name : List_Language_Files(State.Language_Dir))
        SL_Languages.append(Q(name));
    // Every reload starts on the first page.
    Show_Page = 1;
    Update_Lang_Page(1);
}

int TFSoftOptions::Page_Count() const
{
    return Language_Page_Count(int(SL_Languages.size()));
}

void TFSoftOptions::Update_Lang_Page(int page)
{
    const int count = Page_Count();
    L_Sel_Lang->setText(S(Text_Id::Options_Selected_Language) + Language_In_Use);
    L_Page_Lang->setText(S(Text_Id::Options_Page) + QString::number(page) + S(Text_Id::Options_Page_Of) +
                         QString::number(count));
    // Previous hides on page 1 and Next on the last page; with a single page both hide, and the
    // size policy keeps their places.
    Btn_Prev->setVisible(page != 1);
    Btn_Next->setVisible(page != count);
    // first is the list index shown in slot 1 and shown is how many languages remain for this
    // page, clamped to 0..Languages_Per_Page; e.g. 8 languages at 6 per page give page 2 first 6
    // and shown 2, so slots 3 to 6 hide.
    const int first = (page - 1) * Languages_Per_Page;
    const int shown = qBound(0, int(SL_Languages.size()) - first, Languages_Per_Page);
    for (int j = 0; j < Languages_Per_Page; ++j) {
        if (j >= shown) {
            I_L[j]->hide();
            L_L[j]->hide();
            continue;
        }
        std::string name = Language_Name(U(SL_Languages[first + j]));
        L_L[j]->setText(Q(name));
        L_L[j]->show();
        std::string flag = Language_Flag(State.Language_Dir, name);
        // An empty flag path hides the image and clears it, so a flag from another page does not
        // linger.
        if (flag.empty()) {
            I_L[j]->clear();
            I_L[j]->hide();
        } else {
            I_L[j]->setPixmap(QPixmap(Q(flag)));
            I_L[j]->show();
        }
    }
}

void TFSoftOptions::Btn_NextClick()
{
    // Stays on the last page; the page is redrawn either way.
    if (Page_Count() >= Show_Page + 1)
        ++Show_Page;
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::Btn_PrevClick()
{
    // Never goes below page 1.
    if (Show_Page - 1 > 0)
        --Show_Page;
    Update_Lang_Page(Show_Page);
}

bool TFSoftOptions::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on a slot widget picks a language, and that event is consumed;
    // all other events pass on.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int j = 0; j < Languages_Per_Page; ++j) {
            if (watched == I_L[j] || watched == L_L[j]) {
                Lang_Click(j + 1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFSoftOptions::Lang_Click(int slot)
{
    // Slots count from 1: e.g. page 2, slot 3 at 6 per page gives index 8.
    const int index = (Show_Page - 1) * Languages_Per_Page + slot - 1;
    // Slots out of range or past the list's end, such as hidden slots on the last page, do
    // nothing.
    if (slot < 1 || slot > Languages_Per_Page || index < 0 || index >= SL_Languages.size())
        return;
    QString name = Q(Language_Name(U(SL_Languages[index])));
    if (!Dialogs().Ask(this, S(Text_Id::Options_Ask_Language_From) + Language_In_Use +
                                 S(Text_Id::Options_Ask_Language_To) + name + S(Text_Id::Options_Ask_Language_End)))
        return;
    Language_In_Use = name;
    // Only the texts change now; the remembered language changes on OK.
    Strings() = Load_Language_Table(State.Language_Dir, U(name)).Texts;
    Change_Language();
    // Runs after Change_Language because the default callback's Set_Lang resets the page label to
    // 1 of 1 and drops the language name from L_Sel_Lang.
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::Update_CheckBox()
{
    // A disabled box keeps its check mark.
    CB_Update->setEnabled(CB_En_Con->isChecked());
    // The check button needs the box enabled and checked and no check already running.
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked() && !Manual_Check_Running);
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    // A second click while a check runs is ignored, in addition to the button being disabled.
    if (Manual_Check_Running)
        return;
    Manual_Check_Running = true;
    LL_Check_Update->hide();
    Update_CheckBox();
    // The showing number is captured so a result arriving after the window was closed and reopened
    // is not shown; the running flag is cleared either way.
    const int showing = Showing;
    Version.Check_Version(this, [this, showing](bool newer) {
        Manual_Check_Running = false;
        Update_CheckBox();
        if (showing != Showing)
            return;
        // A newer version shows a download link; otherwise the no-update text, HTML-escaped
        // because the label shows rich text.
        LL_Check_Update->setText(newer ? Version.Download_Link(S(Text_Id::Options_New_Version_Link))
                                       : S(Text_Id::Options_No_Update).toHtmlEscaped());
        LL_Check_Update->show();
    });
}

void TFSoftOptions::Btn_OKClick()
{
    // Only here do the language and the four flags reach App_State; Cancel leaves them as they
    // were.
    State.Language = U(Language_In_Use);
    State.Enable_Internet = CB_En_Con->isChecked();
    // Also the state of a disabled box: it keeps its check mark for the next time.
    State.Enable_Update = CB_Update->isChecked();
    State.Enable_Jump_Field_Tables = CB_Soft_Set_Jump_Table->isChecked();
    State.Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}

} // namespace zvz
