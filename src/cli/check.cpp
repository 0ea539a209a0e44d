// zivizazida-cli check: the checks every editor's OK runs, over the four project files; with
// --all, every finding of the whole-project check.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "core/app/app_state.h"
#include "core/editors/par_gen.h"
#include "core/editors/project_check.h"
#include "core/editors/table_file.h"

namespace zvz::cli {
namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

const char* Severity_Name(Severity level)
{
    return level == Severity::Error ? "error" : "warning";
}

nlohmann::ordered_json Finding_Json(const Finding& f)
{
    nlohmann::ordered_json j = {{"severity", Severity_Name(f.Level)},
                                {"code", f.Code},
                                {"file", f.Where.File()},
                                {"table", f.Where.Table()},
                                {"row", f.Where.Row},
                                {"column", f.Column_Name},
                                {"message", f.Message}};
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
            out += std::string(Severity_Name(f.Level)) + "\t" + f.Where.File() + "\t" + (table.empty() ? "-" : table) +
                   "\t" + std::to_string(f.Where.Row) + "\t" + (column.empty() ? "-" : column) + "\t" + f.Message +
                   "\n";
        }
        if (result.Findings.empty())
            out = "OK\n";
    }
    if (std::fputs(out.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
        return Fail("zivizazida-cli: the findings cannot be written to standard output");
    return errors > 0 ? 1 : 0;
}

} // namespace

int Run_Check(const std::vector<std::string>& args)
{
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

    // The table editors take their sizes from the same ParGen.xml, so it is read once.
    const std::string par_gen_path = Path_Join(dir, ParGen_File_Name);
    Par_Gen par_gen;
    if (Io_Result r = Load_Par_Gen(par_gen_path, par_gen); !r.Ok)
        return Fail(r.Error);
    if (Check_Result c = Check_Par_Gen(par_gen); !c.Ok())
        return Fail(c.Message());
    const DeviceNet_Sizes sizes = DeviceNet_Sizes_Of(par_gen);

    for (const Table_File_Schema* schema : {&SDO_Server_Schema(), &SDO_Client_Schema(), &PDO_Schema()}) {
        const std::string path = Path_Join(dir, schema->File_Name);
        Table_Pair tables;
        const Table_Load_Result loaded = Load_Table_File(*schema, path, tables);
        if (!loaded.Io.Ok)
            return Fail(loaded.Io.Error);
        if (Row_Check_Result c = Check_Tables(*schema, tables, sizes); !c.Ok())
            return Fail(c.Message());
    }
    std::puts("OK");
    return 0;
}

} // namespace zvz::cli
