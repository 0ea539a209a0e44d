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
    std::optional<std::string> project_dir;
    std::optional<std::string> out_file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o") {
            if (out_file)
                return Usage_Error("report takes -o once");
            if (i + 1 >= args.size())
                return Usage_Error("-o needs a file name");
            out_file = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage_Error(("report has no option " + a).c_str());
        } else if (!project_dir) {
            project_dir = a;
        } else {
            return Usage_Error("report takes one project folder");
        }
    }
    if (!project_dir)
        return Usage_Error("report needs a project folder");
    if (!Dir_Exists(*project_dir)) {
        std::fprintf(stderr, "zivizazida-cli: the project folder %s does not exist\n", project_dir->c_str());
        return 1;
    }
    std::string name = Utf8_Of(std::filesystem::absolute(Fs_Path(*project_dir)).lexically_normal());
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    name = Utf8_Of(Fs_Path(name).filename());

    const std::string html = Project_Report_Html({name, *project_dir, std::time(nullptr)});
    if (out_file) {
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
