/*
 * Filters the key, focus and mouse events of the four edits it was given. For each edit it keeps
 * whether anything was typed since the edit last gained focus, and uses that to decide whether a
 * click selects the whole text.
 */
#include "gui/common/address_row.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

namespace zvz {

namespace {
void Enter_Edit(QLineEdit* e)
{
    e->setFocus(Qt::TabFocusReason);
    // Selected here as well, since setFocus on an edit that already has focus sends no FocusIn.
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
    const auto at = std::find(Edits.begin(), Edits.end(), watched);
    if (at == Edits.end())
        return QObject::eventFilter(watched, event);
    auto* edit = *at;
    bool& typed = Typed_Into[static_cast<std::size_t>(at - Edits.begin())];
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->text() == ".") {
            if (at + 1 != Edits.end() && (*(at + 1))->isEnabled())
                Enter_Edit(*(at + 1));
            // Swallowed even in the last edit or before a disabled one, where it moves nowhere.
            return true;
        }
        typed = true;
        break;
    case QEvent::FocusIn: {
        typed = false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            edit->selectAll();
        break;
    }
    case QEvent::MouseButtonRelease:
        // The press placed the caret; a drag selected what the user wants.
        if (!typed && !edit->hasSelectedText() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            edit->selectAll();
        break;
    default:
        break;
    }
    // Returning the base result lets the edit handle every event except the swallowed dot.
    return QObject::eventFilter(watched, event);
}

} // namespace zvz
