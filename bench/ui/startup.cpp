// Start of the desktop program to its first shown window (offscreen): on a clean home folder,
// where the working database and the library folder are made first (goal: 1 s), and on later
// starts, which open them (goal: 0.3 s).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWindow>

#include "ide/desktop.h"
#include "ide/main_window.h"
#include "offscreen_main.h"

namespace {

zt::TLibraryFolders FoldersIn(const QTemporaryDir& home) {
    std::string root = home.path().toStdString();
    return zt::TLibraryFolders(root + "/data/Pellmoor/Zenthra", root + "/docs/Pellmoor/Zenthra",
                               root + "/docs");
}

// Brings the program up and waits until its window is on the screen.
void StartAndShow(const zt::TLibraryFolders& folders) {
    zt::TDesktop desktop(folders);
    desktop.Window().show();
    while (!desktop.Window().windowHandle() || !desktop.Window().windowHandle()->isExposed())
        QApplication::processEvents();
    benchmark::DoNotOptimize(desktop.Window().isVisible());
}

void BM_FirstStart(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        StartAndShow(FoldersIn(*home));
        state.PauseTiming();
        home.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond);

void BM_LaterStart(benchmark::State& state) {
    QTemporaryDir home;
    StartAndShow(FoldersIn(home));
    for (auto _ : state) StartAndShow(FoldersIn(home));
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return zt::bench::RunOffscreenBenchmarks(argc, argv);
}
