/*
 * Paints a push button with the style's bevel, but places its icon and caption itself instead of
 * centring them. They start from the reading side, after the padding given at construction.
 */
#include "gui/common/left_aligned_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace zvz {

namespace {
constexpr int Icon_Spacing = 4; // between the icon and the caption, as QPushButton reserves it
}

Left_Aligned_Button::Left_Aligned_Button(QWidget* parent, int padding) : QPushButton(parent), Padding(padding) {}

void Left_Aligned_Button::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    // Inside the frame, the padding on the side the reading starts from.
    const QRect contents =
        QStyle::visualRect(option.direction, option.rect, option.rect.adjusted(frame + Padding, frame, -frame, -frame));
    QRect text_rect = contents;
    if (!option.icon.isNull()) {
        // Disabled when the button is, Active when it has focus, Normal otherwise; a checked
        // button takes the On state.
        QIcon::Mode mode = option.state & QStyle::State_Enabled ? QIcon::Normal : QIcon::Disabled;
        if (mode == QIcon::Normal && option.state & QStyle::State_HasFocus)
            mode = QIcon::Active;
        const QIcon::State state = option.state & QStyle::State_On ? QIcon::On : QIcon::Off;
        const QPixmap pixmap = option.icon.pixmap(option.iconSize, devicePixelRatio(), mode, state);
        // The pixmap is in device pixels; its device-independent size is what the layout works in.
        const QSize size = pixmap.deviceIndependentSize().toSize();
        QRect icon_rect(contents.x(), contents.y() + (contents.height() - size.height()) / 2, size.width(),
                        size.height());
        icon_rect = QStyle::visualRect(option.direction, contents, icon_rect);
        if (option.direction == Qt::RightToLeft)
            text_rect.setRight(icon_rect.left() - Icon_Spacing);
        else
            text_rect.setLeft(icon_rect.right() + 1 + Icon_Spacing);
        p.drawPixmap(icon_rect, pixmap);
    }
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    p.drawItemText(text_rect, flags, option.palette, option.state & QStyle::State_Enabled, option.text,
                   QPalette::ButtonText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        // The focus frame surrounds the padded contents rather than the whole button.
        focus.rect = contents;
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace zvz
