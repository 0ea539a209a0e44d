#include "cli/commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/l10n/string_table.h"

namespace zvz::cli {

const std::vector<Command>& Commands()
{
    // clang-format off
    static const std::vector<Command> commands = {
        {"strings", Run_Strings},
        {"check", Run_Check},
        {"compile", Run_Compile},
        {"eds", Run_Eds},
        {"objects", Run_Objects},
        {"decode", Run_Decode},
        {"report", Run_Report},
        {"table", Run_Table},
    };
    // clang-format on
    return commands;
}

int Usage_Error(const char* message)
{
    std::fprintf(stderr, "zivizazida-cli: %s (see --help)\n", message);
    return 2;
}

int Output_Status()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "zivizazida-cli: cannot write the standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

int Run_Strings(const std::vector<std::string>& args)
{
    if (!args.empty())
        return Usage_Error("strings takes no arguments");
    std::string text = Builtin_Language_File();
    // A template cut short (a full disk, a closed pipe) must not pass as written.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "zivizazida-cli: cannot write the strings: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

} // namespace zvz::cli
