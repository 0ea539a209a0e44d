#include "gui/common/centred_dialogs.h"

#include <QDialog>
#include <algorithm>
#include <QChildEvent>
#include <QEvent>
#include <QRect>
#include <QScreen>

namespace zvz {

namespace {
class Centring : public QObject {
public:
    explicit Centring(QWidget* owner) : QObject(owner), Owner(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Before the window is mapped, so it appears in its place at once; but after the
        // window's own handler, which may still set its size.
        // A window made later (on first use) is centred too: it is polished before it first shows.
        if (watched == Owner && event->type() == QEvent::ChildPolished) {
            auto* child = static_cast<QChildEvent*>(event)->child();
            // Installing the filter again only moves it to the front: it still runs once.
            if (qobject_cast<QDialog*>(child))
                child->installEventFilter(this);
            return QObject::eventFilter(watched, event);
        }
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto* dialog = static_cast<QWidget*>(watched);
            static_cast<QObject*>(dialog)->event(event);
            // The frame is as large as at the last showing. Before the first one it is not known
            // yet: the main window's frame is the best guess, and a window without a known frame
            // is placed by its inside, so the frame's top left corner is added.
            const bool framed = dialog->frameGeometry() != dialog->geometry();
            const QWidget* model = framed ? dialog : Owner;
            const QSize border = model->frameGeometry().size() - model->geometry().size();
            const QPoint corner = framed ? QPoint() : Owner->geometry().topLeft() - Owner->frameGeometry().topLeft();
            const QScreen* screen = Owner->screen();
            dialog->move(Centred_Position(Owner->frameGeometry(), dialog->size() + border,
                                          screen ? screen->availableGeometry() : QRect()) +
                         corner);
            return true; // handled above
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* Owner;
};
} // namespace

QPoint Centred_Position(const QRect& owner_frame, const QSize& frame_size, const QRect& screen)
{
    QPoint p(owner_frame.center().x() - frame_size.width() / 2, owner_frame.center().y() - frame_size.height() / 2);
    if (screen.isValid()) {
        p.setX(std::max(screen.left(), std::min(p.x(), screen.right() + 1 - frame_size.width())));
        p.setY(std::max(screen.top(), std::min(p.y(), screen.bottom() + 1 - frame_size.height())));
    }
    return p;
}

void Centre_Dialogs_Over(QWidget* owner)
{
    auto* centring = new Centring(owner);
    owner->installEventFilter(centring);
    for (QDialog* d : owner->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        d->installEventFilter(centring);
}

} // namespace zvz
