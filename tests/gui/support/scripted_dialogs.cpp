/*
 * Runs a callback on whichever modal window an opening call shows, by queuing it ahead of that
 * window's own event loop.
 */
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace zvz::test {

void With_Modal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        QWidget* modal = QApplication::activeModalWidget();
        inside(modal);
    });
    open();
    // If `open` showed no modal loop, the queued call runs here instead.
    if (!ran)
        QApplication::processEvents();
}

} // namespace zvz::test
