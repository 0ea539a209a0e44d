// A standard icon decoded for one size only paints as the style's full icon does at that size,
// in every mode, whichever way it was made: the single image, one file, or the full icon.
#include <QStyle>
#include <QWidget>
#include <QtTest>

#include "gui/common/standard_icon.h"

using namespace zvz;

// A QtTest fixture whose _data slot builds the table of rows and whose test slot QtTest then runs
// once for each row.
class Tst_Standard_Icon : public QObject {
    Q_OBJECT

private slots:
    void Paints_As_The_Full_Icon_data();
    void Paints_As_The_Full_Icon();
};

// Pairs every picture with every size, so 12 pictures times 4 sizes gives 48 rows, each named like
// "close at 24".
void Tst_Standard_Icon::Paints_As_The_Full_Icon_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("shown");
    const std::pair<const char*, QStyle::StandardPixmap> pictures[] = {
        {"information", QStyle::SP_MessageBoxInformation},
        {"detailed view", QStyle::SP_FileDialogDetailedView},
        {"close", QStyle::SP_DialogCloseButton},
        {"file", QStyle::SP_FileIcon},
        {"open", QStyle::SP_DialogOpenButton},
        {"computer", QStyle::SP_ComputerIcon},
        {"list view", QStyle::SP_FileDialogListView},
        {"save", QStyle::SP_DialogSaveButton},
        {"network drive", QStyle::SP_DriveNetIcon},
        {"apply, 15 pixels wide", QStyle::SP_DialogApplyButton},
        {"contents view", QStyle::SP_FileDialogContentsView},
        {"warning, never asked before", QStyle::SP_MessageBoxWarning},
    };
    // The structured binding gives each entry's row name and picture; the picture is stored as int
    // and cast back in the test.
    for (const auto& [name, picture] : pictures)
        for (int shown : {16, 24, 32, 48})
            QTest::addRow("%s at %d", name, shown) << int(picture) << shown;
}

void Tst_Standard_Icon::Paints_As_The_Full_Icon()
{
    QFETCH(int, picture);
    QFETCH(int, shown);
    QWidget widget;
    const auto standard = static_cast<QStyle::StandardPixmap>(picture);
    // The same widget goes to both calls, so the icon under test and the reference are resolved
    // against one style.
    const QIcon icon = Standard_Icon_At(&widget, standard, shown);
    const QIcon full = widget.style()->standardIcon(standard, nullptr, &widget);
    // All four modes are checked, so the one-size icon must also yield the same disabled, active
    // and selected pixmaps.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        const QImage painted = icon.pixmap(QSize(shown, shown), mode).toImage();
        const QImage expected = full.pixmap(QSize(shown, shown), mode).toImage();
        // Without this check, a failed decode would give a null image, and if the reference were
        // also null the two would still compare equal.
        QVERIFY(!painted.isNull());
        // Both images are converted to one pixel format first, so only the pixel values decide the
        // comparison and not how each pixmap was stored.
        QCOMPARE(painted.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    }
}

// QTEST_MAIN provides main() with an application object, which widgets and styles require; the moc
// include compiles the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(Tst_Standard_Icon)
#include "tst_standard_icon.moc"
