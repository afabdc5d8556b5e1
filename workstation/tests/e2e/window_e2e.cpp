/*
 * A gtest fixture that drives the whole main window end to end. The constructor points the port
 * library at the simulator's port folder through PORTIX_PORT_DIR, checks that the built libraries
 * loaded, and builds the harness on the fixture's scaled clock. A test then calls startNewProject
 * or startDemoProject to write vesk.ini and show the window. After that, the measurement helpers
 * type parameters, press the run button and read rows, cells and chart samples. Every wait goes
 * through waitUntil, which turns the Qt event loop in short turns, so the window's timers and
 * device exchange keep running while a condition is polled. The destructor stops any run and
 * closes the window.
 */
#include "window_e2e.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cstdlib>
#include <stdexcept>

#include "chart/chart_page.h"
#include "command_line.h"
#include "core/chart/trend_store.h"
#include "core/measurement/measurement_run.h"
#include "pages/measurement_page.h"
#include "status_panes.h"

namespace workstation::testing {

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 800;
constexpr int kTurnMs = 10;
constexpr QSize kSmallScreen(1024, 768);

}  // namespace

WindowE2e::WindowE2e(const QString& scenario) : walkthrough(scenario)
{
    // The third argument 1 lets setenv overwrite a value already in the environment; a failure
    // ends the test with an exception instead of leaving the port library without the simulator's
    // folder.
    if (setenv("PORTIX_PORT_DIR", sim.portDir().c_str(), 1) != 0) throw std::runtime_error("setenv failed");
    // The member initializers have already tried to load the libraries; a failed load stops here
    // with its reason instead of failing later on a missing binding.
    if (!libraries.ok()) throw std::runtime_error(libraries.error.toStdString());
    h = std::make_unique<WindowHarness>(libraries.binding->vesk(), libraries.binding->portix());
    // The harness shares the fixture's clock, so the program's intervals run at the same scale as
    // the simulator set in startRun.
    h->useClock(clock);
    h->printing = &printing;
    h->copyBuiltTemplates();
}

WindowE2e::~WindowE2e()
{
    // No window means the test ended before startNewProject, so there is no run to stop and
    // nothing to close.
    if (!h->hasWindow()) return;
    window().measurementController().requestStop();
    // The stop is awaited for up to 30 s so that the window is not closed in the middle of a
    // device exchange; a timeout is not reported.
    waitUntil([this] { return !h->workstation().exchangeActive(); }, 30s);
    // Unsaved changes are dropped.
    h->prompter.script({Button::No});
    window().close();
}

ui::MainWindow& WindowE2e::startNewProject(const QByteArray& iniSections)
{
    // The file is written before start() so that the starting program finds these sections.
    h->writeFile(QStringLiteral("vesk.ini"), iniSections);
    ui::MainWindow& w = h->start();
    w.resize(kWindowWidth, kWindowHeight);
    w.show();
    // AutoNew, on by default, has opened a new project.
    if (h->workstation().projectState() == ProjectState::NoProject) throw std::runtime_error("no new project at start");
    // Every test begins on the measurement page, whatever page the window opened on.
    showPage(ui::MainWindow::MeasurementPageIndex);
    return w;
}

ui::MainWindow& WindowE2e::startDemoProject()
{
    // The simulator's channels are set before the window starts, so the first exchange already
    // meets the demonstration scenarios.
    for (const auto& [channel, scenario] : devsim::demoChannels())
        sim.setChannel(channel, scenario);
    QFile demo(QStringLiteral(VESK_SOURCE_DIR "/scripts/demo-vesk.ini"));
    if (!demo.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read scripts/demo-vesk.ini");
    return startNewProject(demo.readAll());
}

ui::MeasurementPage& WindowE2e::measurementPage()
{
    return window().measurementPage();
}

void WindowE2e::showPage(int page)
{
    // As the operator's click on the tab: the page's own entry steps run.
    window().pages()->setCurrentIndex(page);
}

void WindowE2e::shotPagesOnSmallScreen(const std::vector<std::pair<int, QString>>& pages)
{
    // Without an enabled walkthrough no pictures are taken and the window is left untouched.
    if (!walkthrough.enabled()) return;
    const QSize size = window().size();
    const int shown = window().pages()->currentIndex();
    window().resize(kSmallScreen);
    for (const auto& [page, step] : pages) {
        showPage(page);
        // Events are processed so that the new size and page are laid out and painted before the
        // picture.
        QApplication::processEvents();
        shot(step + QStringLiteral("-1024x768"));
    }
    window().resize(size);
    showPage(shown);
}

void WindowE2e::setParameters(double driftLimit, int waitMinutes, int averaging)
{
    childNamed<QDoubleSpinBox>(measurementPage(), "seIzm1")->setValue(driftLimit);
    // The integer waiting time and averaging go into double spin boxes, as the operator's typed
    // values would.
    childNamed<QDoubleSpinBox>(measurementPage(), "seIzm2")->setValue(waitMinutes);
    childNamed<QDoubleSpinBox>(measurementPage(), "seIzm3")->setValue(averaging);
}

void WindowE2e::setFixedTemperature(const QString& text)
{
    typeText(*childNamed<QLineEdit>(measurementPage(), "edIzm01_"), text);
}

void WindowE2e::startRun()
{
    // 60.0 * kMinutesPerSecond gives 60, the same scale as the fixture's clock, so the device's
    // drift and the program's intervals agree.
    sim.setTimeScale(60.0 * kMinutesPerSecond);
    auto* go = childNamed<QPushButton>(measurementPage(), "btnIzmGo");
    // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for a
    // fatal failure.
    ASSERT_EQ(go->text(), QStringLiteral("Вкл."));
    go->click();
    ASSERT_TRUE(runActive()) << window().status().messageText().toStdString();
}

void WindowE2e::stopRun()
{
    auto* go = childNamed<QPushButton>(measurementPage(), "btnIzmGo");
    ASSERT_EQ(go->text(), QStringLiteral("Выкл."));
    go->click();
    // The stop counts as ended only when the exchange has stopped and the button is enabled again,
    // within waitUntil's default 90 s.
    ASSERT_TRUE(waitUntil([this, go] { return !h->workstation().exchangeActive() && go->isEnabled(); }));
    EXPECT_EQ(go->text(), QStringLiteral("Вкл."));
    EXPECT_EQ(window().status().messageText(), run_texts::kFinished);
}

bool WindowE2e::runActive()
{
    return window().measurementController().running();
}

bool WindowE2e::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // done() is checked before each turn, so a condition that already holds returns true without
    // turning the loop.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QEventLoop turn;
        // The timer has the local loop as its context, so each turn lasts about 10 ms and the
        // timer goes with the loop.
        QTimer::singleShot(kTurnMs, &turn, &QEventLoop::quit);
        turn.exec();
    }
    return true;
}

int WindowE2e::samplesShown(int row)
{
    // Counts the chart store's Value points for the row, so a sample counts as shown once the
    // chart page holds it.
    return static_cast<int>(window().chartPage().state().store().points(TrendChart::Value, row).size());
}

bool WindowE2e::waitForSamples(const std::vector<int>& rows, int count)
{
    // Targets come from the current counts: a row showing 5 values with count 3 is waited on until
    // it shows 8.
    std::vector<int> targets;
    for (int r : rows)
        targets.push_back(samplesShown(r) + count);
    return waitUntil([&] {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (samplesShown(rows[i]) < targets[i]) return false;
        }
        return true;
    });
}

const MeasurementRow& WindowE2e::row(int row)
{
    return measurementPage().table().row(row);
}

QString WindowE2e::cell(int row, int column)
{
    return measurementPage().table().cellText(row, column);
}

}  // namespace workstation::testing
