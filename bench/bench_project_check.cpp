// The whole-project check of the largest project the editors can write (500 + 500 SDO server,
// 256 + 256 SDO client, 30 + 30 PDO rows, every row at its full N Byte or Dimension), against
// merely loading its four files.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/common/file_names.h"
#include "core/editors/project_check.h"

namespace {

using namespace zvz;

// A value every check of its column accepts, varied with the row: the count columns at their
// largest, addresses spread over the whole area (so that many bytes are shared or conflict).
std::string Valid_Cell(const Table_Schema& s, int row, int column)
{
    if (s.Columns[static_cast<std::size_t>(column - 1)].Check_Box)
        return "Y";
    for (const Check_Schema& c : s.Checks) {
        if (c.Column != column)
            continue;
        switch (c.Kind) {
        case Check_Kind::Byte_Count:
            return "4";
        case Check_Kind::Address:
            return std::to_string((row * 7 + c.Nth) % Default_DeviceNet_Size);
        case Check_Kind::Range:
            return std::to_string(column == s.Count_Column ? c.Max : c.Min + row % (c.Max - c.Min + 1));
        case Check_Kind::Not_Between:
            break;
        }
    }
    return "Row " + std::to_string(row);
}

class Maximal_Project {
public:
    Maximal_Project() : Dir_(std::filesystem::temp_directory_path() / "zvz_bench_check_project")
    {
        std::filesystem::create_directories(Dir_);
        Save_Par_Gen((Dir_ / ParGen_File_Name).string(), Par_Gen{});
        for (const Table_File_Schema* schema : Checked_Schemas()) {
            Table_Pair tables = Make_Tables(*schema);
            for (std::size_t t = 0; t < tables.size(); ++t)
                for (int r = 1; r <= tables[t].Data_Rows(); ++r)
                    for (int c = 1; c <= tables[t].Data_Columns(); ++c)
                        tables[t].Cell(r, c) = Valid_Cell(schema->Tables[t], r, c);
            Save_Table_File(*schema, (Dir_ / schema->File_Name).string(), tables);
        }
    }
    ~Maximal_Project() { std::filesystem::remove_all(Dir_); }
    std::string Dir() const { return Dir_.string(); }

private:
    std::filesystem::path Dir_;
};

void BM_Load_Four_Files(benchmark::State& state)
{
    Maximal_Project project;
    for (auto _ : state) {
        Loaded_Project files = Load_Checked_Project(project.Dir());
        benchmark::DoNotOptimize(files.Tables.data());
    }
}
BENCHMARK(BM_Load_Four_Files)->Unit(benchmark::kMillisecond);

void BM_Whole_Project_Check(benchmark::State& state)
{
    Maximal_Project project;
    std::size_t findings = 0;
    for (auto _ : state) {
        Project_Check result = Check_Project(project.Dir());
        findings = result.Findings.size();
        benchmark::DoNotOptimize(result.Findings.data());
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_Whole_Project_Check)->Unit(benchmark::kMillisecond);

} // namespace
