#include "gui/common/qt_text.h"

#include <QLabel>
#include <QVariant>

namespace zvz {

namespace {
// The tip a widget was last given by Show_Texts_Plain, so that a second call leaves it alone.
constexpr const char* Plain_Tip_Property = "zvz_plain_tip";

void Plain_Tip_Of(QWidget* w)
{
    const QString tip = w->toolTip();
    if (tip.isEmpty() || w->property(Plain_Tip_Property).toString() == tip)
        return;
    const QString plain = Plain_Tip(tip);
    w->setToolTip(plain);
    w->setProperty(Plain_Tip_Property, plain);
}
} // namespace

void Show_Texts_Plain(QWidget* window)
{
    Plain_Tip_Of(window);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->objectName().startsWith("LL_"))
            label->setTextFormat(Qt::PlainText);
        Plain_Tip_Of(w);
    }
}

} // namespace zvz
