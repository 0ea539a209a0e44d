/*
 * A modal dialog that runs the project check and shows its findings and its DeviceNet byte map on
 * two tabs. A click in either goes to Open, which passes the row and column to the caller's
 * Open_Cell. The check runs again only when Open_Cell reports a save, and showEvent reruns it
 * before every showing, so each showing starts from the files as they are then. Set_Lang fills
 * every caption, the map hint and the summary.
 */
#include "gui/check/project_check_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/check/devicenet_map_view.h"
#include "gui/check/findings_view.h"
#include "gui/common/qt_text.h"
#include "gui/common/title_panel.h"

namespace zvz {

TFProject_Check::TFProject_Check(App_State& state, Open_Cell open_cell, QWidget* parent)
    : QDialog(parent), State(state), Open_Cell_(std::move(open_cell))
{
    setObjectName("TFProject_Check");
    Panel = new Title_Panel(this);
    Panel->Set_Code(Q(State.SW_Code));

    auto* findings_page = new QWidget;
    findings_page->setObjectName("TS_Findings");
    List = new Findings_View(findings_page);
    List->On_Open = [this](const Finding& f) { Open(f.Where, f.Column); };
    L_Summary = new QLabel(findings_page);
    L_Summary->setObjectName("L_Summary");
    L_Summary->setTextFormat(Qt::PlainText);
    auto* findings_layout = new QVBoxLayout(findings_page);
    findings_layout->setContentsMargins(4, 4, 4, 4);
    findings_layout->addWidget(List, 1);
    findings_layout->addWidget(L_Summary);

    auto* map_page = new QWidget;
    map_page->setObjectName("TS_Map");
    Map = new DeviceNet_Map_View;
    Map->On_Click = [this](const Byte_Use& use) { Open(use.Where, use.Column); };
    auto* scroll = new QScrollArea(map_page);
    scroll->setWidget(Map);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    L_Map_Hint = new QLabel(map_page);
    L_Map_Hint->setObjectName("L_Map_Hint");
    // Mnemonics come from the files.
    L_Map_Hint->setTextFormat(Qt::PlainText);
    L_Map_Hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Four text lines are kept free so the page does not jump as the hover text grows from the
    // one-line hint to a byte's heading and rows.
    L_Map_Hint->setMinimumHeight(4 * L_Map_Hint->fontMetrics().height());
    // An empty text means the pointer left the bytes, which brings back the general hint.
    Map->On_Hover = [this](const QString& text) { L_Map_Hint->setText(text.isEmpty() ? S(Text_Id::Map_Hint) : text); };
    auto* map_layout = new QVBoxLayout(map_page);
    map_layout->setContentsMargins(4, 4, 4, 4);
    map_layout->addWidget(scroll, 1);
    map_layout->addWidget(L_Map_Hint);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName("PC_Check");
    // Captions are left empty for Set_Lang, and the order of these two calls must match the
    // Findings_Tab and Map_Tab values.
    Tabs->addTab(findings_page, QString());
    Tabs->addTab(map_page, QString());

    Btn_Close = new QPushButton(this);
    Btn_Close->setObjectName("Btn_Close");
    // Not auto default, so Enter on a finding opens it instead of also closing the dialog.
    Btn_Close->setAutoDefault(false);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);
    auto* strip = new QHBoxLayout;
    strip->addStretch();
    strip->addWidget(Btn_Close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(Panel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    body->addWidget(Tabs, 1);
    body->addLayout(strip);
    layout->addLayout(body, 1);
    // The width follows the map's preferred width with 60 pixels more around it; the height is
    // fixed.
    resize(Map->sizeHint().width() + 60, 860);

    Set_Lang();
}

void TFProject_Check::Set_Lang()
{
    setWindowTitle(S(Text_Id::Check_Caption));
    Panel->Set_Desc(S(Text_Id::Check_Title));
    Tabs->setTabText(Findings_Tab, S(Text_Id::Check_Findings_Tab));
    Tabs->setTabText(Map_Tab, S(Text_Id::Check_Map_Tab));
    Btn_Close->setText(S(Text_Id::Check_Close));
    List->Set_Lang();
    L_Map_Hint->setText(S(Text_Id::Map_Hint));
    Write_Summary();
    Show_Texts_Plain(this);
}

void TFProject_Check::Start_On(Tab tab)
{
    Tabs->setCurrentIndex(tab);
}

void TFProject_Check::showEvent(QShowEvent* event)
{
    // The check runs before the base handler, so the window appears with the current result.
    Refresh();
    QDialog::showEvent(event);
}

void TFProject_Check::Refresh()
{
    Result_ = Check_Project(State.Project_Dir);
    List->Set_Findings(Result_.Findings);
    Map->Set_Areas(Result_.Areas);
    Write_Summary();
}

void TFProject_Check::Write_Summary()
{
    if (Result_.Findings.empty()) {
        L_Summary->setText(S(Text_Id::Check_No_Findings));
        return;
    }
    // The summary text takes the error count first and the warning count second.
    L_Summary->setText(Q(Format_Text(Str(Text_Id::Check_Summary), {std::to_string(Result_.Count(Severity::Error)),
                                                                   std::to_string(Result_.Count(Severity::Warning))})));
}

void TFProject_Check::Open(const Row_Ref& where, int column)
{
    // With no Open_Cell, or when the editor did not save, the old result stays shown.
    if (Open_Cell_ && Open_Cell_(where, column))
        Refresh();
}

} // namespace zvz
