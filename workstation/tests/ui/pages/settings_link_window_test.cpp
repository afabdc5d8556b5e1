// The settings page's link commands in the window, over the built libraries and the simulated
// device on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstdlib>

#include "core/settings/device_link.h"
#include "devsim/simulated_device.h"
#include "main_actions.h"
#include "pages/settings_page.h"
#include "status_panes.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

using namespace std::chrono_literals;

// Finds the page's child widget of type W by its object name through childNamed, so each test
// reaches a control by the name the page gives it.
template <typename W>
W* control(ui::SettingsPage& page, const char* name)
{
    return childNamed<W>(page, name);
}

// The members are built in declaration order (simulated device, then the loaded libraries) before
// the constructor body runs, and destroyed in reverse, so the harness goes before the device it
// talks to.
class SettingsLinkWindow : public ::testing::Test {
protected:
    SettingsLinkWindow()
    {
        // PORTIX_PORT_DIR is pointed at the simulated device's port folder before the harness is
        // created from the bound libraries.
        setenv("PORTIX_PORT_DIR", sim.portDir().c_str(), 1);
        // A failed load ends the fixture with the loader's message instead of dereferencing an
        // empty binding on the next line.
        if (!libraries.ok()) throw std::runtime_error(libraries.error.toStdString());
        h = std::make_unique<WindowHarness>(libraries.binding->vesk(), libraries.binding->portix());
    }

    ui::SettingsPage& start()
    {
        // Starts the harness; every test calls this before touching the page, since page() reaches
        // through the started window.
        h->start();
        return page();
    }
    ui::SettingsPage& page() { return h->window().settingsPage(); }
    // Blocks until every worker has ended, so an exchange started by a click has finished and
    // written its results before the test checks them.
    void finish() { h->workstation().workers().waitForAll(); }

    // Every control that could start a second exchange or change the project under one.
    std::vector<bool> exchangeControlsEnabled()
    {
        ui::SettingsPage& p = page();
        // Five flags in a fixed order, compared with AllEnabled and AllDisabled, which hold five
        // entries each.
        return {control<QGroupBox>(p, "gbConnection")->isEnabled(),
                control<QPushButton>(p, "btnSetCheckTie")->isEnabled(),
                control<QPushButton>(p, "btnSetInitialize")->isEnabled(),
                control<QToolButton>(p, "edSet12Button")->isEnabled(), h->window().actions().openProject->isEnabled()};
    }

    devsim::SimulatedDevice sim{devsim::DeviceOptions{.portName = "COM1"}};
    LibraryBinding::LoadResult libraries = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    std::unique_ptr<WindowHarness> h;
};

const std::vector<bool> AllEnabled(5, true);
const std::vector<bool> AllDisabled(5, false);

TEST_F(SettingsLinkWindow, CheckShowsOkInBlueAndLocksTheControlsWhileItRuns)
{
    ui::SettingsPage& p = start();
    EXPECT_EQ(control<QComboBox>(p, "cbCOM")->currentText(), QStringLiteral("COM1"));
    EXPECT_EQ(exchangeControlsEnabled(), AllEnabled);
    // The click starts the check on a worker, so the controls are checked while it is still
    // running, and again after finish().
    control<QPushButton>(p, "btnSetCheckTie")->click();
    EXPECT_EQ(exchangeControlsEnabled(), AllDisabled);
    finish();
    auto* result = control<QLineEdit>(p, "edSet10");
    EXPECT_EQ(result->text(), QStringLiteral("Ok"));
    EXPECT_EQ(result->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(exchangeControlsEnabled(), AllEnabled);
    EXPECT_EQ(h->window().status().exchangeText(), QStringLiteral("Нет обмена"));
}

TEST_F(SettingsLinkWindow, InitializationShowsTheFactoryNumberTwice)
{
    ui::SettingsPage& p = start();
    // Saving first leaves the project Saved, so the Modified state at the end can only come from
    // the initialisation.
    ASSERT_EQ(h->window().commands().saveProject(h->path("p.prj")), SaveOutcome::Saved);
    control<QPushButton>(p, "btnSetInitialize")->click();
    EXPECT_EQ(h->window().status().messageText(), link_texts::kInitializing);
    finish();
    EXPECT_EQ(control<QLineEdit>(p, "edSet15")->text(), QStringLiteral("1001"));
    EXPECT_EQ(control<QLineEdit>(p, "edSet09")->text(), QStringLiteral("1001"));
    EXPECT_EQ(control<QLineEdit>(p, "edSet11")->text(), QStringLiteral("Ok"));
    EXPECT_EQ(h->window().status().messageText(), link_texts::kInitialized);
    EXPECT_TRUE(h->workstation().deviceInitialized());
    EXPECT_EQ(h->workstation().projectState(), ProjectState::Modified);
}

TEST_F(SettingsLinkWindow, AFailedCheckShowsTheCodeInRed)
{
    ui::SettingsPage& p = start();
    // Makes the device stop answering; the check's error code then appears after "Ошибка:" in red,
    // not "Ok" in blue.
    sim.injectFault({.kind = devsim::Fault::Silence, .times = 0});
    control<QPushButton>(p, "btnSetCheckTie")->click();
    finish();
    auto* result = control<QLineEdit>(p, "edSet10");
    EXPECT_EQ(result->text(), QStringLiteral("Ошибка:-14"));
    EXPECT_EQ(result->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(SettingsLinkWindow, AutoReadWithAProjectIsBusyBeforeTheWindowShows)
{
    // AutoNew=1 gives a project at start, so AutoRead's initialisation is already running when
    // start() returns.
    h->writeFile(QStringLiteral("vesk.ini"), "[Program]\r\nAutoRead=1\r\nAutoNew=1\r\n");
    ui::SettingsPage& p = start();
    EXPECT_TRUE(h->workstation().exchangeActive());
    EXPECT_EQ(exchangeControlsEnabled(), AllDisabled);
    finish();
    EXPECT_EQ(control<QLineEdit>(p, "edSet15")->text(), QStringLiteral("1001"));
    EXPECT_TRUE(h->workstation().deviceInitialized());
}

TEST_F(SettingsLinkWindow, AutoReadWithoutAProjectStartsNothing)
{
    // With AutoNew=0 there is no project, so AutoRead starts no worker and the device receives
    // nothing.
    h->writeFile(QStringLiteral("vesk.ini"), "[Program]\r\nAutoRead=1\r\nAutoNew=0\r\n");
    start();
    EXPECT_FALSE(h->workstation().exchangeActive());
    EXPECT_EQ(h->workstation().workers().liveCount(), 0);
    EXPECT_TRUE(sim.received().empty());
}

TEST_F(SettingsLinkWindow, ClosingDuringAnInitializationAsksAndWaits)
{
    ui::SettingsPage& p = start();
    // Each answer's last byte comes late, so the initialisation is still running at the close.
    sim.injectFault({.kind = devsim::Fault::LateByte, .delay = 100ms, .times = 0});
    control<QPushButton>(p, "btnSetInitialize")->click();
    // Answers the window's prompts in order: Yes to the first, which asks whether to stop the
    // exchange, No to the next; close() then waits for the worker.
    h->prompter.script({Button::Yes, Button::No});
    EXPECT_TRUE(h->window().close());
    EXPECT_EQ(h->prompter.texts().first(), project_texts::kStopExchange);
    EXPECT_EQ(h->workstation().workers().liveCount(), 0);
    EXPECT_FALSE(h->workstation().exchangeActive());
}

}  // namespace
}  // namespace workstation::testing
