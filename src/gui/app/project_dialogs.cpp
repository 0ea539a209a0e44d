/*
 * Builds the two step-1 project dialogs on one shared layout helper, with every caption and hint
 * set again whenever Set_Lang runs. TFNew_Project passes the typed name to Create_Project and
 * stays open with an error message unless the result is Created. TFOpenConf refills its list from
 * the projects folder on every showing and preselects the active project, or the first entry when
 * that one is not listed. Name_Conf holds the choice in TFOpenConf: the list's signals update it,
 * and it survives the refill in showEvent.
 */
#include "gui/app/project_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/projects.h"
#include "gui/common/dialog_service.h"
#include "gui/common/qt_text.h"
#include "gui/common/title_panel.h"

namespace zvz {

namespace {
// Every dialog button is made here, so each gets an object name and starts as not auto-default;
// TFOpenConf later turns auto-default back on for its own pair.
QPushButton* Make_Button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // Enter in a field is handled by the dialog's own code, never by a default button.
    b->setAutoDefault(false);
    return b;
}

// The title strip on top, the label over the name field or the list, OK and Cancel at the
// bottom right. A growing field takes what the window gains when it is resized.
void Lay_Out(QDialog* dialog, Title_Panel* panel, QLabel* label, QWidget* field, QPushButton* ok, QPushButton* cancel,
             bool field_grows)
{
    auto* buttons = new QHBoxLayout;
    // The stretch before OK pushes both buttons to the right edge.
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    body->addWidget(label);
    // Stretch factor 1 lets a growing list take the extra height; otherwise the stretch added
    // below takes it and the line edit keeps its own height.
    body->addWidget(field, field_grows ? 1 : 0);
    if (!field_grows)
        body->addStretch();
    body->addLayout(buttons);
    // The outer layout has no margins, so the title panel reaches the window edges, and the body
    // gets stretch 1, so the panel keeps its height.
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    layout->addLayout(body, 1);
}
} // namespace

TFNew_Project::TFNew_Project(App_State& state, QWidget* parent) : QDialog(parent), State(state)
{
    setObjectName("TFNew_Project");
    setModal(true);
    Panel = new Title_Panel(this, 14);
    L_Name = new QLabel(this);
    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName("E_New_Proj");
    Btn_OK = Make_Button(this, "Btn_OK");
    Btn_Cancel = Make_Button(this, "Btn_Cancel");

    Lay_Out(this, Panel, L_Name, E_New_Proj, Btn_OK, Btn_Cancel, false);
    setFixedSize(331, 162);

    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    // Return in the name field runs the same creation as OK.
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    setWindowTitle(S(Text_Id::New_Config_Caption));
    // The title panel shows the software code from the shared state as it is when Set_Lang runs.
    Panel->Set_Code(Q(State.SW_Code));
    Panel->Set_Desc(S(Text_Id::New_Config_Title));
    L_Name->setText(S(Text_Id::New_Config_Name_Label));
    E_New_Proj->setToolTip(S(Text_Id::New_Config_Name_Hint));
    Btn_OK->setText(S(Text_Id::New_Config_OK));
    Btn_OK->setToolTip(S(Text_Id::New_Config_OK_Hint));
    Btn_Cancel->setText(S(Text_Id::New_Config_Cancel));
    Btn_Cancel->setToolTip(S(Text_Id::New_Config_Cancel_Hint));
    Show_Texts_Plain(this);
}

void TFNew_Project::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts from an empty name with the cursor in the field, so a name typed before
    // a cancel does not come back.
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void TFNew_Project::Btn_OKClick()
{
    // The name is taken exactly as typed, blanks included.
    const Create_Result result = Create_Project(State, U(E_New_Proj->text()));
    // Any other result keeps the dialog open with its message so the user can correct the name;
    // only Created closes it through accept.
    if (result != Create_Result::Created) {
        Dialogs().Error(this, S(Create_Message_String(result)));
        return;
    }
    accept();
}

TFOpenConf::TFOpenConf(App_State& state, QWidget* parent) : QDialog(parent), State(state)
{
    setObjectName("TFOpenConf");
    setModal(true);
    Panel = new Title_Panel(this, 14);
    L_List = new QLabel(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    Btn_OK = Make_Button(this, "Btn_OK");
    Btn_Cancel = Make_Button(this, "Btn_Cancel");

    Lay_Out(this, Panel, L_List, ListBox1, Btn_OK, Btn_Cancel, true);
    resize(377, 351);

    // A click copies the item text into Name_Conf; OK and Enter only accept, so the chosen name
    // must already be there.
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Name_Conf = item->text(); });
    connect(ListBox1, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        // An empty current text, as when the list is cleared, does not wipe the chosen name.
        if (!text.isEmpty())
            Name_Conf = text;
    });
    // A double click opens the project at once, as OK does.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        Name_Conf = item->text();
        accept();
    });
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter (the list passes it on) opens the chosen project, as OK does; on a button it presses
    // that button.
    for (QPushButton* b : {Btn_OK, Btn_Cancel})
        b->setAutoDefault(true);
    Btn_OK->setDefault(true);
    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    setWindowTitle(S(Text_Id::Open_Config_Caption));
    Panel->Set_Code(Q(State.SW_Code));
    Panel->Set_Desc(S(Text_Id::Open_Config_Title));
    L_List->setText(S(Text_Id::Open_Config_List_Label));
    ListBox1->setToolTip(S(Text_Id::Open_Config_List_Hint));
    Btn_OK->setText(S(Text_Id::Open_Config_OK));
    Btn_OK->setToolTip(S(Text_Id::Open_Config_OK_Hint));
    Btn_Cancel->setText(S(Text_Id::Open_Config_Cancel));
    Btn_Cancel->setToolTip(S(Text_Id::Open_Config_Cancel_Hint));
    Show_Texts_Plain(this);
}

void TFOpenConf::Load_Existing_Configuration()
{
    // SL is rebuilt from scratch, so a project removed from disk since the last showing drops out;
    // the order is the one List_Projects gives.
    SL.clear();
    for (const std::string& name : List_Projects(State.Projects_Dir))
        SL.append(Q(name));
}

// Converts the list to UTF-8 strings and hands it to the core search of the same name; showEvent
// treats a result below zero as not found.
int TFOpenConf::Search_Open_Conf(const QString& name) const
{
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(SL.size()));
    for (const QString& s : SL)
        list.push_back(U(s));
    return zvz::Search_Open_Conf(list, U(name));
}

void TFOpenConf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Load_Existing_Configuration();
    // Clearing and refilling the list may fire currentTextChanged; the saved name is put back so
    // that only the preselection below changes it.
    QString kept = Name_Conf;
    ListBox1->clear();
    ListBox1->addItems(SL);
    Name_Conf = kept;
    // Example: with SL = {A, B, C} and active folder B, row 1 is selected and Name_Conf becomes B;
    // with an empty SL nothing is selected and Name_Conf keeps its earlier value.
    int index = Search_Open_Conf(Q(Active_Project_Folder(State)));
    if (index < 0 && !SL.isEmpty())
        index = 0;
    if (index >= 0) {
        ListBox1->setCurrentRow(index);
        Name_Conf = SL[index];
    }
}

} // namespace zvz
