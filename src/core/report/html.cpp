/*
 * Escapes text for HTML and appends whole elements to the Html builder's buffer.
 */
#include "core/report/html.h"

namespace zvz {

// The five markup-significant characters are replaced, which also makes the text fit inside quoted
// attribute values; every other byte, UTF-8 included, is copied unchanged.
std::string Html_Escape(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            s += "&amp;";
            break;
        case '<':
            s += "&lt;";
            break;
        case '>':
            s += "&gt;";
            break;
        case '"':
            s += "&quot;";
            break;
        case '\'':
            s += "&#39;";
            break;
        default:
            s += c;
        }
    }
    return s;
}

Html& Html::Element(std::string_view tag, std::string_view text, std::string_view attributes)
{
    // The tag and the attributes are appended as given; only the text is escaped, through Text.
    Out_ += '<';
    Out_ += tag;
    if (!attributes.empty()) {
        Out_ += ' ';
        Out_ += attributes;
    }
    Out_ += '>';
    Text(text);
    Out_ += "</";
    Out_ += tag;
    Out_ += '>';
    return *this;
}

} // namespace zvz
