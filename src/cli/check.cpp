// zivizazida-cli check: not built yet.
#include <cstdio>

#include "cli/commands.h"

namespace zvz::cli {

int Run_Check(const std::vector<std::string>&)
{
    std::fputs("zivizazida-cli: check is not available yet\n", stderr);
    return 1;
}

} // namespace zvz::cli
