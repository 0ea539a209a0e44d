// The DeviceNet map of two full 455-byte areas, every byte used and every tenth filled twice:
// from show to the end of its first paint, and a repaint alone. Runs offscreen unless a
// display is chosen (QT_QPA_PLATFORM).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include "gui/check/devicenet_map_view.h"

namespace {

using namespace zvz;

// Builds two full areas, index 0 as DN_NB_IN and index 1 as DN_NB_OUT. First_Use[b] is the
// position in Uses of byte b's first use, so byte b's uses run from First_Use[b] up to First_Use[b
// + 1]. For example, byte 0 takes uses 0 and 1 because it is a tenth byte, so byte 1 starts at 2.
std::array<Data_Area, 2> Full_Areas()
{
    std::array<Data_Area, 2> areas;
    for (std::size_t a = 0; a < areas.size(); ++a) {
        Data_Area& area = areas[a];
        area.Source = a == 0 ? Bound_Source::DN_NB_IN : Bound_Source::DN_NB_OUT;
        area.Name = a == 0 ? "DN_NB_IN" : "DN_NB_OUT";
        area.Size = Default_DeviceNet_Size;
        // Mnemonic 0 is the one the second use of every tenth byte points at; each byte's own
        // mnemonic is pushed after it, so byte b's own mnemonic has index b + 1.
        area.Mnemonics = {"again"};
        for (int b = 0; b < area.Size; ++b) {
            // The schema cycles with b % 3, the table is the area's index, and four consecutive
            // bytes share a row: bytes 0 to 3 are row 1, bytes 4 to 7 are row 2.
            const Row_Ref row{Checked_Schemas()[static_cast<std::size_t>(b % 3)], static_cast<int>(a), b / 4 + 1};
            area.First_Use.push_back(static_cast<int>(area.Uses.size()));
            area.Mnemonics.push_back("Mnemonic " + std::to_string(b));
            area.Uses.push_back({row, 4, static_cast<int>(area.Mnemonics.size()) - 1});
            // Bytes 0, 10, 20 and so on get a second use in column 5, so those bytes are filled
            // twice.
            if (b % 10 == 0)
                area.Uses.push_back({row, 5, 0});
        }
        // This closing entry gives First_Use Size + 1 entries, so the last byte's uses also have
        // an end.
        area.First_Use.push_back(static_cast<int>(area.Uses.size()));
    }
    return areas;
}

// Counts the map's paint events.
class Paint_Counter : public DeviceNet_Map_View {
public:
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base paint runs first, so Paints rises only after a paint has finished.
        DeviceNet_Map_View::paintEvent(event);
        ++Paints;
    }
};

// A fresh widget each pass makes every show a first show. The timer starts after Set_Areas, so
// building the areas is left out.
void BM_Map_Show_To_First_Paint(benchmark::State& state)
{
    const auto areas = Full_Areas();
    for (auto _ : state) {
        Paint_Counter map;
        map.Set_Areas(areas);
        QElapsedTimer timer;
        timer.start();
        map.show();
        while (map.Paints == 0)
            QApplication::processEvents();
        // Manual time is given in seconds, so the nanoseconds are divided by 1e9.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_Map_Show_To_First_Paint)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Map_Repaint(benchmark::State& state)
{
    Paint_Counter map;
    map.Set_Areas(Full_Areas());
    map.show();
    // Waiting for the first paint keeps the first paint out of the timed repaints.
    while (map.Paints == 0)
        QApplication::processEvents();
    // repaint() paints at once rather than queueing, so each pass times one whole paint.
    for (auto _ : state)
        map.repaint();
}
BENCHMARK(BM_Map_Repaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when QApplication is built, so the variable must be set before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication is built first, so it can remove Qt's own options from argv before the
    // benchmark library reads the rest.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
