// The version service's reply body as the network delivers it: the version rule on the raw
// bytes, whatever they hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/app/version_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view raw(reinterpret_cast<const char*>(data), size);
    (void)zvz::Is_Newer_Version(raw);
    (void)zvz::Conv_Version(raw);
    return 0;
}
