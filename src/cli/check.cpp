// zivizazida-cli check: the checks every editor's OK runs, over the four project files.
#include <cstdio>

#include "cli/commands.h"
#include "core/common/file_io.h"
#include "core/editors/project_verdict.h"

namespace zvz::cli {
namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

} // namespace

int Run_Check(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return Usage_Error("check takes one argument, the project folder");
    const std::string& dir = args[0];
    if (!Dir_Exists(dir))
        return Fail("zivizazida-cli: the project folder " + dir + " does not exist");

    if (const Project_Verdict v = Verdict_Of_Project(dir); !v.Ok())
        return Fail(v.Message);
    std::puts("OK");
    return Output_Status();
}

} // namespace zvz::cli
