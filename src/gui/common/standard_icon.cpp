#include "gui/common/standard_icon.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

namespace zvz {

namespace {

// The toolkit's own pictures, one file per size ("name-16.png", "name-32.png", ...), for the
// standard pictures whose single image does not have the size they are shown at. Not for
// pictures whose files are smaller than their sizes say (the apply mark: 15 by 16 pixels): the
// full icon shows those differently at each size.
struct Picture_Files {
    QStyle::StandardPixmap Picture;
    const char* Name;
};
constexpr Picture_Files Toolkit_Pictures[] = {
    {QStyle::SP_FileDialogDetailedView, "viewdetailed"},
    {QStyle::SP_DialogCloseButton, "standardbutton-close"},
};
constexpr const char* Toolkit_Pictures_Dir = ":/qt-project.org/styles/commonstyle/images/";

bool Same_Image(const QImage& a, const QImage& b)
{
    // As the screen keeps them: a picture read into a pixmap has its colours premultiplied.
    return a.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
           b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The icon of the one file the full icon would take for `pixels`: the smallest at least that
// large, added with its size as the style adds it. Null when the style does not show these
// files (an icon theme of the desktop has its own picture, or the toolkit keeps them elsewhere):
// its single image is then not the file of 16 pixels.
QIcon Toolkit_File_Icon(QStyle::StandardPixmap picture, const QPixmap& single, int pixels)
{
    const auto* files = std::find_if(std::begin(Toolkit_Pictures), std::end(Toolkit_Pictures),
                                     [&](const Picture_Files& f) { return f.Picture == picture; });
    if (files == std::end(Toolkit_Pictures))
        return {};
    const QString base = QString(Toolkit_Pictures_Dir) + files->Name + "-%1.png";
    if (!Same_Image(QImage(base.arg(16)), single.toImage()))
        return {};
    for (int size : {16, 32})
        if (size >= pixels && QFile::exists(base.arg(size))) {
            QIcon icon;
            icon.addFile(base.arg(size), QSize(size, size));
            return icon;
        }
    return {};
}

} // namespace

QIcon Standard_Icon_At(const QWidget* widget, QStyle::StandardPixmap picture, int shown)
{
    QStyle* style = widget->style();
    const QPixmap single = style->standardPixmap(picture, nullptr, widget);
    // The single image serves alone when it has just the size shown (in the pixels of the
    // densest screen): the full icon shows that image there too.
    const int pixels = qRound(shown * qApp->devicePixelRatio());
    if (single.size() == QSize(pixels, pixels))
        return QIcon(single);
    if (QIcon icon = Toolkit_File_Icon(picture, single, pixels); !icon.isNull())
        return icon;
    return style->standardIcon(picture, nullptr, widget);
}

} // namespace zvz
