#pragma once
// Runs the command-line tool built beside the tests and collects its exit status and output.
#include <string>
#include <sys/wait.h>

#include "core/common/file_io.h"
#include "temp_folder.h"

namespace zvz::test {

struct Cli_Run {
    int Exit = -1; // -1: the tool did not end by itself
    std::string Out;
    std::string Err;
};

// A text as one word for the shell, whatever it holds.
inline std::string Shell_Quote(const std::string& text)
{
    std::string q = "'";
    for (char c : text)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// args: the arguments as shell text (quote paths with Shell_Quote). Output goes to a folder of
// its own, so the tool never sees it beside a project. The tool runs in working_dir when given.
inline Cli_Run Run_Cli(const std::string& args, const std::string& working_dir = {})
{
    Temp_Folder io;
    const std::string out = io.Path("out.txt"), err = io.Path("err.txt");
    const std::string command = (working_dir.empty() ? "" : "cd " + Shell_Quote(working_dir) + " && ") +
                                Shell_Quote(ZVZ_CLI) + " " + args + " >" + Shell_Quote(out) + " 2>" + Shell_Quote(err);
    const int raw = std::system(command.c_str());
    Cli_Run run;
    run.Exit = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    Read_File(out, run.Out);
    Read_File(err, run.Err);
    return run;
}

} // namespace zvz::test
