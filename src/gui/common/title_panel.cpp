/*
 * Builds a white frame holding two stacked plain-text labels: the code, large, bold and grey,
 * above the description. The setters and getters only pass text to and from those labels. The
 * labels can be reached directly, so a caller can restyle them.
 */
#include "gui/common/title_panel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zvz {

Title_Panel::Title_Panel(QWidget* parent, int code_point_size, bool desc_grey_bold) : QFrame(parent)
{
    setObjectName("Title_Panel");
    // A child frame paints no background of its own, so without this the white Window colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    L_Code = new QLabel(this);
    L_Code->setObjectName("L_SW_Code");
    QFont f = L_Code->font();
    f.setPointSize(code_point_size);
    f.setBold(true);
    L_Code->setFont(f);
    QPalette grey = L_Code->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    L_Code->setPalette(grey);
    L_Desc = new QLabel(this);
    L_Desc->setObjectName("L_SW_Desc");
    // Plain text, so a code or description containing markup is shown exactly as typed.
    L_Code->setTextFormat(Qt::PlainText);
    L_Desc->setTextFormat(Qt::PlainText);
    if (desc_grey_bold) {
        QFont bold = L_Desc->font();
        bold.setBold(true);
        L_Desc->setFont(bold);
        L_Desc->setPalette(grey);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(0);
    layout->addWidget(L_Code);
    layout->addWidget(L_Desc);
    // The stretch keeps both labels at the top when the frame is taller than they need.
    layout->addStretch();
}

void Title_Panel::Set_Code(const QString& code)
{
    L_Code->setText(code);
}

void Title_Panel::Set_Desc(const QString& desc)
{
    L_Desc->setText(desc);
}

QString Title_Panel::Code() const
{
    return L_Code->text();
}

QString Title_Panel::Desc() const
{
    return L_Desc->text();
}

} // namespace zvz
