#pragma once
// Splitting a dotted IPv4 address into the four byte fields of the update window.
#include <array>
#include <string>
#include <string_view>

namespace zvz {

// True when the text is four dot-separated integer texts each in 0..255 (blanks around the
// whole text and around each part are allowed). The parts are meaningful only on true.
bool Split_IP_Address(std::string_view text, std::array<std::string, 4>& parts);

} // namespace zvz
