// How long a start takes until the first window is painted: the main window against a minimal
// window with one label, each in a fresh process of this same program (so both load the same
// libraries), offscreen unless QT_QPA_PLATFORM says otherwise.
//     build/startup_probe [runs]      runs both starts `runs` times (default 15), alternating,
//                                     and prints the medians and their ratio
//     build/startup_probe main|label  one start; prints its milliseconds
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gui/app/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms_Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int One_Start(const std::string& kind, int argc, char** argv)
{
    const Clock::time_point start = Clock::now();
    QApplication app(argc, argv);
    const double app_ms = Ms_Since(start);
    // A first start: no settings, no projects, no language files.
    QTemporaryDir exe;
    std::unique_ptr<QWidget> window;
    if (kind == "main") {
        window = std::make_unique<zvz::TFZivizazidaeFirmWare>(exe.path());
    } else {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(new QLabel("Zivizazida"));
    }
    const double built = Ms_Since(start);
    window->show();
    QApplication::processEvents();
    window->grab(); // the first paint, as a user sees it
    std::printf("%.3f\n", Ms_Since(start));
    if (std::getenv("ZVZ_PROBE_STEPS"))
        std::fprintf(stderr, "application %.1f ms, window built %.1f ms\n", app_ms, built);
    return 0;
}

double Run(const char* self, const char* kind)
{
    const std::string command = std::string("'") + self + "' " + kind;
    FILE* out = popen(command.c_str(), "r");
    double ms = -1;
    if (!out || std::fscanf(out, "%lf", &ms) != 1)
        ms = -1;
    if (out)
        pclose(out);
    return ms;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "main" || first == "label")
        return One_Start(first, argc, argv);

    const int runs = std::max(1, argc > 1 ? std::atoi(argv[1]) : 15);
    std::vector<double> main_ms, label_ms;
    for (int i = 0; i < runs; ++i) {
        label_ms.push_back(Run(argv[0], "label"));
        main_ms.push_back(Run(argv[0], "main"));
    }
    const double label = Median(label_ms), main = Median(main_ms);
    std::printf("runs %d, medians: window with one label %.1f ms, main window %.1f ms, ratio %.2f\n", runs, label, main,
                main / label);
    return 0;
}
