#include "core/tables/ip_address.h"

#include "core/common/int_text.h"
#include "core/tables/cell_matrix.h"

namespace zvz {
bool Split_IP_Address(std::string_view text, std::array<std::string, 4>& parts)
{
    std::string_view rest = Trim_Blanks(text);
    // The first three parts end at the next dot; the fourth is whatever remains, dots and all.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t dot = rest.find('.');
        if (dot == std::string_view::npos)
            return false;
        parts[i] = std::string(Trim_Blanks(rest.substr(0, dot)));
        rest = Trim_Blanks(rest.substr(dot + 1));
    }
    parts[3] = std::string(rest);
    bool ok = true;
    for (const std::string& p : parts) {
        const std::int32_t v = Int_Text_Or(p, 1000);
        if (v < 0 || v > 255)
            ok = false;
    }
    return ok;
}

} // namespace zvz
