// zivizazida-cli compile: not built yet.
#include <cstdio>

#include "cli/commands.h"

namespace zvz::cli {

int Run_Compile(const std::vector<std::string>&)
{
    std::fputs("zivizazida-cli: compile is not available yet\n", stderr);
    return 1;
}

} // namespace zvz::cli
