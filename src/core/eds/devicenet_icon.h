#pragma once
// The converter's icon (assets/devicenet_icon.ico), compiled in at build time.
#include <string_view>

namespace zvz {

// The .ico file's bytes, exactly as the asset holds them.
std::string_view DeviceNet_Icon();

} // namespace zvz
