#pragma once
// main() for benchmarks that draw: the labels need a GUI application for their font, and the
// benchmarks run headless on the offscreen platform unless told otherwise.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

// Application is QApplication for benchmarks that drive widgets.
template <typename Application = QGuiApplication>
int runBenchmarksWithGui(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    Application app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
