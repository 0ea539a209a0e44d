// The settings reader on a file of any bytes, then the writer's text of what it read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/app/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string path = zvz::fuzz::Put_File("Zivizazida.xml", {reinterpret_cast<const char*>(data), size});
    zvz::Settings_Values values = zvz::Read_Settings(path);
    (void)zvz::Settings_Text(values);
    return 0;
}
