// How long a start takes until the first frame of the window is painted: the main window against
// a minimal window with one label. Each start is a fresh process of this same program, so both
// load the same libraries and pay the same application, platform and font set-up; offscreen
// unless QT_QPA_PLATFORM says otherwise.
//     build/startup_probe [runs] [folder]   runs both starts `runs` times (default 15), alternating,
//                                           and prints the medians and their ratios: from launching
//                                           the process, and from its main() on. Without a folder
//                                           the main window has a first start (an empty folder: no
//                                           settings, projects or language files); with one it
//                                           starts from that program folder (settings, LANGUAGE,
//                                           PROJECTS), as a user's usual start
//     build/startup_probe main|label [folder]
//                                           one start; prints the milliseconds from main() to the
//                                           first frame, then ends at once (no teardown: under
//                                           callgrind the count is the start alone)
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "gui/app/main_window.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms_Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Notes when the window starts painting. The whole frame (the window and its children) is painted
// and flushed within the same delivery of the expose, so once processEvents returns after it, the
// first frame is on the screen.
class First_Paint : public QObject {
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return QObject::eventFilter(watched, event);
    }
};

[[noreturn]] void One_Start(const std::string& kind, const char* folder, int argc, char** argv, Clock::time_point start)
{
    QApplication app(argc, argv);
    const double app_ms = Ms_Since(start);
    QTemporaryDir exe;
    std::unique_ptr<QWidget> window;
    if (kind == "main") {
        window = std::make_unique<zvz::TFZivizazidaeFirmWare>(folder ? QString::fromLocal8Bit(folder) : exe.path());
    } else {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(new QLabel("Zivizazida"));
    }
    const double built = Ms_Since(start);
    First_Paint paint;
    window->installEventFilter(&paint);
    window->show();
    while (!paint.Painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%.3f\n", Ms_Since(start));
    std::fflush(stdout);
    if (std::getenv("ZVZ_PROBE_STEPS"))
        std::fprintf(stderr, "application %.1f ms, window built %.1f ms\n", app_ms, built);
    exe.remove();
    std::_Exit(0);
}

struct Start_Time {
    double Launch_Ms = -1; // launching the process to its first frame, as this process sees it
    double Main_Ms = -1;   // the child's main() to its first frame, as it reports
};

Start_Time Run(const char* kind, const char* folder)
{
    Start_Time t;
    int fds[2];
    if (pipe(fds) != 0)
        return t;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const char* self = "/proc/self/exe";
    char* const args[] = {const_cast<char*>(self), const_cast<char*>(kind), const_cast<char*>(folder), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string line;
    char c;
    while (spawned && read(fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    if (spawned && !line.empty()) {
        t.Launch_Ms = Ms_Since(start);
        t.Main_Ms = std::atof(line.c_str());
    }
    close(fds[0]);
    if (spawned)
        waitpid(pid, nullptr, 0);
    return t;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const Clock::time_point start = Clock::now();
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string first = argc > 1 ? argv[1] : "";
    const char* folder = argc > 2 ? argv[2] : nullptr;
    if (first == "main" || first == "label")
        One_Start(first, folder, argc, argv, start);

    const int runs = std::max(1, argc > 1 ? std::atoi(argv[1]) : 15);
    std::vector<double> main_launch, main_in, label_launch, label_in;
    for (int i = 0; i < runs; ++i) {
        const Start_Time label = Run("label", folder);
        const Start_Time main = Run("main", folder);
        label_launch.push_back(label.Launch_Ms);
        label_in.push_back(label.Main_Ms);
        main_launch.push_back(main.Launch_Ms);
        main_in.push_back(main.Main_Ms);
    }
    std::printf("runs %d, medians to the first frame:\n", runs);
    std::printf("  from launch:  window with one label %.1f ms, main window %.1f ms, ratio %.2f\n",
                Median(label_launch), Median(main_launch), Median(main_launch) / Median(label_launch));
    std::printf("  from main():  window with one label %.1f ms, main window %.1f ms, ratio %.2f\n", Median(label_in),
                Median(main_in), Median(main_in) / Median(label_in));
    return 0;
}
