// Compile and check of the largest project the editors can write, against parsing its four
// files alone: both should cost little more than the XML parse they cannot avoid.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "core/compiler/bank.h"
#include "core/editors/par_gen.h"
#include "core/editors/project_verdict.h"
#include "core/editors/table_file.h"
#include "maximal_project.h"

namespace {

using bench::Maximal_Project;

void BM_Compile_Maximal_Project(benchmark::State& state)
{
    const zvz::Project_Files& files = Maximal_Project();
    auto model = std::make_unique<zvz::Compile_Model>();
    for (auto _ : state) {
        zvz::Io_Result r = model->Compile_Project(files);
        if (!r.Ok) {
            state.SkipWithError(r.Error.c_str());
            break;
        }
        benchmark::DoNotOptimize(model->Image.data());
    }
    state.counters["rows"] = 500 + 500 + 256 + 256 + 30 + 30;
}
BENCHMARK(BM_Compile_Maximal_Project)->Unit(benchmark::kMicrosecond);

// What the command line's check does: ParGen.xml, then the three table files, each loaded
// into the editor's grids and checked as its OK checks them.
void BM_Check_Maximal_Project(benchmark::State& state)
{
    const zvz::Project_Files& files = Maximal_Project();
    const std::pair<const zvz::Table_File_Schema*, const std::string*> tables[] = {
        {&zvz::SDO_Server_Schema(), &files.SDO_Server},
        {&zvz::SDO_Client_Schema(), &files.SDO_Client},
        {&zvz::PDO_Schema(), &files.PDO}};
    for (auto _ : state) {
        zvz::Par_Gen par_gen;
        zvz::Io_Result r = zvz::Load_Par_Gen(files.ParGen, par_gen);
        bool ok = r.Ok && zvz::Check_Par_Gen(par_gen).Ok();
        const zvz::DeviceNet_Sizes sizes = zvz::DeviceNet_Sizes_Of(par_gen);
        for (const auto& [schema, path] : tables) {
            zvz::Table_Pair grids;
            ok = ok && zvz::Load_Table_File(*schema, *path, grids).Io.Ok &&
                 zvz::Check_Tables(*schema, grids, sizes).Ok();
        }
        if (!ok) {
            state.SkipWithError("the maximal project does not pass its checks");
            break;
        }
    }
}
BENCHMARK(BM_Check_Maximal_Project)->Unit(benchmark::kMicrosecond);

// Runs `step` (the verdict of check, then the compile) over the maximal project.
template <class Step> void Verdict_Then_Compile(benchmark::State& state, Step step)
{
    const zvz::Project_Files& files = Maximal_Project();
    const std::string dir = std::filesystem::path(files.ParGen).parent_path().string();
    auto model = std::make_unique<zvz::Compile_Model>();
    for (auto _ : state)
        if (!step(dir, files, *model)) {
            state.SkipWithError("the maximal project does not compile");
            break;
        }
}

// What the command line's compile does: each step reads the four files.
void BM_Verdict_Then_Compile(benchmark::State& state)
{
    Verdict_Then_Compile(state, [](const std::string& dir, const zvz::Project_Files& files, zvz::Compile_Model& m) {
        return zvz::Verdict_Of_Project(dir).Ok() && m.Compile_Project(files).Ok;
    });
}
BENCHMARK(BM_Verdict_Then_Compile)->Unit(benchmark::kMicrosecond);

// The same with each file read and parsed once for both steps.
void BM_Verdict_Then_Compile_Read_Once(benchmark::State& state)
{
    Verdict_Then_Compile(state, [](const std::string& dir, const zvz::Project_Files&, zvz::Compile_Model& m) {
        zvz::Project_Documents documents;
        zvz::Read_Project_Documents(dir, documents);
        return zvz::Verdict_Of_Project(documents).Ok() && m.Compile_Project(documents).Ok;
    });
}
BENCHMARK(BM_Verdict_Then_Compile_Read_Once)->Unit(benchmark::kMicrosecond);

// The floor: reading and parsing the same four files, nothing else.
void BM_Parse_Maximal_Project_Only(benchmark::State& state)
{
    const zvz::Project_Files& files = Maximal_Project();
    for (auto _ : state) {
        for (const std::string* path : {&files.ParGen, &files.SDO_Server, &files.SDO_Client, &files.PDO}) {
            pugi::xml_document doc;
            pugi::xml_parse_result r = doc.load_file(path->c_str());
            if (!r) {
                state.SkipWithError(r.description());
                return;
            }
            benchmark::DoNotOptimize(doc.first_child());
        }
    }
}
BENCHMARK(BM_Parse_Maximal_Project_Only)->Unit(benchmark::kMicrosecond);

} // namespace
