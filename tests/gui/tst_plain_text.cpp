// Texts from outside (project values and names, language files) are shown exactly as they are:
// never as rich text that loads an image or makes a link.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

#include "core/app/projects.h"
#include "gui/app/main_window.h"
#include "gui/editors/par_gen_window.h"
#include "gui/editors/table_editor.h"
#include "gui/common/dialog_service.h"
#include "gui/common/qt_text.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;

namespace {
// Markup that rich text would turn into an image element; a check passes only if these characters
// come back unchanged.
const char* const Image = "<img src=/dev/zero>";
// Markup that rich text would turn into a link.
const char* const Link = "<a href=\"http://127.0.0.1/\">here</a>";

// What a tool tip shows to the user.
QString Shown_Tip(const QString& tip)
{
    // Qt renders a tool tip as rich text when it looks like markup, so the tip is rendered through
    // a QTextDocument and its plain text is returned; raw markup comes back as something other
    // than the original string, while escaped markup comes back unchanged.
    QTextDocument d;
    d.setHtml(tip);
    return d.toPlainText();
}
} // namespace

// Each slot builds its own main window over a temporary program folder and checks, at the widget,
// the text format and what is displayed.
class Tst_Plain_Text : public QObject {
    Q_OBJECT

private slots:
    void Message_Boxes_Show_Plain_Text();
    void Project_Name_And_Language_File_Are_Shown_As_They_Are();
    void Step_7_Error_Quotes_The_Value_As_It_Is();
    void Every_Window_Shows_Language_Texts_As_They_Are();
};

void Tst_Plain_Text::Message_Boxes_Show_Plain_Text()
{
    // Both kinds of markup pass through Make_Message_Box, and the plain format is checked on the
    // box and on the label that actually paints the text.
    for (const QString& text : {QString(Image), QString(Link)}) {
        auto box = Make_Message_Box(QMessageBox::Critical, nullptr, text, QMessageBox::Ok);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), text);
        // The label is found by the object name Qt gives the text label inside QMessageBox.
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), text);
    }
}

void Tst_Plain_Text::Project_Name_And_Language_File_Are_Shown_As_They_Are()
{
    QTemporaryDir exe;
    QDir(exe.path()).mkpath("LANGUAGE");
    QFile lng(exe.filePath("LANGUAGE/Raw.lng"));
    QVERIFY(lng.open(QIODevice::WriteOnly));
    // Four entries of the language file carry markup, one per line with CR LF endings; the labels
    // and tool tips checked below take their texts from them.
    lng.write(QByteArray("STR0 = ") + Link + "\r\nSTR1 = " + Image + "\r\nSTR12 = " + Image + "\r\nSTR28 = " + Link +
              "\r\n");
    lng.close();
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    w.State.Language = "Raw";
    Load_Language(w.State);
    // A project whose folder name is itself markup, so the configuration line shows a name from
    // outside.
    const std::string name = "<b>Plant <img src=zero>"; // no path separator in a folder name
    QVERIFY(Create_Project(w.State, name) == Create_Result::Created);
    // The labels are refilled only here, after both the language and the project are in place.
    w.Change_Language();

    for (QLabel* l : {w.L_Begin, w.L_Step[0], w.L_Conf_Line2})
        QCOMPARE(l->textFormat(), Qt::PlainText);
    QCOMPARE(w.L_Begin->text(), QString(Link));
    QCOMPARE(w.L_Step[0]->text(), QString(Image));
    QCOMPARE(w.L_Conf_Line2->text(), Q(name));
    // Tool tips are compared after rendering, since that is how the user sees them.
    QCOMPARE(Shown_Tip(w.Btn_Info->toolTip()), QString(Image));
    QCOMPARE(Shown_Tip(w.Btn_New->toolTip()), QString(Link));

    // The loaded texts live beyond this window, so English is loaded back before the test ends.
    w.State.Language = "English";
    Load_Language(w.State);
    w.Change_Language();
}

void Tst_Plain_Text::Step_7_Error_Quotes_The_Value_As_It_Is()
{
    QTemporaryDir exe;
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    QVERIFY(Create_Project(w.State, "P") == Create_Result::Created);
    QFile par_gen(exe.filePath("PROJECTS/P/ParGen.xml"));
    QVERIFY(par_gen.open(QIODevice::WriteOnly));
    par_gen.write("<Par_Gen/>");
    par_gen.close();
    QFile server(exe.filePath("PROJECTS/P/SDO_Server_CANopen.xml"));
    QVERIFY(server.open(QIODevice::WriteOnly));
    // The XML escapes turn back into the Image markup when the Index attribute is read, so step 7
    // meets the markup as a table value.
    server.write("<R><SDO_Read><row Index=\"&lt;img src=/dev/zero&gt;\" SubIndex=\"0\" NByte=\"1\" "
                 "Address_B1=\"0\"/></SDO_Read><SDO_Write/></R>");
    server.close();
    w.Btn_CreateBin->click();
    QCOMPARE(dialogs.Last_Kind(), QString("error"));
    // The value must be quoted unchanged inside the error; the full message is printed if it is
    // not.
    QVERIFY2(dialogs.Last_Text().contains(QString("holds \"") + Image + "\""), qPrintable(dialogs.Last_Text()));
    // An error in step 7 leaves no binary behind.
    QVERIFY(!QFile::exists(exe.filePath("PROJECTS/P/bin/bank.bin")));
}

// A language file that makes every text markup: no label of any window renders it, and every
// tool tip shows it as it is.
void Tst_Plain_Text::Every_Window_Shows_Language_Texts_As_They_Are()
{
    QTemporaryDir exe;
    QDir(exe.path()).mkpath("LANGUAGE");
    QFile lng(exe.filePath("LANGUAGE/Raw.lng"));
    QVERIFY(lng.open(QIODevice::WriteOnly));
    // Every built-in string is given the same Image markup, so any label or tip that shows a
    // language text carries it.
    for (std::size_t i = 0; i < Builtin_String_Total; ++i)
        lng.write("STR" + QByteArray::number(Builtin_Strings[i].Index) + " = " + Image + "\r\n");
    lng.close();
    Scripted_Dialogs dialogs;
    TFZivizazidaeFirmWare w(exe.path());
    QVERIFY(Create_Project(w.State, "P") == Create_Result::Created);
    // Every window made, then the language changed as the options window does it.
    w.FParGen.get();
    w.FSet_SDO_Server_Access.get();
    w.FSet_SDO_Client_Access.get();
    w.FSet_PDO_Access.get();
    w.State.Language = "Raw";
    Load_Language(w.State);
    // The language is changed only after the windows exist, the same order in which the options
    // window changes it.
    w.Change_Language();

    int tips = 0;
    // The main window and its direct dialog children; findChildren below is recursive, so nested
    // widgets are reached as well.
    QList<QWidget*> windows = {&w};
    for (QDialog* d : w.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        windows << d;
    for (QWidget* window : windows) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets << window;
        for (QWidget* c : widgets) {
            if (auto* label = qobject_cast<QLabel*>(c); label && !label->objectName().startsWith("LL_"))
                QVERIFY2(label->textFormat() == Qt::PlainText,
                         qPrintable(window->objectName() + "/" + c->objectName()));
            // Only tips still holding the markup come from the language file; they are counted so
            // the loop cannot pass without checking anything.
            if (!c->toolTip().isEmpty() && c->toolTip().contains("img")) {
                ++tips;
                // A tip rendered as rich text would not give back the Image string unchanged.
                QVERIFY2(!Shown_Tip(c->toolTip()).isEmpty() && Shown_Tip(c->toolTip()) == QString(Image),
                         qPrintable(window->objectName() + "/" + c->objectName() + ": " + c->toolTip()));
            }
        }
    }
    // More than 20 tips must have been checked.
    QVERIFY(tips > 20);

    w.State.Language = "English";
    Load_Language(w.State);
    w.Change_Language();
}

// QTEST_MAIN supplies main, creates the application and runs each private slot in turn.
QTEST_MAIN(Tst_Plain_Text)
#include "tst_plain_text.moc"
