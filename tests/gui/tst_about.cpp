// The about window: fixed captions and size, the codes, and the links to the home page.
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

#include "gui/app/about.h"
#include "gui/app/main_window.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;
using zvz::test::With_Modal;

class Tst_About : public QObject {
    Q_OBJECT

private slots:
    void Shows_The_Codes_And_Opens_The_Home_Page();
    void The_Link_Stays_A_Link_After_A_Language_Change();
};

void Tst_About::Shows_The_Codes_And_Opens_The_Home_Page()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    // A main window built over an empty temporary program folder; the about window belongs to it.
    TFZivizazidaeFirmWare w(exe.path());
    const QString home = "http://www.example.com/HOME/default.asp?frompg=SW40925";
    bool shown = false;
    // The Info button opens the about window modally, and the checks run inside its event loop.
    With_Modal([&] { w.Btn_Info->click(); },
               [&](QWidget* modal) {
                   auto* a = qobject_cast<TFAbout*>(modal);
                   QVERIFY(a);
                   shown = true;
                   QCOMPARE(a->size(), QSize(425, 148));
                   QCOMPARE(a->windowTitle(), QString("About..."));
                   QCOMPARE(a->Label1->text(), QString("Software Zivizazida "));
                   QCOMPARE(a->Label2->text(), QString("CANopen / DeviceNet Slave - Converter"));
                   QCOMPARE(a->Label6->text(), QString("Software Code : "));
                   QCOMPARE(a->Label9->text(), QString("SW40925"));
                   QCOMPARE(a->Label3->text(), QString("Version :"));
                   QCOMPARE(a->Label10->text(), QString("2.002"));
                   QCOMPARE(a->Label8->text(), QString("Document Code :"));
                   QCOMPARE(a->Label12->text(), QString("MN40925"));
                   QCOMPARE(a->LbButton1->text(), QString("OK"));
                   QVERIFY(a->Label4->text().contains("www.example.com"));

                   // Both the picture and the link open the home page through the dialog service.
                   // That is why two identical URLs are recorded afterwards.
                   QTest::mouseClick(a->Image1, Qt::LeftButton);
                   emit a->Label4->linkActivated(home);
                   // OK closes the window, which With_Modal requires of its callback.
                   a->LbButton1->click();
               });
    QVERIFY(shown);
    // Closing with OK hides the about window the main window keeps.
    QVERIFY(!w.FAbout->isVisible());
    QCOMPARE(dialogs.Opened_Urls, QStringList({home, home}));
    QVERIFY(dialogs.Messages.isEmpty());
}

// The main window's texts are made plain at each change of language, with those of the windows
// it owns; the home page link is shown as a link all the same.
void Tst_About::The_Link_Stays_A_Link_After_A_Language_Change()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    // The link is checked as first built and again after one language change. The label is looked
    // up again on each pass.
    for (int change = 0; change < 2; ++change) {
        QLabel* link = w.FAbout->Label4;
        QCOMPARE(link->textFormat(), Qt::RichText);
        QTextDocument shown;
        // Parsing the label as HTML removes the markup, so only the visible text is compared.
        shown.setHtml(link->text());
        QCOMPARE(shown.toPlainText(), QString("www.example.com"));
        w.Change_Language();
    }
}

QTEST_MAIN(Tst_About)
#include "tst_about.moc"
