/*
 * Builds the fixed-size modal about window: a logo drawn in code, caption and value labels at
 * absolute positions, a web-address link and an OK button. The description and the three codes are
 * filled in each time the window is shown, from State and the version constants. Clicking the logo
 * or the link opens the same home page through Open_Link. An event filter on the logo label
 * catches the click.
 */
#include "gui/app/about.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

#include "core/app/version_check.h"
#include "gui/common/dialog_service.h"
#include "gui/common/qt_text.h"

namespace zvz {

namespace {
constexpr int Client_Width = 425;
constexpr int Client_Height = 148;
constexpr int Logo_Size = 96;
constexpr int Text_Left = 120;

// The program's logo: the converter as one block joining two buses.
QPixmap Logo()
{
    // Draws on a transparent 96-pixel square: a rounded square with a white bar across its middle,
    // ending in two rings made of white discs of radius 12 with discs of radius 6 in the fill
    // colour over them.
    QPixmap pm(Logo_Size, Logo_Size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 84, 147));
    p.drawRoundedRect(QRectF(4, 4, 88, 88), 14, 14);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(16, 44, 64, 8));
    p.drawEllipse(QPointF(24, 48), 12, 12);
    p.drawEllipse(QPointF(72, 48), 12, 12);
    p.setBrush(QColor(0, 84, 147));
    p.drawEllipse(QPointF(24, 48), 6, 6);
    p.drawEllipse(QPointF(72, 48), 6, 6);
    return pm;
}

QLabel* Make_Label(QWidget* parent, const char* name, int x, int y, int w, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Every label is 18 pixels high; the constructor's rows 18 apart stack them without gaps.
    l->setGeometry(x, y, w, 18);
    return l;
}
} // namespace

TFAbout::TFAbout(App_State& state, const QString& home_page, QWidget* parent)
    : QDialog(parent), State(state), Home_Page(home_page)
{
    setObjectName("TFAbout");
    setModal(true);
    setWindowTitle("About...");

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    // Centred vertically: (148 - 96) / 2 = 26.
    Image1->setGeometry(12, (Client_Height - Logo_Size) / 2, Logo_Size, Logo_Size);
    Image1->setPixmap(Logo());
    Image1->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal; the filter routes its mouse releases to eventFilter.
    Image1->installEventFilter(this);

    Label1 = Make_Label(this, "Label1", Text_Left, 8, 290, "Software Zivizazida ");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = Make_Label(this, "Label2", Text_Left, 26, 290);
    Label6 = Make_Label(this, "Label6", Text_Left, 50, 110, "Software Code : ");
    Label9 = Make_Label(this, "Label9", Text_Left + 110, 50, 120);
    Label3 = Make_Label(this, "Label3", Text_Left, 68, 110, "Version :");
    Label10 = Make_Label(this, "Label10", Text_Left + 110, 68, 120);
    Label8 = Make_Label(this, "Label8", Text_Left, 86, 110, "Document Code :");
    Label12 = Make_Label(this, "Label12", Text_Left + 110, 86, 120);
    for (QLabel* value : {Label9, Label10, Label12})
        value->setFont(bold);

    // A link: named LL_ like every link, so it is not made plain text with the other labels.
    Label4 = Make_Label(this, "LL_Home_Page", Text_Left, 118, 190);
    Label4->setTextFormat(Qt::RichText);
    // The link shows only the page's host, HTML-escaped, while the href keeps the full address.
    Label4->setText(QString("<a href=\"%1\">%2</a>").arg(Home_Page, QUrl(Home_Page).host().toHtmlEscaped()));
    connect(Label4, &QLabel::linkActivated, this, [this] { Open_Link(this, Home_Page); });

    LbButton1 = new QPushButton("OK", this);
    LbButton1->setObjectName("LbButton1");
    // x 333, y 110 for an 80 by 28 button, leaving 12 pixels on the right and 10 below.
    LbButton1->setGeometry(Client_Width - 92, Client_Height - 38, 80, 28);
    connect(LbButton1, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(Client_Width, Client_Height);
}

void TFAbout::showEvent(QShowEvent* event)
{
    setFixedSize(Client_Width, Client_Height);
    // The values are read anew on every show, so a changed State.SW_Desc appears the next time the
    // window opens.
    Label2->setText(Q(State.SW_Desc));
    Label9->setText(Version_Software_Code);
    Label10->setText(Program_Version);
    Label12->setText(Document_Code);
    QDialog::showEvent(event);
}

bool TFAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Open_Link(this, Home_Page);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zvz
