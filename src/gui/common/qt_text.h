#pragma once
// Bridges between the core's UTF-8 texts and Qt's strings.
#include <QString>
#include <QWidget>
#include <QTextDocument>
#include <string>

#include "core/l10n/string_table.h"

namespace zvz {

inline QString Q(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

inline std::string U(const QString& text)
{
    return text.toStdString();
}

// A text of the program-wide string table.
inline QString S(Text_Id id)
{
    return Q(Str(id));
}

// A tool tip that shows `text` as it is: a tip is rendered as rich text whenever it looks
// like some, so such a text from outside (a language file) is escaped into a paragraph.
inline QString Plain_Tip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

// Every label of a window (but its links, named LL_...) shows plain text, and every tool tip
// shows its text as it is: called after a window has taken its texts, which may come from a
// language file.
void Show_Texts_Plain(QWidget* window);

} // namespace zvz
