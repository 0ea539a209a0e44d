// Integer text: any bytes, both ranges; the two must agree where the 32-bit one answers, and
// the table readers' shorter way agrees with both wherever it answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/common/int_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto narrow = zvz::Int_Text(text);
    auto wide = zvz::Int_Text_64(text);
    // A number that fits 32 bits fits 64 bits with the same value.
    if (narrow && (!wide || *wide != *narrow))
        std::abort();
    // Anything the 64-bit reading finds inside the 32-bit range the 32-bit one finds too.
    if (wide && *wide >= INT32_MIN && *wide <= INT32_MAX && !narrow)
        std::abort();
    (void)zvz::Int_Text_Or(text, -1);
    // The shorter way reads up to a NUL: only a text without one inside is the same text to it.
    const std::string terminated(text);
    if (text.find('\0') == std::string_view::npos)
        if (std::optional<std::uint32_t> plain = zvz::Plain_Int_Text(terminated.c_str()))
            if (!narrow || static_cast<std::uint32_t>(*narrow) != *plain)
                std::abort();
    return 0;
}
