// The toolkit's own button texts follow the language chosen for the program: at start from
// the remembered language, and after a change of language.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "core/app/app_state.h"
#include "gui/app/main_window.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;

namespace {

// The button texts a question and a file dialog show, without their shortcut marks.
QStringList Toolkit_Texts()
{
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    QDialogButtonBox strip(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QStringList texts = {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                         strip.button(QDialogButtonBox::Ok)->text(), strip.button(QDialogButtonBox::Cancel)->text()};
    return texts.replaceInStrings("&", "");
}

// A program folder whose settings remember `language`, with the shipped language files.
void Make_Program_Folder(const QTemporaryDir& exe, const QString& language)
{
    QVERIFY(QDir(exe.path()).mkpath("LANGUAGE"));
    for (const char* file : {"Italiano.lng", "Deutsch.lng"})
        QVERIFY(QFile::copy(QString(ZVZ_FIXTURES) + "/../../lang/" + file, exe.filePath("LANGUAGE/") + file));
    QFile settings(exe.filePath("Zivizazida.xml"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("<Conf_Settings><lastlang><language>" + language.toUtf8() +
                   "</language></lastlang></Conf_Settings>");
}

} // namespace

class Tst_Toolkit_Language : public QObject {
    Q_OBJECT

private slots:
    void Yes_No_OK_Cancel_Follow_The_Language_data();
    void Yes_No_OK_Cancel_Follow_The_Language();
};

// Yes, No, OK and Cancel as each language shows them.
QStringList Expected_Texts(const QString& language)
{
    if (language == "Italiano")
        return {QString::fromUtf8("S\xC3\xAC"), "No", "OK", "Annulla"};
    if (language == "Deutsch")
        return {"Ja", "Nein", "OK", "Abbrechen"};
    return {"Yes", "No", "OK", "Cancel"};
}

void Tst_Toolkit_Language::Yes_No_OK_Cancel_Follow_The_Language_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"English", "Italiano", "Deutsch"})
        QTest::newRow(language) << QString(language);
}

void Tst_Toolkit_Language::Yes_No_OK_Cancel_Follow_The_Language()
{
    QFETCH(QString, language);
    QTemporaryDir exe;
    Make_Program_Folder(exe, language);
    Scripted_Dialogs dialogs;
    {
        TFZivizazidaeFirmWare w(exe.path());
        QCOMPARE(Toolkit_Texts(), Expected_Texts(language));

        // A change of language through the options takes the toolkit texts along.
        for (const QString& other : {QString("English"), QString("Deutsch"), language}) {
            w.State.Language = other.toStdString();
            Load_Language(w.State);
            w.Change_Language();
            QCOMPARE(Toolkit_Texts(), Expected_Texts(other));
        }
        w.State.Language = "English";
        Load_Language(w.State);
        w.Change_Language();
    }
    QCOMPARE(Toolkit_Texts(), Expected_Texts("English"));
}

QTEST_MAIN(Tst_Toolkit_Language)
#include "tst_toolkit_language.moc"
