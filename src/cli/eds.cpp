// zivizazida-cli eds: not built yet.
#include <cstdio>

#include "cli/commands.h"

namespace zvz::cli {

int Run_Eds(const std::vector<std::string>&)
{
    std::fputs("zivizazida-cli: eds is not available yet\n", stderr);
    return 1;
}

} // namespace zvz::cli
