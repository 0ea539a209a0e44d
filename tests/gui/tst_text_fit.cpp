// Every caption, button, label, tab and column title of every window fits its control, in
// English and in each shipped language file: nothing is cut off or elided.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QtTest>
#include <functional>
#include <memory>

#include "gui/app/about.h"
#include "gui/app/main_window.h"
#include "gui/app/project_dialogs.h"
#include "gui/check/project_check_window.h"
#include "gui/editors/object_browser.h"
#include "gui/editors/par_gen_window.h"
#include "gui/editors/table_editor.h"
#include "gui/l10n/soft_options.h"
#include "gui/update/boot_window.h"
#include "support/scripted_dialogs.h"

using namespace zvz;
using zvz::test::Scripted_Dialogs;

namespace {

using Window_Of = std::function<QWidget*(TFZivizazidaeFirmWare&)>;

// Each entry pairs a row label with a lambda that picks one window out of a built main window. A
// window's position in this list is the int that the data rows carry, so reordering the list
// changes which row tests which window. The static list is built once, on the first call. The
// "object browser" entry reaches through FSet_PDO_Access, so that member must exist before its
// lambda runs.
const std::vector<std::pair<const char*, Window_Of>>& Windows()
{
    static const std::vector<std::pair<const char*, Window_Of>> windows = {
        {"main", [](TFZivizazidaeFirmWare& m) -> QWidget* { return &m; }},
        {"new configuration", [](TFZivizazidaeFirmWare& m) -> QWidget* { return m.FNew_Project.get(); }},
        {"open configuration", [](TFZivizazidaeFirmWare& m) -> QWidget* { return m.FOpenConf.get(); }},
        {"options", [](TFZivizazidaeFirmWare& m) -> QWidget* { return m.FSoftOptions.get(); }},
        {"about", [](TFZivizazidaeFirmWare& m) -> QWidget* { return m.FAbout.get(); }},
        {"communication", [](TFZivizazidaeFirmWare& m) -> QWidget* { return m.FParGen.get(); }},
        {"SDO server", [](TFZivizazidaeFirmWare& m) -> QWidget* { return m.FSet_SDO_Server_Access.get(); }},
        {"SDO client", [](TFZivizazidaeFirmWare& m) -> QWidget* { return m.FSet_SDO_Client_Access.get(); }},
        {"PDO", [](TFZivizazidaeFirmWare& m) -> QWidget* { return m.FSet_PDO_Access.get(); }},
        {"update", [](TFZivizazidaeFirmWare& m) -> QWidget* { return m.FBoot.get(); }},
        {"project check", [](TFZivizazidaeFirmWare& m) -> QWidget* { return m.FProject_Check.get(); }},
        {"object browser", [](TFZivizazidaeFirmWare& m) -> QWidget* { return m.FSet_PDO_Access->Browser; }},
    };
    return windows;
}

// The placeholder keeps doubled ampersands out of the removal. For example, "Save && &Quit"
// becomes "Save \x01 &Quit", then "Save \x01 Quit", and finally "Save & Quit".
QString Plain(QString text)
{
    // "&&" shows one ampersand; a single "&" marks the shortcut and takes no room.
    return text.replace("&&", "\x01").remove('&').replace('\x01', '&');
}

// The width the widest line of a text needs.
int Text_Width(const QFontMetrics& metrics, const QString& text)
{
    // The width starts at 0, so an empty text needs 0. Each line split on '\n' is measured on its
    // own, so "ab\ncdef" needs the width of "cdef" only.
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The room a button leaves for its text: its contents less the icon.
int Button_Room(const QAbstractButton* b)
{
    const QStyle* style = b->style();
    // Check boxes and radio buttons draw an indicator and a gap before the text. Their room is the
    // widget width less both, taken from the style's metrics for the matching kind.
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        const bool check = qobject_cast<const QCheckBox*>(b);
        const int indicator =
            style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth);
        const int spacing =
            style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing);
        return b->width() - indicator - spacing;
    }
    // Other buttons ask the style for the contents rectangle of an option that mirrors the
    // button's text, icon and icon size.
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    int room = style->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
    // A shown icon takes its own width plus 4 pixels out of the contents rectangle.
    if (!b->icon().isNull())
        room -= b->iconSize().width() + 4;
    return room;
}

// One measured text: Control and Text name it in a failure message, and Need and Room are pixels.
// The text counts as cut only when Need is greater than Room.
struct Cut {
    QString Control;
    QString Text;
    int Need;
    int Room;
};

// Every text of a window, with what it needs and the room its control gives it.
QList<Cut> Texts_Of(QWidget* window)
{
    QList<Cut> texts;
    // isVisibleTo(window) skips children that are hidden themselves or sit on a hidden page, even
    // though the window itself is shown.
    const auto shown = [window](const QWidget* w) { return w->isVisibleTo(window); };
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (shown(b) && !b->text().isEmpty())
            texts.append({b->objectName(), b->text(), Text_Width(b->fontMetrics(), Plain(b->text())), Button_Room(b)});
    }
    for (const QLabel* l : window->findChildren<QLabel*>()) {
        // Rich-text labels are skipped because their markup is not what the font metrics would
        // measure.
        if (!shown(l) || l->text().isEmpty() || l->textFormat() == Qt::RichText)
            continue;
        // The room is the contents rectangle, shrunk by the label's margin on every side.
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            // A wrapped label needs the height its text takes at the label's width.
            const int need = l->heightForWidth(l->width());
            // For wrapped labels, Need and Room are heights rather than widths, which the "
            // (height)" suffix marks in the report.
            texts.append({l->objectName() + " (height)", l->text(), need, l->height()});
            continue;
        }
        // Plain-text labels are measured as written, while other formats first drop their shortcut
        // marks.
        const QString text = l->textFormat() == Qt::PlainText ? l->text() : Plain(l->text());
        texts.append({l->objectName(), l->text(), Text_Width(l->fontMetrics(), text), room.width()});
    }
    for (const QGroupBox* g : window->findChildren<QGroupBox*>()) {
        if (!shown(g) || g->title().isEmpty())
            continue;
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.textAlignment = g->alignment();
        // The style sizes the title's place to its text (in its own font): it must end inside the box.
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
        // The need takes the larger of the style's label rectangle and the measured title, so
        // either one that overflows counts.
        const int need = std::max(label.width(), Text_Width(g->fontMetrics(), Plain(g->title())));
        // The room runs from the label's left edge to the box's right edge. The edge is clamped at
        // 0 so that a negative left cannot add room.
        texts.append({g->objectName(), g->title(), need, g->width() - std::max(label.left(), 0)});
    }
    for (const QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!shown(bar))
            continue;
        for (int t = 0; t < bar->count(); ++t) {
            // The rectangle is clipped to the bar, so a tab partly scrolled out of view counts
            // only its visible part.
            const QRect tab = bar->tabRect(t).intersected(bar->rect());
            // The padding is two thirds of the style's tab spacing, in integer arithmetic: a
            // metric of 12 gives 2*12/3 = 8 pixels off the tab.
            const int margin = 2 * bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar) / 3;
            texts.append({bar->objectName() + " tab", bar->tabText(t),
                          Text_Width(bar->fontMetrics(), Plain(bar->tabText(t))), tab.width() - margin});
        }
    }
    for (const QComboBox* c : window->findChildren<QComboBox*>()) {
        if (!shown(c))
            continue;
        QStyleOptionComboBox option;
        option.initFrom(c);
        // Every item is checked against the one edit-field width less 4 pixels, since any item can
        // become the current one.
        const int room =
            c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c).width() - 4;
        for (int i = 0; i < c->count(); ++i)
            texts.append(
                {c->objectName() + " item", c->itemText(i), Text_Width(c->fontMetrics(), c->itemText(i)), room});
    }
    for (const QTableView* table : window->findChildren<QTableView*>()) {
        if (!shown(table))
            continue;
        const QHeaderView* titles = table->horizontalHeader();
        // The header margin is counted on both sides of a column title.
        const int margin = 2 * titles->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
        for (int c = 0; c < titles->count(); ++c) {
            // The title comes from the model's header data as a string, and the section width
            // comes from the header view.
            const QString title = table->model()->headerData(c, Qt::Horizontal).toString();
            texts.append({table->objectName() + " column " + QString::number(c + 1), title,
                          Text_Width(titles->fontMetrics(), title), titles->sectionSize(c) - margin});
        }
    }
    return texts;
}

// A program folder that remembers `language`, with the shipped language files and a project.
void Make_Program_Folder(const QTemporaryDir& exe, const QString& language)
{
    // A failing QVERIFY records the failure and returns from this helper only; the caller goes on.
    QVERIFY(QDir(exe.path()).mkpath("LANGUAGE"));
    QVERIFY(QDir(exe.path()).mkpath("PROJECTS/Plant"));
    for (const char* file : {"Italiano.lng", "Deutsch.lng"})
        QVERIFY(QFile::copy(QString(ZVZ_FIXTURES) + "/../../lang/" + file, exe.filePath("LANGUAGE/") + file));
    // The settings file names the project "Plant" and the given language, so the main window
    // starts with both.
    QFile settings(exe.filePath("Zivizazida.xml"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj><lastlang><language>" +
                   language.toUtf8() + "</language></lastlang></Conf_Settings>");
}

// A program folder that remembers `language`, its main window, and one of its windows shown.
struct Shown_Window {
    // Members are destroyed in reverse order, so Main goes before Dialogs and the temporary folder
    // is removed last.
    QTemporaryDir Exe;
    Scripted_Dialogs Dialogs;
    std::unique_ptr<TFZivizazidaeFirmWare> Main;
    QWidget* Window = nullptr;

    Shown_Window(const QString& language, int window)
    {
        Make_Program_Folder(Exe, language);
        Main = std::make_unique<TFZivizazidaeFirmWare>(Exe.path());
        // The index picks a lambda from Windows(), which may return null. Both tests check for
        // null before waiting on the window.
        Window = Windows()[static_cast<std::size_t>(window)].second(*Main);
        if (Window)
            Window->show();
    }
};

} // namespace

class Tst_Text_Fit : public QObject {
    Q_OBJECT

private slots:
    void Every_Text_Fits_Its_Control_data();
    void Every_Text_Fits_Its_Control();
    // This test reuses the same rows, one for each language and window pair.
    void No_Two_Buttons_Of_A_Window_Say_The_Same_data() { Every_Text_Fits_Its_Control_data(); }
    void No_Two_Buttons_Of_A_Window_Say_The_Same();
};

void Tst_Text_Fit::Every_Text_Fits_Its_Control_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("window");
    // Three languages times twelve windows give 36 rows, named like "Deutsch, PDO".
    for (const char* language : {"English", "Italiano", "Deutsch"})
        for (std::size_t w = 0; w < Windows().size(); ++w)
            QTest::addRow("%s, %s", language, Windows()[w].first) << QString(language) << int(w);
}

void Tst_Text_Fit::Every_Text_Fits_Its_Control()
{
    QFETCH(QString, language);
    QFETCH(int, window);
    Shown_Window shown(language, window);
    // This confirms that the remembered language was loaded; otherwise every row would measure the
    // English texts.
    QCOMPARE(QString::fromStdString(shown.Main->State.Language), language);
    QWidget* w = shown.Window;
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    const QList<Cut> texts = Texts_Of(w);
    // A window must yield at least two texts, so an empty search does not pass.
    QVERIFY(texts.size() > 1);
    QStringList cut;
    for (const Cut& t : texts)
        if (t.Need > t.Room)
            cut << QString("%1 \"%2\": needs %3, has %4").arg(t.Control, t.Text).arg(t.Need).arg(t.Room);
    // The window is hidden before the verdict, because a failing QVERIFY2 returns from the test at
    // once.
    w->hide();
    QVERIFY2(cut.isEmpty(), qPrintable("\n" + cut.join('\n')));
}

// A translation that gives two buttons one caption ("Insert row" and "Paste row" both "Zeile
// einfügen") leaves the user guessing which one does what.
void Tst_Text_Fit::No_Two_Buttons_Of_A_Window_Say_The_Same()
{
    QFETCH(QString, language);
    QFETCH(int, window);
    Shown_Window shown(language, window);
    QWidget* w = shown.Window;
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    QMap<QString, QString> buttons; // caption -> the button that shows it
    QStringList same;
    for (const QPushButton* b : w->findChildren<QPushButton*>()) {
        // Captions are compared after dropping shortcut marks and trimming, so "&Save" and "Save "
        // count as the same caption.
        const QString caption = Plain(b->text()).trimmed();
        if (!b->isVisibleTo(w) || caption.isEmpty())
            continue;
        if (buttons.contains(caption))
            same << QString("%1 and %2: \"%3\"").arg(buttons[caption], b->objectName(), caption);
        // insert overwrites the entry, so a third equal caption is reported against the second
        // button.
        buttons.insert(caption, b->objectName());
    }
    w->hide();
    // Each window must show at least one captioned push button.
    QVERIFY(!buttons.isEmpty());
    QVERIFY2(same.isEmpty(), qPrintable("\n" + same.join('\n')));
}

QTEST_MAIN(Tst_Text_Fit)
#include "tst_text_fit.moc"
