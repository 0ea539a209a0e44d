#pragma once
// Every window opened from the main window opens centred over it, at each showing, at the same
// place whether or not the window system has told the window's own frame yet.
#include <QMargins>

class QPoint;
class QRect;
class QSize;
class QWidget;

namespace zvz {

// Centres each dialog that is a direct child of owner over owner whenever it is shown.
void Centre_Dialogs_Over(QWidget* owner);

// Shows a top-level window with its inside centred on the primary screen's free area.
void Show_Centred_On_Screen(QWidget& window);

// The top left corner of the inside of a window of inside_size whose inside is centred on
// owner_inside. The window is kept on screen (unless screen is null) with a frame of
// frame_margins around its inside.
QPoint Centred_Position(const QRect& owner_inside, const QSize& inside_size, const QMargins& frame_margins,
                        const QRect& screen);

// The inside size a window of inside_size is shown at: no larger than the screen (unless screen is
// null) leaves room for, with a frame of frame_margins, and never below minimum.
QSize Fitted_Size(const QSize& inside_size, const QSize& minimum, const QMargins& frame_margins, const QRect& screen);

} // namespace zvz
