#pragma once
// Every window opened from the main window opens centred over it, at each showing: the
// window system's own placement drifts from the second showing on.
class QPoint;
class QRect;
class QSize;
class QWidget;

namespace zvz {

// Centres each dialog that is a direct child of owner over owner whenever it is shown.
void Centre_Dialogs_Over(QWidget* owner);

// The top left corner of a frame of frame_size centred over owner_frame, moved inside screen
// (unless screen is null).
QPoint Centred_Position(const QRect& owner_frame, const QSize& frame_size, const QRect& screen);

} // namespace zvz
