// The four byte edits of an address, typed into by mouse and keyboard at a person's speed.
#include <QHBoxLayout>
#include <QLineEdit>
#include <QtTest>

#include "gui/common/address_row.h"

using namespace zvz;

class Tst_Address_Row : public QObject {
    Q_OBJECT

private slots:
    void Clicked_And_Typed_data();
    void Clicked_And_Typed();
};

void Tst_Address_Row::Clicked_And_Typed_data()
{
    QTest::addColumn<bool>("entered_first");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    // "@N" clicks the middle of byte N, ">N" its right end; any other character is typed.
    QTest::newRow("click the first byte, type an address") << false << "@110.0.0.5"
                                                           << "10.0.0.5";
    QTest::newRow("click a middle byte, type it") << false << "@37"
                                                  << "192.168.7.205";
    QTest::newRow("click the last byte, type it") << false << "@41"
                                                  << "192.168.2.1";
    // The update window opens with the first byte entered and selected.
    QTest::newRow("click the byte already entered") << true << "@1127.0.0.1"
                                                    << "127.0.0.1";
    QTest::newRow("a dot after a click") << false << "@210.3"
                                         << "192.10.3.205";
    // Once typed into, a click places the caret, so one digit can be mended.
    QTest::newRow("a later click mends") << false << "@112>17"
                                         << "127.168.2.205";
    QTest::newRow("tab, then a click mends") << true << "\t16>28"
                                             << "192.168.2.205";
}

void Tst_Address_Row::Clicked_And_Typed()
{
    QFETCH(bool, entered_first);
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QWidget w;
    auto* row = new QHBoxLayout(&w);
    std::array<QLineEdit*, 4> edits{};
    const QStringList remembered = {"192", "168", "2", "205"};
    for (int i = 0; i < 4; ++i) {
        edits[i] = new QLineEdit(remembered[i], &w);
        edits[i]->setFixedWidth(41);
        row->addWidget(edits[i]);
    }
    auto* address = new Address_Row(edits, &w);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (entered_first)
        address->Enter();
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if ((c == '@' || c == '>') && i + 1 < script.size()) {
            QLineEdit* e = edits[script[++i].digitValue() - 1];
            const QPoint at = c == '@' ? e->rect().center() : QPoint(e->width() - 3, e->height() / 2);
            QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, at);
            continue;
        }
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    QStringList typed;
    for (QLineEdit* e : edits)
        typed << e->text();
    QCOMPARE(typed.join('.'), expected);
}

QTEST_MAIN(Tst_Address_Row)
#include "tst_address_row.moc"
