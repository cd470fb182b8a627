// The headless counterpart of a gnuplot run: plot_headless SAMPLES OUT.png plots the four
// benchmark formulas over -100..100 with SAMPLES samples each at 800 x 600 and saves the PNG.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "headlessplot.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SAMPLES OUT.png\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QImage bitmap;
    zentorak::bench::plotHeadless(zentorak::bench::kFourFormulas, std::atoi(argv[1]), bitmap);
    return bitmap.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
