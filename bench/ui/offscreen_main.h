// The main of the Qt benchmarks: an application on the offscreen platform (unless another is
// chosen) around the benchmark run.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

namespace zt::bench {

inline int RunOffscreenBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace zt::bench
