// zivizazida-cli check: the checks every editor's OK runs, over the four project files; with
// --all, every finding of the whole-project check.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "core/common/file_io.h"
#include "core/editors/project_check.h"
#include "core/editors/project_verdict.h"

namespace zvz::cli {
namespace {

// Writes the message and a newline to stderr and returns exit status 1; callers supply the whole
// text, including any "zivizazida-cli:" prefix.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

const char* Severity_Name(Severity level)
{
    // Any level other than Error prints as "warning".
    return level == Severity::Error ? "error" : "warning";
}

nlohmann::ordered_json Finding_Json(const Finding& f)
{
    // ordered_json keeps insertion order, so every finding's keys appear in this order.
    nlohmann::ordered_json j = {{"severity", Severity_Name(f.Level)},
                                {"code", f.Code},
                                {"file", f.Where.File()},
                                {"table", f.Where.Table()},
                                {"row", f.Where.Row},
                                {"column", f.Column_Name},
                                {"message", f.Message}};
    // Only overlap findings get the extra keys: the area, the byte, and each row involved with its
    // file and table.
    if (f.Code == "overlap") {
        j["area"] = f.Area;
        j["byte"] = f.Byte;
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const Row_Ref& r : f.Rows)
            rows.push_back({{"file", r.File()}, {"table", r.Table()}, {"row", r.Row}});
        j["rows"] = std::move(rows);
    }
    return j;
}

// Every finding, one line each or one JSON object; exit 1 when any is an error.
int Check_All(const std::string& dir, bool json)
{
    const Project_Check result = Check_Project(dir);
    // Counted once and used for both the report and the exit status.
    const int errors = result.Count(Severity::Error);
    std::string out;
    if (json) {
        nlohmann::ordered_json findings = nlohmann::ordered_json::array();
        for (const Finding& f : result.Findings)
            findings.push_back(Finding_Json(f));
        const nlohmann::ordered_json report = {{"project", dir},
                                               {"errors", errors},
                                               {"warnings", result.Count(Severity::Warning)},
                                               {"findings", std::move(findings)}};
        // Texts from the files are passed on as they are, even when they are not UTF-8.
        out = report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    } else {
        for (const Finding& f : result.Findings) {
            const std::string table = f.Where.Table(), column = f.Column_Name;
            // Six tab-separated fields per finding; an empty table or column prints "-" so that no
            // field is left blank.
            out += std::string(Severity_Name(f.Level)) + "\t" + f.Where.File() + "\t" + (table.empty() ? "-" : table) +
                   "\t" + std::to_string(f.Where.Row) + "\t" + (column.empty() ? "-" : column) + "\t" + f.Message +
                   "\n";
        }
        // No findings at all replaces the empty text with a single "OK" line.
        if (result.Findings.empty())
            out = "OK\n";
    }
    // A failed write or flush gives status 1 even when the project has no errors.
    if (std::fputs(out.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
        return Fail("zivizazida-cli: the findings cannot be written to standard output");
    return errors > 0 ? 1 : 0;
}

} // namespace

int Run_Check(const std::vector<std::string>& args)
{
    // --all is recognised only as the first argument. For example, ["--all","--json","dir"] gives
    // JSON output and ["--all","dir"] gives text. ["--all","x","dir"] has three arguments but no
    // --json, so the expected count is 2 and it is a usage error.
    if (!args.empty() && args[0] == "--all") {
        const bool json = args.size() == 3 && args[1] == "--json";
        if (args.size() != (json ? 3u : 2u))
            return Usage_Error("check --all takes an optional --json and the project folder");
        const std::string& dir = args.back();
        if (!Dir_Exists(dir))
            return Fail("zivizazida-cli: the project folder " + dir + " does not exist");
        return Check_All(dir, json);
    }
    if (args.size() != 1)
        return Usage_Error("check takes one argument, the project folder");
    const std::string& dir = args[0];
    if (!Dir_Exists(dir))
        return Fail("zivizazida-cli: the project folder " + dir + " does not exist");

    // Without --all, only the verdict's message is shown. "OK" is printed only when the verdict
    // passes, and Output_Status then decides the final status.
    if (const Project_Verdict v = Verdict_Of_Project(dir); !v.Ok())
        return Fail(v.Message);
    std::puts("OK");
    return Output_Status();
}

} // namespace zvz::cli
