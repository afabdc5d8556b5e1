/*
 * Measures how long the chart page takes to redraw and to zoom or pan when it holds a full day of
 * 16-channel data, rendered offscreen. A single DayOfCharts is built lazily on the first call to
 * day(), which first makes sure the offscreen QApplication exists. Both benchmarks then share it.
 * Its constructor feeds in kPassesPerDay passes before any timing starts. AddPassAndRedraw grows
 * the store by one pass per iteration, while ZoomOrPanStep only moves the view and then returns
 * the axes to automatic. Both report the trend store's memory through memoryCounters afterwards.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

#include "chart/chart_page.h"
#include "core/testing/scripted_file_chooser.h"
#include "core/testing/scripted_prompter.h"

namespace workstation::ui {
namespace {

// There is one pass per simulated second, 1/60 of a minute apart, so pass 86399 sits at about
// 1439.98 minutes.
constexpr int kPassesPerDay = 86400;
constexpr double kMinutesPerPass = 1.0 / 60.0;

QApplication& offscreenApp()
{
    // These are statics because QApplication needs argc and argv to stay valid for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "bench_chart";
    static char* argv[] = {name, nullptr};
    // The platform is set before the first construction of the app; on later calls the static
    // already exists, so the variable no longer has any effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Declines every colour choice, so the page never gets a colour from a dialog.
class NoColors : public ColorChooser {
public:
    std::optional<QColor> choose() override { return std::nullopt; }
};

// Refuses printer setup, so printing never goes ahead.
class NoPrinting : public PrintSetup {
public:
    bool setUp(QPrinter&) override { return false; }
};

// The chart page after a day of 16 channels, every channel shown.
struct DayOfCharts {
    // The page is shown and events are processed before any rows arrive. Every channel is made
    // visible, all passes are fed in, and then there is a single redraw.
    DayOfCharts()
    {
        page.resize(1280, 800);
        page.show();
        QApplication::processEvents();
        for (int channel = 1; channel <= kChannelCount; ++channel)
            state.setChannelVisible(true, channel);
        while (pass < kPassesPerDay)
            addPass();
        page.redraw();
    }
    // The values vary with sine, cosine and remainders, so no two rows are alike. For example, at
    // pass 60 on channel 1: minutes is 1.0, and value = 101 + sin(1/30 + 1) + 0.01·4.
    void addPass()
    {
        const double minutes = pass * kMinutesPerPass;
        for (int channel = 1; channel <= kChannelCount; ++channel) {
            RowDisplay row;
            row.row = channel;
            row.minutes = minutes;
            row.raw = 1.0L;
            row.value = 100.0L + channel + std::sin(minutes / 30.0 + channel) + 0.01 * (pass % 7);
            row.temperature = row.value / 4;
            row.deviation = 0.05L * std::cos(minutes / 50.0);
            row.drift = 0.001L * ((pass + channel) % 13);
            state.addRow(row);
        }
        ++pass;
    }
    // Paints the visible chart as the screen would.
    void paint()
    {
        QPainter painter(&image);
        // Renders the first view of the current chart's scene into the 1280×800 image, the same
        // size as the page.
        page.chart(state.navigator().current())->scene()->views().front()->render(&painter);
    }

    testing::ScriptedPrompter prompter;
    testing::ScriptedFileChooser files;
    NoColors colors;
    NoPrinting printing;
    ChartState state;
    // Declared after the helpers and the state it takes, so all of those are constructed before
    // the page.
    ChartPage page{state, {prompter, files, colors, printing}, QString()};
    QImage image{1280, 800, QImage::Format_ARGB32_Premultiplied};
    int pass = 0;
};

DayOfCharts& day()
{
    offscreenApp();
    // Built once, on the first call, and kept until static destruction; it is a heap object
    // because the page needs the app that offscreenApp has just created.
    static auto charts = std::make_unique<DayOfCharts>();
    return *charts;
}

void memoryCounters(benchmark::State& state)
{
    const TrendStore& store = day().state.store();
    state.counters["bytes_per_sample"] = static_cast<double>(TrendStore::kBytesPerSample);
    state.counters["day_total_MiB"] = static_cast<double>(store.memoryBytes()) / (1024.0 * 1024.0);
    // The ceiling is capacity × bytes per sample × kTrendCharts × kChannelCount, converted to MiB.
    state.counters["cap_MiB"] =
        static_cast<double>(store.capacity() * TrendStore::kBytesPerSample * kTrendCharts * kChannelCount) /
        (1024.0 * 1024.0);
    state.counters["samples_kept"] = static_cast<double>(store.sampleCount());
}

void AddPassAndRedraw(benchmark::State& state)
{
    DayOfCharts& charts = day();
    // Each iteration adds a pass, so the store keeps growing beyond the day for as long as the
    // benchmark runs.
    for (auto _ : state) {
        charts.addPass();
        charts.page.redraw();
        charts.paint();
    }
    memoryCounters(state);
}

void ZoomOrPanStep(benchmark::State& state)
{
    DayOfCharts& charts = day();
    const std::array<ChartStep, 4> steps{ChartStep::ZoomInX, ChartStep::Left, ChartStep::ZoomOutX, ChartStep::Right};
    std::size_t i = 0;
    for (auto _ : state) {
        // Cycles through zoom in, left, zoom out and right; i % 4 picks the step, so every four
        // iterations return the view to where it started.
        charts.state.step(steps.at(i++ % steps.size()));
        charts.paint();
    }
    // Leaves the shared charts on automatic axes after the stepping has moved them.
    charts.state.setAutoX(true);
    charts.state.setAutoY(true);
    memoryCounters(state);
}

BENCHMARK(AddPassAndRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ZoomOrPanStep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace workstation::ui

BENCHMARK_MAIN();
