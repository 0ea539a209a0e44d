#include "gui/common/address_row.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace zvz {

namespace {
void Enter_Edit(QLineEdit* e)
{
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
}
} // namespace

Address_Row::Address_Row(const std::array<QLineEdit*, 4>& edits, QObject* parent) : QObject(parent), Edits(edits)
{
    for (QLineEdit* e : Edits)
        e->installEventFilter(this);
}

void Address_Row::Enter()
{
    Enter_Edit(Edits[0]);
}

bool Address_Row::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == ".") {
        for (std::size_t i = 0; i + 1 < Edits.size(); ++i)
            if (watched == Edits[i] && Edits[i + 1]->isEnabled())
                Enter_Edit(Edits[i + 1]);
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            static_cast<QLineEdit*>(watched)->selectAll();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zvz
