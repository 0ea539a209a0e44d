// zivizazida-cli table export PROJECT_DIR TABLE [-o FILE.csv] / table import PROJECT_DIR TABLE FILE.csv
#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "core/common/file_names.h"
#include "core/editors/table_csv.h"
#include "core/editors/table_file.h"

namespace zvz::cli {
namespace {

// Maps a command-line table name to the schema of the project file that holds it, and to Tab,
// which of that file's two tables it is (0 or 1); e.g. "sdo-server-write" is table 1 of the SDO
// server file.
struct Table_Name {
    const char* Name;
    const Table_File_Schema& (*Schema)();
    int Tab;
};

// Three files each hold a pair of tables, so the six names cover all three files.
const std::array<Table_Name, 6> Table_Names = {{
    {"sdo-server-read", SDO_Server_Schema, 0},
    {"sdo-server-write", SDO_Server_Schema, 1},
    {"sdo-client-read", SDO_Client_Schema, 0},
    {"sdo-client-write", SDO_Client_Schema, 1},
    {"pdo-receive", PDO_Schema, 0},
    {"pdo-transmit", PDO_Schema, 1},
}};

// Used for project and file errors, with status 1; bad arguments go through Usage_Error instead.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "zivizazida-cli: %s\n", message.c_str());
    return 1;
}

// The project's file of the table, loaded; a file that could not be read whole is an error,
// since writing it back would lose what was not read.
struct Loaded_Table {
    const Table_File_Schema* Schema = nullptr;
    int Tab = 0;
    std::string Path;
    Table_Pair Tables;
};

// Returns nothing on success, with out filled; otherwise it returns the exit status to pass on.
// The table name is checked before the folder, so a wrong name is reported as a usage error even
// when the folder is also missing.
std::optional<int> Load(const std::string& dir, const std::string& name, Loaded_Table& out)
{
    const Table_Name* table = nullptr;
    // There is no break, but the six names are distinct, so at most one entry matches.
    for (const Table_Name& t : Table_Names)
        if (name == t.Name)
            table = &t;
    if (!table)
        return Usage_Error(("unknown table " + name +
                            "; one of sdo-server-read, sdo-server-write, sdo-client-read, "
                            "sdo-client-write, pdo-receive, pdo-transmit")
                               .c_str());
    if (!Dir_Exists(dir))
        return Fail("the project folder " + dir + " does not exist");
    out.Schema = &table->Schema();
    out.Tab = table->Tab;
    out.Path = Path_Join(dir, out.Schema->File_Name);
    const Table_Load_Result loaded = Load_Table_File(*out.Schema, out.Path, out.Tables);
    // Any load problem, as Describe_Load_Problems words it, stops both export and import before
    // anything is written.
    if (std::string problems = Describe_Load_Problems(*out.Schema, out.Path, loaded); !problems.empty())
        return Fail(problems);
    // Both tables of the file are checked, not only the named one; e.g. exporting pdo-receive
    // fails when pdo-transmit has rows beyond the grid.
    for (std::size_t t = 0; t < 2; ++t)
        if (loaded.Rows_Beyond_Grid[t] > 0)
            return Fail(out.Path + ": \"" + out.Schema->Tables[t].Container + "\" holds " +
                        std::to_string(loaded.Rows_Beyond_Grid[t]) + " rows more than the editor's grid");
    return std::nullopt;
}

int Export(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::optional<std::string> output;
    // -o may be given only once and anywhere among the positional arguments.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (output || i + 1 >= args.size())
                return Usage_Error("-o needs one file name");
            output = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return Usage_Error(("unknown option " + args[i]).c_str());
        } else {
            positional.push_back(args[i]);
        }
    }
    // Exactly PROJECT_DIR and TABLE must be given; a third positional argument is refused.
    if (positional.size() != 2)
        return Usage_Error("table export needs PROJECT_DIR and TABLE");
    Loaded_Table table;
    if (auto status = Load(positional[0], positional[1], table))
        return *status;
    const std::string csv = Table_To_Csv(table.Schema->Tables[static_cast<std::size_t>(table.Tab)],
                                         table.Tables[static_cast<std::size_t>(table.Tab)]);
    // Without -o the CSV goes to standard output and no path is printed, so the output holds
    // nothing but the CSV.
    if (!output) {
        if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0)
            return Fail("cannot write the table to the standard output");
        return 0;
    }
    if (Io_Result r = Write_File_Atomic(*output, csv); !r.Ok)
        return Fail(r.Error);
    // The path is printed only after the atomic write has succeeded.
    std::printf("%s\n", output->c_str());
    return 0;
}

int Import(const std::vector<std::string>& args)
{
    // Import takes no options; the three arguments are positional and must come in order.
    if (args.size() != 3)
        return Usage_Error("table import needs PROJECT_DIR, TABLE and FILE.csv");
    Loaded_Table table;
    if (auto status = Load(args[0], args[1], table))
        return *status;
    const std::size_t tab = static_cast<std::size_t>(table.Tab);
    const Table_Schema& schema = table.Schema->Tables[tab];
    std::string bytes;
    if (Io_Result r = Read_File(args[2], bytes); !r.Ok)
        return Fail(r.Error);
    // The CSV rows replace only the chosen table in memory; the other table of the same file stays
    // as loaded and is written back unchanged.
    if (Check_Result c = Table_From_Csv(schema, bytes, table.Tables[tab]); !c.Ok())
        return Fail(args[2] + ": " + c.Message());

    // The checks of the editor's OK over the whole resulting file.
    DeviceNet_Sizes sizes;
    // The DeviceNet sizes from ParGen.xml feed the row checks; if that file cannot be read, the
    // import stops.
    if (Io_Result r = Read_DeviceNet_Sizes(Path_Join(args[0], ParGen_File_Name), sizes); !r.Ok)
        return Fail(r.Error);
    // Both tables are checked together. c.Table and c.Row locate the failing row, and for each
    // schema check with the failing check's String_Index, the attribute and its cell are added.
    // Columns are 1-based, hence the - 1.
    if (Row_Check_Result c = Check_Tables(*table.Schema, table.Tables, sizes); !c.Ok()) {
        const Table_Schema& failed = table.Schema->Tables[static_cast<std::size_t>(c.Table)];
        std::string where = table.Path + ": \"" + failed.Container + "\" row " + std::to_string(c.Row);
        for (const Check_Schema& check : failed.Checks)
            if (check.String_Index == c.Check.String_Index) {
                const char* attribute = failed.Columns[static_cast<std::size_t>(check.Column - 1)].Attribute;
                where += ", " + std::string(attribute) + " = \"" +
                         table.Tables[static_cast<std::size_t>(c.Table)].Cell(c.Row, check.Column) + "\"";
            }
        return Fail(where + ": " + c.Message());
    }
    // A non-zero row is one the saved file could not keep, because a row with a blank key lies
    // above it. The import is refused rather than dropping that row silently.
    for (std::size_t t = 0; t < 2; ++t)
        if (int row = First_Row_Left_Out(table.Schema->Tables[t], table.Tables[t]); row != 0)
            return Fail(args[2] + ": row " + std::to_string(row) + " of \"" + table.Schema->Tables[t].Container +
                        "\" lies below a row with a blank " +
                        table.Schema->Tables[t]
                            .Columns[static_cast<std::size_t>(table.Schema->Tables[t].Key_Column - 1)]
                            .Attribute +
                        " and would be lost");
    // The file is saved only after every check has passed, so a refused import leaves the project
    // file exactly as it was.
    if (Io_Result r = Save_Table_File(*table.Schema, table.Path, table.Tables); !r.Ok)
        return Fail(r.Error);
    std::printf("%s\n", table.Path.c_str());
    return 0;
}

} // namespace

// The sub-command word is removed, and the rest of the arguments go to export or import.
int Run_Table(const std::vector<std::string>& args)
{
    if (!args.empty() && args[0] == "export")
        return Export({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "import")
        return Import({args.begin() + 1, args.end()});
    return Usage_Error("table needs export or import");
}

} // namespace zvz::cli
