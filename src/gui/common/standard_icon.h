#pragma once
// A style's standard icon for the one size a widget shows it at, decoded only as far as that
// size needs: the style's full icon decodes every size it has (up to 128 pixels) at once.
#include <QIcon>
#include <QStyle>

class QWidget;

namespace zvz {

// What `widget`'s style shows for `picture` at `shown` pixels (each way), in every mode, as its
// full icon would show it there.
QIcon Standard_Icon_At(const QWidget* widget, QStyle::StandardPixmap picture, int shown);

} // namespace zvz
