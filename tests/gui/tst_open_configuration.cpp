// The open configuration window driven from the keyboard, as a person does it.
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "gui/app/main_window.h"
#include "gui/app/project_dialogs.h"
#include "gui/common/qt_text.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;
using zvz::test::With_Modal;

class Tst_Open_Configuration : public QObject {
    Q_OBJECT

private slots:
    void Keys_Choose_And_Enter_Opens_data();
    void Keys_Choose_And_Enter_Opens();
};

// Each row lists the keys pressed while the folder list has focus, and which listed folder, by its
// position, should become the open project.
void Tst_Open_Configuration::Keys_Choose_And_Enter_Opens_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    // With no project open the first folder found is preselected.
    QTest::newRow("enter") << QList<int>{Qt::Key_Return} << "first";
    QTest::newRow("down, enter") << QList<int>{Qt::Key_Down, Qt::Key_Return} << "second";
    QTest::newRow("down, keypad enter") << QList<int>{Qt::Key_Down, Qt::Key_Enter} << "second";
    QTest::newRow("down, escape") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << "";
    // Enter on a button presses that button.
    QTest::newRow("down, tab to OK, enter") << QList<int>{Qt::Key_Down, Qt::Key_Tab, Qt::Key_Return} << "second";
    // Two Tabs from the list land on Cancel, so this Enter ends the window without opening
    // anything.
    QTest::newRow("tab to cancel, enter") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << "";
}

void Tst_Open_Configuration::Keys_Choose_And_Enter_Opens()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, opened);
    // The temporary folder stands as the program folder; two project subfolders give the list
    // exactly two entries.
    QTemporaryDir exe;
    for (const char* d : {"PROJECTS/alpha", "PROJECTS/beta"})
        QDir(exe.path()).mkpath(d);
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    QStringList listed;
    // The second lambda is handed the window that the click opens and drives it before control
    // returns here.
    With_Modal([&] { w.Btn_Open->click(); },
               [&](QWidget* modal) {
                   auto* dlg = qobject_cast<TFOpenConf*>(modal);
                   QVERIFY(dlg);
                   // The names are copied while the window exists, so the expected project is
                   // taken from the window's own order rather than assumed.
                   listed = dlg->SL;
                   // Key events reach the focus widget only in an active window; waiting here
                   // keeps the first key from being dropped.
                   QApplication::setActiveWindow(dlg);
                   QVERIFY(QTest::qWaitForWindowActive(dlg));
                   dlg->ListBox1->setFocus();
                   for (int key : keys)
                       QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
                   // Without this the modal window would never end and the test would hang.
                   if (dlg->isVisible())
                       dlg->reject(); // the keys did nothing: end the window
               });
    QCOMPARE(listed.size(), 2);
    // "first" and "second" pick a listed name by position; any other value expects the project
    // name to stay empty.
    const QString expected = opened == "first" ? listed[0] : opened == "second" ? listed[1] : QString();
    QCOMPARE(Q(w.State.Project_Name), expected);
}

QTEST_MAIN(Tst_Open_Configuration)
#include "tst_open_configuration.moc"
