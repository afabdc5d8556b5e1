#pragma once
// The operator's paths through the whole program: the main window over the built libraries
// (libvesk.so, libportix.so), the simulated device on a pseudo-terminal linked as COM1, real
// files, and a clock that runs a minute a second so that drift and waiting times pass quickly.
#include <gtest/gtest.h>

#include <QByteArray>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/device/library_binding.h"
#include "core/measurement/measurement_table.h"
#include "core/testing/scaled_clock.h"
#include "devsim/simulated_device.h"
#include "pdf_print_setup.h"
#include "walkthrough.h"
#include "window_harness.h"

namespace workstation::ui {
class MeasurementPage;
}

namespace workstation::testing {

using namespace std::chrono_literals;

// Simulated minutes per real second, for the device's drift and the program's intervals alike.
inline constexpr double kMinutesPerSecond = 1.0;

// The rows of the simulator's demonstration set.
inline const std::vector<int> kDemoRows = {1, 2, 3, 4, 5, 6, 7, 8};

class WindowE2e : public ::testing::Test {
protected:
    explicit WindowE2e(const QString& scenario);
    ~WindowE2e() override;

    // vesk.ini with these sections, the window shown with its new project on the measurement page.
    ui::MainWindow& startNewProject(const QByteArray& iniSections);
    // The simulator's demonstration set on channels 1-8, and the channel table and 10 ohm current
    // cable that scripts/demo.sh writes into vesk.ini for it.
    ui::MainWindow& startDemoProject();
    ui::MainWindow& window() { return h->window(); }
    ui::MeasurementPage& measurementPage();
    void showPage(int page);

    // Drift limit, waiting time and averaging as the operator types them.
    void setParameters(double driftLimit, int waitMinutes, int averaging);
    void setFixedTemperature(const QString& text);
    // "Вкл.": the run starts, and the simulated time with it.
    void startRun();
    // "Выкл.", and the run ended.
    void stopRun();
    bool runActive();

    // Turns the event loop until done() holds; false when the time ran out first.
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 90s);
    // Values shown for the row in this run.
    int samplesShown(int row);
    // Every row has shown `count` more values than now.
    bool waitForSamples(const std::vector<int>& rows, int count);

    const MeasurementRow& row(int row);
    QString cell(int row, int column);

    void shot(const QString& step) { walkthrough.shot(window(), step); }
    // A picture of each page, by its index and step name, with the window at the size of the
    // smallest screen the program is used on; then the window and its page as they were.
    void shotPagesOnSmallScreen(const std::vector<std::pair<int, QString>>& pages);

    devsim::SimulatedDevice sim{devsim::DeviceOptions{.portName = "COM1"}};
    ScaledClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)), 60.0 * kMinutesPerSecond};
    PdfPrintSetup printing;
    LibraryBinding::LoadResult libraries = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    std::unique_ptr<WindowHarness> h;
    Walkthrough walkthrough;
};

}  // namespace workstation::testing
