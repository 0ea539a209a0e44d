#pragma once
// A small HTML text builder: every text from outside goes through Text(), which escapes it,
// so nothing a project holds can become markup.
#include <string>
#include <string_view>

namespace zvz {

std::string Html_Escape(std::string_view text);

class Html {
public:
    // Markup of our own, as it stands.
    Html& Raw(std::string_view markup)
    {
        Out_ += markup;
        return *this;
    }
    // Any text, escaped.
    Html& Text(std::string_view text)
    {
        Out_ += Html_Escape(text);
        return *this;
    }
    // <tag>text</tag>, the text escaped; attributes are our own markup.
    Html& Element(std::string_view tag, std::string_view text, std::string_view attributes = {});

    const std::string& Str() const { return Out_; }

private:
    std::string Out_;
};

} // namespace zvz
