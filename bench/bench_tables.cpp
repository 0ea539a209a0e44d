// Loading and validating full table files, as each editor does when shown and on OK.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/common/project_xml.h"
#include "core/editors/table_file.h"

namespace {

using namespace zvz;

// A valid row of every table, the index column varied so that rows differ.
std::vector<std::string> Valid_Row(const Table_File_Schema& s, std::size_t table, int row)
{
    // The schema is recognised by address, so this relies on each schema function returning the
    // same object on every call. The index is written as decimal text: row 1 gives "8193".
    if (&s == &SDO_Server_Schema())
        return {std::to_string(0x2000 + row), "0", "4", "1", "2", "3", "4", "Mnemonic of row " + std::to_string(row)};
    // Read rows have ten cells and write rows eleven, with "0" and "Y" added. The index of row 1
    // is "24577".
    if (&s == &SDO_Client_Schema())
        return table == 0
                   ? std::vector<std::string>{"5",   std::to_string(0x6000 + row),
                                              "1",   "4",
                                              "100", "1",
                                              "2",   "3",
                                              "4",   "read request"}
                   : std::vector<std::string>{
                         "5", std::to_string(0x6000 + row), "1", "4", "0", "Y", "1", "2", "3", "4", "write request"};
    // Eleven cells, then "PDO" makes twelve; rows of table 1 get a "Y" before it and have thirteen
    // cells.
    std::vector<std::string> r = {std::to_string(row), "8", "0", "1", "2", "3", "4", "5", "6", "7", "100"};
    if (table == 1)
        r.push_back("Y");
    r.push_back("PDO");
    return r;
}

// Every row of both tables filled, written to a file of the system's temporary folder.
class Full_File {
public:
    // The path is fixed for each schema, so two Full_File objects for the same schema would share
    // one file.
    explicit Full_File(const Table_File_Schema& s)
        : Path_((std::filesystem::temp_directory_path() / ("zvz_bench_" + std::string(s.File_Name))).string())
    {
        Table_Pair tables = Make_Tables(s);
        for (std::size_t t = 0; t < tables.size(); ++t)
            for (int r = 1; r <= tables[t].Data_Rows(); ++r) {
                const auto cells = Valid_Row(s, t, r);
                // Only as many columns as Valid_Row gives are filled; any further columns keep
                // what Make_Tables put there.
                for (std::size_t c = 0; c < cells.size(); ++c)
                    tables[t].Cell(r, static_cast<int>(c + 1)) = cells[c];
            }
        Save_Table_File(s, Path_, tables);
    }
    ~Full_File() { std::filesystem::remove(Path_); }
    const std::string& Path() const { return Path_; }

private:
    std::string Path_;
};

// DenseRange(0, 2) passes 0, 1 and 2, which select the server, client and PDO schemas.
const Table_File_Schema& Schema_Of(const benchmark::State& state)
{
    switch (state.range(0)) {
    case 0:
        return SDO_Server_Schema();
    case 1:
        return SDO_Client_Schema();
    default:
        return PDO_Schema();
    }
}

void Load_Full_File(benchmark::State& state)
{
    const Table_File_Schema& s = Schema_Of(state);
    state.SetLabel(s.File_Name);
    Full_File file(s);
    // The same Table_Pair is loaded into on every pass.
    Table_Pair tables;
    for (auto _ : state) {
        Table_Load_Result r = Load_Table_File(s, file.Path(), tables);
        benchmark::DoNotOptimize(r);
    }
}

// The same load with the parser alone, none of the strict reader's refusals: the cost of those
// refusals is the difference to Load_Full_File.
void Load_Full_File_Parser_Only(benchmark::State& state)
{
    const Table_File_Schema& s = Schema_Of(state);
    state.SetLabel(s.File_Name);
    Full_File file(s);
    Table_Pair tables;
    std::string bytes;
    for (auto _ : state) {
        Read_File(file.Path(), bytes);
        bytes.push_back('\n');
        pugi::xml_document doc;
        // The buffer is parsed in place, so bytes must outlive doc; doc goes out of scope at the
        // end of each pass, before bytes is read again.
        doc.load_buffer_inplace(bytes.data(), bytes.size(),
                                pugi::parse_full | pugi::parse_ws_pcdata_single | pugi::parse_fragment);
        Table_Load_Result r = Tables_From_Xml(s, Document_Root(doc), tables);
        benchmark::DoNotOptimize(r);
    }
}

void Check_Full_Tables(benchmark::State& state)
{
    const Table_File_Schema& s = Schema_Of(state);
    state.SetLabel(s.File_Name);
    Full_File file(s);
    Table_Pair tables;
    Load_Table_File(s, file.Path(), tables);
    // One check runs before timing, so rows that fail are reported instead of timed; the sizes are
    // left empty.
    if (!Check_Tables(s, tables, {}).Ok())
        state.SkipWithError("the generated rows do not pass");
    for (auto _ : state) {
        Row_Check_Result r = Check_Tables(s, tables, {});
        benchmark::DoNotOptimize(r);
    }
}

void Load_And_Check_Full_File(benchmark::State& state)
{
    const Table_File_Schema& s = Schema_Of(state);
    state.SetLabel(s.File_Name);
    Full_File file(s);
    Table_Pair tables;
    // Both the load and the check are timed on each pass.
    for (auto _ : state) {
        Load_Table_File(s, file.Path(), tables);
        Row_Check_Result r = Check_Tables(s, tables, {});
        benchmark::DoNotOptimize(r);
    }
}

void Save_Full_File(benchmark::State& state)
{
    const Table_File_Schema& s = Schema_Of(state);
    state.SetLabel(s.File_Name);
    Full_File file(s);
    Table_Pair tables;
    // Loaded once; each pass then writes the same tables back over the file it came from.
    Load_Table_File(s, file.Path(), tables);
    for (auto _ : state) {
        Io_Result r = Save_Table_File(s, file.Path(), tables);
        benchmark::DoNotOptimize(r);
    }
}

} // namespace

BENCHMARK(Load_Full_File)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Load_Full_File_Parser_Only)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Check_Full_Tables)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Load_And_Check_Full_File)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Save_Full_File)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
