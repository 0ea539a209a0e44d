// zivizazida-cli report PROJECT_DIR [-o FILE.html]: the project's commissioning record.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "core/common/file_io.h"
#include "core/report/project_report.h"

namespace zvz::cli {

int Run_Report(const std::vector<std::string>& args)
{
    std::string dir;
    std::optional<std::string> out_file;
    // Project_And_Output fills dir and out_file; a non-zero status (from a usage or project
    // problem) is returned unchanged.
    if (int status = Project_And_Output("report", args, dir, out_file); status != 0)
        return status;
    // Makes the path absolute and normalized so that "." or a relative path still yields a folder
    // name; e.g. "/w/proj/." becomes "/w/proj/", which loses its trailing '/' below so that
    // filename() gives "proj" rather than an empty string.
    std::string name = Utf8_Of(std::filesystem::absolute(Fs_Path(dir)).lexically_normal());
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    name = Utf8_Of(Fs_Path(name).filename());

    // The current time goes into the report, so two runs on the same project differ in their time
    // stamp.
    const std::string html = Project_Report_Html({name, dir, std::time(nullptr)});
    if (out_file) {
        // With -o, nothing is written to standard output, and the file is written atomically.
        if (Io_Result r = Write_File_Atomic(*out_file, html); !r.Ok) {
            std::fprintf(stderr, "zivizazida-cli: %s\n", r.Error.c_str());
            return 1;
        }
        return 0;
    }
    if (std::fwrite(html.data(), 1, html.size(), stdout) != html.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "zivizazida-cli: cannot write the report: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

} // namespace zvz::cli
