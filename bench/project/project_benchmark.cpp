// Opening a project of many points on the GUI thread: the file read, the points section and its
// model, and the two point lists that show it (the measurement page's record list and the results
// page's check list), offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>

#include "core/points/point_commands.h"
#include "core/points/points_section.h"
#include "core/testing/fake_point_source.h"
#include "core/text/ini_document.h"
#include "pages/point_group.h"
#include "pages/results_page.h"

namespace workstation {
namespace {

// A point of a full run: sixteen ticked, chosen and measured channels at a fixed 20 °C.
QByteArray measuredPoint()
{
    Point point(QStringLiteral("Точка №1"));
    point.tref = 20.0;
    for (ChannelResult& channel : point.channels) {
        channel.sensorType = SensorRtd3Wire;
        channel.on = true;
        channel.selected = true;
        channel.value = 107.79 + channel.no() * 0.001;
        channel.temperature = 20.13;
        channel.deviation = 0.02;
    }
    return point.saveToString().toLatin1();
}

// The section as the program writes it: the KTPR box, every tick, then every point.
bool writeProject(const QString& path, int points)
{
    QByteArray text = "[Measure Results]\r\nProtocolKTPR=1\r\n";
    for (int k = 1; k <= points; ++k)
        text += "Point" + QByteArray::number(k) + "On=" + (k % 2 == 0 ? "1" : "0") + "\r\n";
    const QByteArray point = measuredPoint();
    for (int k = 1; k <= points; ++k)
        text += "Point" + QByteArray::number(k) + "=" + point + "\r\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

void LoadProjectOfPoints(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("points.prj"));
    if (!writeProject(path, count)) {
        state.SkipWithError("the project could not be written");
        return;
    }
    testing::FakePointSource source;
    for (int no = 1; no <= kChannelCount; ++no)
        source.measure(no, SensorRtd3Wire, 100.0, 0.0, 0.0);
    PointList points;
    PointCommands model(points, source, [] {});
    PointsSection section(model);
    ui::ResultsPage page(model, source);
    ui::PointGroup group(model);
    page.resize(1024, 600);
    group.resize(300, 600);
    page.show();
    group.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (!section.load(IniDocument::open(path))) {
            state.SkipWithError("the project could not be read");
            return;
        }
        // The views lay out and paint what changed.
        QApplication::processEvents();
    }
    if (points.count() != count || page.pointList()->model()->rowCount() != count ||
        group.list()->model()->rowCount() != count + 1) {
        state.SkipWithError("the lists do not hold every point");
    }
    state.counters["points"] = static_cast<double>(count);
}
BENCHMARK(LoadProjectOfPoints)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace workstation

// The application lives in main, so that it goes before the statics Qt's own shutdown needs.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
