/*
 * Holds what the commands of zivizazida-cli share. The command table maps each name to its Run
 * function, and Usage_Error and Output_Status give the common exit statuses. Project_And_Output
 * parses the "PROJECT_DIR [-o FILE]" arguments that other commands take. Run_Strings writes the
 * built-in language file to standard output.
 */
#include "cli/commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/common/file_io.h"
#include "core/l10n/string_table.h"

namespace zvz::cli {

// Built once, on the first call, and shared by every later lookup.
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
    // Status 2 marks a usage error, distinct from the 1 of project or file errors.
    return 2;
}

int Output_Status()
{
    // ferror also reports an earlier failed write that the flush itself would not.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "zivizazida-cli: cannot write the standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

int Project_And_Output(const char* command, const std::vector<std::string>& args, std::string& project_dir,
                       std::optional<std::string>& out_file)
{
    const std::string name = command;
    std::optional<std::string> dir;
    // Order is free: ["-o","out.bin","proj"] and ["proj","-o","out.bin"] both give out_file
    // "out.bin" and dir "proj". A lone "-" is one character long, so it is taken as the folder.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o") {
            if (out_file)
                return Usage_Error((name + " takes -o once").c_str());
            if (i + 1 >= args.size())
                return Usage_Error("-o needs a file name");
            // Advancing i consumes the file name, so it is not read as the folder.
            out_file = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage_Error((name + " has no option " + a).c_str());
        } else if (!dir) {
            dir = a;
        } else {
            return Usage_Error((name + " takes one project folder").c_str());
        }
    }
    if (!dir)
        return Usage_Error((name + " needs a project folder").c_str());
    if (!Dir_Exists(*dir)) {
        std::fprintf(stderr, "zivizazida-cli: the project folder %s does not exist\n", dir->c_str());
        return 1;
    }
    // project_dir is set only when every check has passed.
    project_dir = *dir;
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
