// The step buttons' left-aligned look, painted without a style sheet, against the same button
// styled by the sheet it replaces: every pixel the same, in every state a step button is in.
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include "gui/common/left_aligned_button.h"

using namespace zvz;

class Tst_Left_Aligned_Button : public QObject {
    Q_OBJECT

private slots:
    void Paints_As_The_Style_Sheet_Did_data();
    void Paints_As_The_Style_Sheet_Did();
};

void Tst_Left_Aligned_Button::Paints_As_The_Style_Sheet_Did_data()
{
    QTest::addColumn<QString>("caption");
    // A negative picture means no icon at all, so the buttons get a null QIcon.
    QTest::addColumn<int>("picture"); // -1: no icon
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("focus"); // 0: none, 1: from a click, 2: from the keyboard
    QTest::addColumn<bool>("right_to_left");
    const int file = QStyle::SP_FileIcon;
    QTest::newRow("icon and caption") << "New Configuration" << file << true << false << 0 << false;
    QTest::newRow("caption alone") << "New Configuration" << -1 << true << false << 0 << false;
    QTest::newRow("disabled, icon 15 pixels wide")
        << "Check" << int(QStyle::SP_DialogApplyButton) << false << false << 0 << false;
    QTest::newRow("pressed") << "Open" << int(QStyle::SP_DialogOpenButton) << true << true << 0 << false;
    QTest::newRow("focus from a click") << "Open" << file << true << false << 1 << false;
    QTest::newRow("focus from the keyboard") << "Open" << file << true << false << 2 << false;
    QTest::newRow("caption wider than the button")
        << "A caption far too long for the button, running past it" << file << true << false << 0 << false;
    // In a caption "&&" draws one ampersand and "&G" marks G as the shortcut letter.
    QTest::newRow("shortcut marks and an ampersand") << "Save && &Go" << file << true << false << 0 << false;
    QTest::newRow("right to left") << "New Configuration" << file << true << false << 0 << true;
    QTest::newRow("empty caption") << "" << file << true << false << 0 << false;
}

void Tst_Left_Aligned_Button::Paints_As_The_Style_Sheet_Did()
{
    QFETCH(QString, caption);
    QFETCH(int, picture);
    QFETCH(bool, enabled);
    QFETCH(bool, down);
    QFETCH(int, focus);
    QFETCH(bool, right_to_left);

    QWidget window;
    window.resize(400, 120);
    window.setLayoutDirection(right_to_left ? Qt::RightToLeft : Qt::LeftToRight);
    QPushButton sheet(&window);
    // The reference button: the same left alignment and padding that Left_Aligned_Button must
    // paint by itself.
    sheet.setStyleSheet("text-align: left; padding-left: 8px;");
    Left_Aligned_Button button(&window);
    const QIcon icon =
        picture < 0 ? QIcon() : window.style()->standardIcon(static_cast<QStyle::StandardPixmap>(picture));
    int top = 10;
    // Both buttons get identical size, caption, icon and state, placed 50 pixels apart so neither
    // overlaps the other.
    for (QPushButton* b : {&sheet, static_cast<QPushButton*>(&button)}) {
        b->setGeometry(10, top, 170, 36);
        top += 50;
        b->setIcon(icon);
        b->setText(caption);
        b->setEnabled(enabled);
        b->setDown(down);
        // With no focus policy, showing the window cannot hand either button the focus before the
        // case asks for it.
        b->setFocusPolicy(Qt::NoFocus); // until the case gives it the focus
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // This picture, taken before any focus, is the baseline for telling whether focus changed the
    // look.
    const QImage unfocused = sheet.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (focus == 2) // as after moving through the window with Tab: the style shows the focus only then
        window.setAttribute(Qt::WA_KeyboardFocusChange);
    if (focus != 0) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // Focus is given with the reason the case names before grabbing, so both buttons are caught in
    // the same focus state.
    const auto look = [&](QPushButton& b) {
        if (focus != 0) {
            b.setFocusPolicy(Qt::StrongFocus);
            b.setFocus(focus == 2 ? Qt::TabFocusReason : Qt::MouseFocusReason);
        }
        return b.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage expected = look(sheet);
    QCOMPARE(sheet.hasFocus(), focus != 0);
    // Only keyboard focus changes how the sheet button looks; focus from a click leaves its pixels
    // as they were.
    QCOMPARE(expected != unfocused, focus == 2);
    const QImage shown = look(button);
    QCOMPARE(button.hasFocus(), focus != 0);
    // The sheet has its effect: a plain button puts the caption in the middle.
    QPushButton plain(caption, &window);
    plain.setGeometry(sheet.geometry());
    plain.setIcon(icon);
    plain.setEnabled(enabled);
    plain.setDown(down);
    if (!caption.isEmpty() || !icon.isNull())
        QVERIFY(plain.grab().toImage().convertToFormat(QImage::Format_ARGB32) != expected);
    QCOMPARE(shown.size(), expected.size());
    int differing = 0;
    // Every pixel is compared one by one, and the test passes only if none differs.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != expected.pixel(x, y);
    QCOMPARE(differing, 0);
}

QTEST_MAIN(Tst_Left_Aligned_Button)
#include "tst_left_aligned_button.moc"
