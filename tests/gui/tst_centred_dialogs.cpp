// Windows opened from an owner window land centred over it at every showing. Offscreen there
// are no frames; run under a window manager (QT_QPA_PLATFORM=xcb with DISPLAY set), the same test
// also shows that a window's frame, told only after it is mapped, changes nothing.
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QTextEdit>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <memory>

#include "gui/common/centred_dialogs.h"

using namespace zvz;

namespace {
// A window that sets its own size when it is shown, after the first layout.
class Sized_On_Show : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent* event) override
    {
        setFixedSize(300, 170);
        QDialog::showEvent(event);
    }
};

// A window with a layout, which the user may resize: its frame differs from the owner's.
QDialog* Resizable(QWidget* owner)
{
    auto* d = new QDialog(owner);
    auto* grid = new QGridLayout(d);
    grid->addWidget(new QLabel("Name", d), 0, 0);
    grid->addWidget(new QTextEdit(d), 1, 0);
    d->resize(420, 260);
    return d;
}
} // namespace

class Tst_Centred_Dialogs : public QObject {
    Q_OBJECT

private slots:
    void Position_data();
    void Position();
    void Each_Showing_Lands_Centred_data();
    void Each_Showing_Lands_Centred();
    void Fitted_Size_data();
    void Fitted_Size();
    void A_Window_Taller_Than_The_Screen_Is_Shown_Within_It();
    void Main_Window_Inside_Centred_On_The_Screen_data();
    void Main_Window_Inside_Centred_On_The_Screen();
};

void Tst_Centred_Dialogs::Position_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("inside");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    const QMargins titled(1, 20, 1, 1);
    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("centred") << QRect(292, 247, 694, 528) << QSize(449, 254) << titled << screen << QPoint(414, 384);
    QTest::newRow("odd sizes round alike")
        << QRect(100, 100, 695, 529) << QSize(450, 255) << titled << screen << QPoint(222, 237);
    QTest::newRow("no screen, no bounds")
        << QRect(0, 0, 200, 100) << QSize(400, 300) << titled << QRect() << QPoint(-100, -100);
    // The frame stays on the screen: the title bar above the inside, the border at the right.
    QTest::newRow("title bar kept on the screen")
        << QRect(10, 25, 300, 100) << QSize(200, 400) << titled << screen << QPoint(60, 20);
    QTest::newRow("right and bottom borders kept on the screen")
        << QRect(1000, 800, 300, 200) << QSize(400, 300) << titled << screen << QPoint(879, 723);
    QTest::newRow("larger than the screen: its top left is shown")
        << QRect(100, 100, 600, 400) << QSize(1400, 1100) << titled << screen << QPoint(1, 20);
    QTest::newRow("screen not at the origin")
        << QRect(1300, 0, 300, 200) << QSize(200, 300) << titled << QRect(1280, 0, 1024, 768) << QPoint(1350, 20);
}

void Tst_Centred_Dialogs::Position()
{
    QFETCH(QRect, owner);
    QFETCH(QSize, inside);
    QFETCH(QMargins, frame);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(Centred_Position(owner, inside, frame, screen), expected);
}

void Tst_Centred_Dialogs::Each_Showing_Lands_Centred_data()
{
    QTest::addColumn<std::function<QDialog*(QWidget*)>>("make");
    QTest::addColumn<bool>("made_after_owner_shows");
    const std::function<QDialog*(QWidget*)> sized = [](QWidget* owner) { return new Sized_On_Show(owner); };
    const std::function<QDialog*(QWidget*)> resizable = Resizable;
    QTest::newRow("size set when shown") << sized << false;
    QTest::newRow("resizable") << resizable << false;
    QTest::newRow("made on first use") << resizable << true;
}

// The owner moves between showings and the user moves the window while it is open; the window is
// closed as Escape closes it, which lets the window system forget it.
void Tst_Centred_Dialogs::Each_Showing_Lands_Centred()
{
    QFETCH(std::function<QDialog*(QWidget*)>, make);
    QFETCH(bool, made_after_owner_shows);
    QWidget owner;
    owner.setFixedSize(694, 528);
    QDialog* d = made_after_owner_shows ? nullptr : make(&owner);
    Centre_Dialogs_Over(&owner);
    const QPoint places[] = {{60, 30}, {90, 64}};
    owner.move(places[0]);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // The owner itself is not moved by its own showing.
    QTRY_COMPARE(owner.pos(), places[0]);
    if (!d)
        d = make(&owner);
    for (int showing = 1; showing <= 3; ++showing) {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QTest::qWait(50); // the window manager's answer, where there is one
        const QPoint off = d->geometry().center() - owner.geometry().center();
        QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
                 qPrintable(QString("showing %1: %2, %3 off centre").arg(showing).arg(off.x()).arg(off.y())));
        d->move(d->pos() + QPoint(40, 60));
        d->reject();
        owner.move(places[showing % 2]);
        QTRY_COMPARE(owner.pos(), places[showing % 2]);
    }
}

void Tst_Centred_Dialogs::Fitted_Size_data()
{
    QTest::addColumn<QSize>("inside");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("expected");
    const QRect small(0, 0, 1024, 768);
    QTest::newRow("fits: as it is") << QSize(449, 254) << QSize(0, 0) << small << QSize(449, 254);
    QTest::newRow("too tall: the screen's height less the frame")
        << QSize(784, 860) << QSize(300, 200) << small << QSize(784, 747);
    QTest::newRow("too wide and too tall") << QSize(1400, 900) << QSize(0, 0) << small << QSize(1022, 747);
    QTest::newRow("its minimum wins over the screen") << QSize(784, 860) << QSize(784, 800) << small << QSize(784, 800);
    QTest::newRow("no screen: as it is") << QSize(784, 860) << QSize(0, 0) << QRect() << QSize(784, 860);
}

void Tst_Centred_Dialogs::Fitted_Size()
{
    QFETCH(QSize, inside);
    QFETCH(QSize, minimum);
    QFETCH(QRect, screen);
    QFETCH(QSize, expected);
    QCOMPARE(zvz::Fitted_Size(inside, minimum, QMargins(1, 20, 1, 1), screen), expected);
}

void Tst_Centred_Dialogs::A_Window_Taller_Than_The_Screen_Is_Shown_Within_It()
{
    QWidget owner;
    owner.setFixedSize(300, 200);
    Centre_Dialogs_Over(&owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QRect available = owner.screen()->availableGeometry();
    QDialog* d = Resizable(&owner);
    d->resize(available.width() / 2, available.height() + 300);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QVERIFY2(available.contains(d->geometry()), qPrintable(QString("%1x%2 at %3,%4 on a %5x%6 screen")
                                                               .arg(d->width())
                                                               .arg(d->height())
                                                               .arg(d->x())
                                                               .arg(d->y())
                                                               .arg(available.width())
                                                               .arg(available.height())));
    QCOMPARE(d->width(), available.width() / 2);
}

void Tst_Centred_Dialogs::Main_Window_Inside_Centred_On_The_Screen_data()
{
    QTest::addColumn<QSize>("inside");
    QTest::newRow("the main window") << QSize(694, 528);
    QTest::newRow("odd sizes") << QSize(301, 197);
    QTest::newRow("a small window") << QSize(120, 40);
}

// Under a window manager the window used to land a title bar below the centre: its point was
// taken for the frame's corner.
void Tst_Centred_Dialogs::Main_Window_Inside_Centred_On_The_Screen()
{
    QFETCH(QSize, inside);
    QWidget window;
    window.setFixedSize(inside);
    Show_Centred_On_Screen(window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Equal room on both sides, to the pixel an odd difference leaves over.
    const int left = window.geometry().left() - available.left();
    const int right = available.right() - window.geometry().right();
    const int top = window.geometry().top() - available.top();
    const int bottom = available.bottom() - window.geometry().bottom();
    QVERIFY2(
        std::abs(left - right) <= 1 && std::abs(top - bottom) <= 1,
        qPrintable(QString("room left %1, right %2, above %3, below %4").arg(left).arg(right).arg(top).arg(bottom)));
    QCOMPARE(window.size(), inside);
}

QTEST_MAIN(Tst_Centred_Dialogs)
#include "tst_centred_dialogs.moc"
