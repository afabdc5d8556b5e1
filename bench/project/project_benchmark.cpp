// Opening and saving a project of many points on the GUI thread, as the program does: the project
// store with the points section and its model, and the two point lists that show it (the
// measurement page's record list and the results page's check list), offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>

#include "core/points/point_commands.h"
#include "core/points/points_section.h"
#include "core/project/ini_project_store.h"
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

// The points of a project file on the lists that show them.
class ProjectOfPoints {
public:
    explicit ProjectOfPoints(const QString& path) : path_(path)
    {
        for (int no = 1; no <= kChannelCount; ++no)
            source_.measure(no, SensorRtd3Wire, 100.0, 0.0, 0.0);
        store_.addSection(project_sections::kMeasureResults, section_);
        page_.resize(1024, 600);
        group_.resize(300, 600);
        page_.show();
        group_.show();
        QApplication::processEvents();
    }

    bool load()
    {
        if (!store_.load(path_)) return false;
        // The views lay out and paint what changed.
        QApplication::processEvents();
        return true;
    }
    bool save() { return store_.save(path_).ok; }

    bool showsEveryPoint(int count) const
    {
        return points_.count() == count && page_.pointList()->model()->rowCount() == count &&
               group_.list()->model()->rowCount() == count + 1;
    }

private:
    QString path_;
    testing::FakePointSource source_;
    PointList points_;
    PointCommands model_{points_, source_, [] {}};
    PointsSection section_{model_};
    IniProjectStore store_;
    ui::ResultsPage page_{model_, source_};
    ui::PointGroup group_{model_};
};

void LoadProjectOfPoints(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("points.prj"));
    if (!writeProject(path, count)) {
        state.SkipWithError("the project could not be written");
        return;
    }
    ProjectOfPoints project(path);
    for (auto _ : state) {
        if (!project.load()) {
            state.SkipWithError("the project could not be read");
            return;
        }
    }
    if (!project.showsEveryPoint(count)) state.SkipWithError("the lists do not hold every point");
    state.counters["points"] = static_cast<double>(count);
}
BENCHMARK(LoadProjectOfPoints)->Arg(1'000)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saving over the file the points were read from, as Ctrl+S does.
void SaveProjectOfPoints(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("points.prj"));
    ProjectOfPoints project(path);
    if (!writeProject(path, count) || !project.load()) {
        state.SkipWithError("the project could not be written and read");
        return;
    }
    for (auto _ : state) {
        if (!project.save()) {
            state.SkipWithError("the project could not be saved");
            return;
        }
    }
    if (!project.load() || !project.showsEveryPoint(count)) state.SkipWithError("the saved project lost points");
    state.counters["points"] = static_cast<double>(count);
}
BENCHMARK(SaveProjectOfPoints)->Arg(1'000)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();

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
