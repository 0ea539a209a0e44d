// The CANopen EDS text of the largest project the editors can write, and the sub-index sort
// on the file that is worst for it: every index listing its sub-indexes in descending order.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/eds/canopen_eds.h"
#include "maximal_project.h"

namespace {

const zvz::Eds_Time Fixed_Time{2021, 3, 7, 14, 5, 9};

// The text alone, from tables already read: the part of the writer that is not XML parsing.
void BM_CANopen_EDS_Text_Maximal_Project(benchmark::State& state)
{
    const zvz::Project_Files& files = bench::Maximal_Project();
    zvz::PDO_Summary pdos;
    std::vector<zvz::SDO_Index> objects;
    if (!zvz::Read_PDO_Summary(files.PDO, pdos).Ok || !zvz::Read_SDO_Objects(files.SDO_Server, objects).Ok) {
        state.SkipWithError("the maximal project cannot be read");
        return;
    }
    zvz::Sort_SDO_Subs(objects);
    for (auto _ : state) {
        std::string text = zvz::CANopen_EDS_Text(pdos, objects, Fixed_Time);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_CANopen_EDS_Text_Maximal_Project)->Unit(benchmark::kMicrosecond);

// Reading both files, sorting and building the text, as the writer does before its one write.
void BM_Build_CANopen_EDS_Maximal_Project(benchmark::State& state)
{
    const zvz::Project_Files& files = bench::Maximal_Project();
    const zvz::CANopen_Eds_Sources sources{files.PDO, files.SDO_Server};
    for (auto _ : state) {
        std::string text;
        if (!zvz::Build_CANopen_EDS(sources, Fixed_Time, text).Ok) {
            state.SkipWithError("the maximal project cannot be read");
            break;
        }
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Build_CANopen_EDS_Maximal_Project)->Unit(benchmark::kMicrosecond);

// state.range(0) indexes of 256 sub-indexes each, listed from 255 down to 0.
void BM_Sort_SDO_Subs_Descending(benchmark::State& state)
{
    std::vector<zvz::SDO_Index> descending;
    for (int i = 0; i < state.range(0); ++i) {
        zvz::SDO_Index o{static_cast<std::uint16_t>(0x2000 + i), {}};
        for (int sub = 255; sub >= 0; --sub)
            o.Sub_Indexs.push_back({static_cast<std::uint8_t>(sub), 4, true, {}});
        descending.push_back(std::move(o));
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<zvz::SDO_Index> objects = descending;
        state.ResumeTiming();
        zvz::Sort_SDO_Subs(objects);
        benchmark::DoNotOptimize(objects.data());
    }
}
BENCHMARK(BM_Sort_SDO_Subs_Descending)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
