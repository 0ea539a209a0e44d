#include "gui/common/centred_dialogs.h"

#include <QChildEvent>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace zvz {

namespace {
// The frame the window system draws around owner, as far as it is known now.
QMargins Frame_Of(const QWidget* owner)
{
    const QWindow* window = owner->windowHandle();
    return window ? window->frameMargins() : QMargins();
}

class Centring : public QObject {
public:
    explicit Centring(QWidget* owner) : QObject(owner), Owner(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window made later (on first use) is centred too: it is polished before it first shows.
        if (watched == Owner) {
            if (event->type() == QEvent::ChildPolished) {
                auto* child = static_cast<QChildEvent*>(event)->child();
                // Installing the filter again only moves it to the front: it still runs once.
                if (qobject_cast<QDialog*>(child))
                    child->installEventFilter(this);
            }
            return QObject::eventFilter(watched, event);
        }
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto* dialog = static_cast<QWidget*>(watched);
            // After the window's own handler, which may still set its size; before the window is
            // mapped, so it appears in its place at once.
            static_cast<QObject*>(dialog)->event(event);
            // Placed by its inside, which is known exactly at every showing. Not by move(): that
            // places the frame once the frame is known and the inside until then, and the window
            // system tells a window's frame only after it is mapped (a closed window is made anew
            // at its next showing, with its last frame still remembered), so the first showing
            // and the later ones landed a title bar apart. The main window's frame stands for the
            // window's own on the screen's edges.
            // A window taller than a small screen is shown smaller where it can be, so its buttons
            // stay within reach.
            const QScreen* screen = Owner->screen();
            const QRect available = screen ? screen->availableGeometry() : QRect();
            const QSize size = Fitted_Size(dialog->size(), dialog->minimumSize(), Frame_Of(Owner), available);
            dialog->setGeometry(QRect(Centred_Position(Owner->geometry(), size, Frame_Of(Owner), available), size));
            return true; // handled above
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* Owner;
};
} // namespace

QPoint Centred_Position(const QRect& owner_inside, const QSize& inside_size, const QMargins& frame_margins,
                        const QRect& screen)
{
    // Twice the centre, so odd sizes round the same way on both sides.
    QPoint p((2 * owner_inside.left() + owner_inside.width() - inside_size.width()) / 2,
             (2 * owner_inside.top() + owner_inside.height() - inside_size.height()) / 2);
    if (screen.isValid()) {
        const QRect inner = screen.marginsRemoved(frame_margins);
        p.setX(std::max(inner.left(), std::min(p.x(), inner.right() + 1 - inside_size.width())));
        p.setY(std::max(inner.top(), std::min(p.y(), inner.bottom() + 1 - inside_size.height())));
    }
    return p;
}

QSize Fitted_Size(const QSize& inside_size, const QSize& minimum, const QMargins& frame_margins, const QRect& screen)
{
    if (!screen.isValid())
        return inside_size;
    return inside_size.boundedTo(screen.marginsRemoved(frame_margins).size()).expandedTo(minimum);
}

void Show_Centred_On_Screen(QWidget& window)
{
    // Placed by its inside, as the dialogs are: move() takes its point for the frame's corner
    // when the window is not made yet, which put the window a title bar lower than centred.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        window.setGeometry(QRect(Centred_Position(available, window.size(), QMargins(), available), window.size()));
    }
    window.show();
}

void Centre_Dialogs_Over(QWidget* owner)
{
    auto* centring = new Centring(owner);
    owner->installEventFilter(centring);
    for (QDialog* d : owner->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        d->installEventFilter(centring);
}

} // namespace zvz
