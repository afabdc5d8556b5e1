// The link commands and the port list over the built libraries, against the simulated device on a
// pseudo-terminal.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>

#include "core/program/workstation.h"
#include "core/settings/device_link.h"
#include "core/testing/recording_project_window.h"
#include "core/testing/windowless_services.h"
#include "core_app.h"
#include "devsim/simulated_device.h"
#include "temp_file.h"

namespace workstation {
namespace {

using namespace std::chrono_literals;

// The failure code an initialization reports when the simulated device gives no answer, as the
// silent-device test expects.
constexpr int kTimedOut = -14;

// A port that only a port folder could name, and none does.
int32_t searchFindingAbsentPort(TPortixHandle, uint8_t, uintptr_t, char** list)
{
    // Writes a semicolon-terminated list into the buffer the caller passes and reports success, so
    // the port list holds COM200 alone.
    qstrcpy(*list, "COM200;");
    return 0;
}

int32_t failingSearch(TPortixHandle, uint8_t, uintptr_t, char**)
{
    // A nonzero result without touching the list, so fillPortLists reports failure.
    return -1;
}

class DeviceLinkPty : public ::testing::Test {
protected:
    DeviceLinkPty()
    {
        // The steps depend on one another: the port folder is exported before the lists are
        // filled, the device is opened only after the libraries loaded, and the project is saved
        // empty so every test starts Saved.
        testing::coreApp();
        commands.setWindow(&window);
        // Points the port search at the simulator's folder, so the COM1 it serves is among the
        // ports found.
        setenv("PORTIX_PORT_DIR", sim.portDir().c_str(), 1);
        // Throwing here stops the test with the library load error rather than failing later on a
        // missing binding.
        if (!libraries.ok()) throw std::runtime_error(libraries.error.toStdString());
        workstation.openDevice(libraries.binding->vesk());
        // Re-applies the window state whenever an exchange ends; the check test looks at
        // window.last for this.
        workstation.workers().setExchangeEndedHandler([this] { commands.updateState(); });
        EXPECT_TRUE(workstation.settings().fillPortLists(portix()));
        QObject::connect(&workstation, &Workstation::projectModified, [this] { commands.updateState(); });
        // An empty project, saved.
        EXPECT_TRUE(testing::writeFixture(projectPath(), "[Common]\r\n"));
        EXPECT_TRUE(commands.loadProject(projectPath()));
        // Drops the messages of loading, so each test sees only its own.
        window.messages.clear();
    }
    // Waits for any worker still running before the members it may use are destroyed.
    ~DeviceLinkPty() override { workstation.workers().waitForAll(); }

    const PortixFunctions& portix() const { return libraries.binding->portix(); }
    QString projectPath() const { return dir.filePath(QStringLiteral("p.prj")); }
    void finish() { workstation.workers().waitForAll(); }

    // Members are built in declaration order: sim and dir come before workstation, which takes
    // dir.path(), and commands and link are references into workstation, so they come after it.
    devsim::SimulatedDevice sim{devsim::DeviceOptions{.portName = "COM1"}};
    QTemporaryDir dir;
    // Loaded while the members are built; the constructor body checks the result before anything
    // uses the binding.
    LibraryBinding::LoadResult libraries = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    testing::WindowlessServices services;
    Workstation workstation{dir.path() + QLatin1Char('/'), services.services()};
    QStringList log;
    testing::RecordingProjectWindow window{log};
    ProjectCommands& commands = workstation.commands();
    DeviceLink& link = workstation.deviceLink();
};

TEST_F(DeviceLinkPty, ThePortListHoldsThePortFolderLinksAndSelectsTheFirst)
{
    // A second simulated device sharing the first one's port folder, so the new scan finds both
    // ports.
    devsim::SimulatedDevice second{devsim::DeviceOptions{.portName = "COM3", .portDir = sim.portDir()}};
    ASSERT_TRUE(workstation.settings().fillPortLists(portix()));
    const QStringList ports = workstation.settings().ports();
    EXPECT_TRUE(ports.contains(QStringLiteral("COM1")));
    EXPECT_TRUE(ports.contains(QStringLiteral("COM3")));
    EXPECT_EQ(workstation.settings().portIndex(), 0);
    EXPECT_EQ(workstation.settings().linkSettings().port, ports.first());

    // A copy of the real function table with only the port search replaced.
    PortixFunctions failing = portix();
    failing.EX_SearchAvailableCOMPorts = failingSearch;
    EXPECT_FALSE(workstation.settings().fillPortLists(failing));
    // A failed search leaves the earlier list in place.
    EXPECT_EQ(workstation.settings().ports(), ports);
}

TEST_F(DeviceLinkPty, CheckShowsOkAndLeavesTheFlag)
{
    // Set beforehand so the test can show that a successful check leaves the flag as it was.
    workstation.deviceInitialized().store(true);
    ASSERT_TRUE(link.startCheck());
    EXPECT_TRUE(workstation.exchangeActive());
    finish();
    EXPECT_EQ(workstation.settings().checkResult(), LinkResult::success());
    EXPECT_TRUE(workstation.deviceInitialized());
    EXPECT_FALSE(workstation.exchangeActive());
    EXPECT_TRUE(window.last.newOpen);  // the state was applied again at the end
    // A check does not mark the project modified, unlike an initialization.
    EXPECT_EQ(workstation.projectState(), ProjectState::Saved);
}

TEST_F(DeviceLinkPty, CheckOfAMissingPortShowsItsCodeAndLeavesTheFlag)
{
    PortixFunctions absent = portix();
    absent.EX_SearchAvailableCOMPorts = searchFindingAbsentPort;
    // The list now holds only COM200, which no port folder names, so the selected port does not
    // exist.
    ASSERT_TRUE(workstation.settings().fillPortLists(absent));
    workstation.deviceInitialized().store(true);
    ASSERT_TRUE(link.startCheck());
    finish();
    const LinkResult result = workstation.settings().checkResult();
    EXPECT_FALSE(result.ok);
    // Only the error prefix and the minus sign of a negative code are pinned, not the code itself.
    EXPECT_TRUE(result.text.startsWith(QStringLiteral("Ошибка:-"))) << result.text.toStdString();
    // Even a failed check keeps the initialized flag.
    EXPECT_TRUE(workstation.deviceInitialized());
}

TEST_F(DeviceLinkPty, InitializationShowsTheFactoryNumberAndMarksTheProject)
{
    ASSERT_TRUE(link.startInitialization());
    EXPECT_EQ(window.message, link_texts::kInitializing);
    finish();
    EXPECT_EQ(workstation.settings().initResult(), LinkResult::success());
    // The simulated device answers with 1001, and the same value is copied into the system number.
    EXPECT_EQ(workstation.settings().factoryNumber(), QStringLiteral("1001"));
    EXPECT_EQ(workstation.settings().systemNumber(), QStringLiteral("1001"));
    EXPECT_EQ(window.message, link_texts::kInitialized);
    EXPECT_TRUE(workstation.deviceInitialized());
    EXPECT_EQ(workstation.projectState(), ProjectState::Modified);
}

TEST_F(DeviceLinkPty, ASilentDeviceAfterAGoodReadClearsTheFlagAndTheFactoryNumber)
{
    ASSERT_TRUE(link.startInitialization());
    finish();
    // After one good read the device is made silent, so the second initialization gets no answer.
    sim.injectFault({.kind = devsim::Fault::Silence, .times = 0});
    ASSERT_TRUE(link.startInitialization());
    finish();
    EXPECT_EQ(workstation.settings().initResult(), LinkResult::failure(kTimedOut));
    EXPECT_FALSE(workstation.deviceInitialized());
    // The factory number is cleared, while the system number keeps the 1001 of the first read.
    EXPECT_EQ(workstation.settings().factoryNumber(), QString());
    EXPECT_EQ(workstation.settings().systemNumber(), QStringLiteral("1001"));
    // The message is the failure text with the code appended as a decimal number, here -14.
    EXPECT_EQ(window.message, link_texts::kInitFailedText + QString::number(kTimedOut));
}

TEST_F(DeviceLinkPty, TheRequestsCarryTheAddressOfTheStart)
{
    sim.setNumber(7);
    workstation.settings().editAddress(7);
    ASSERT_TRUE(link.startInitialization());
    workstation.settings().editAddress(9);  // too late for the running exchange
    finish();
    EXPECT_TRUE(workstation.settings().initResult().ok);
    const auto requests = sim.received();
    ASSERT_FALSE(requests.empty());
    for (const devsim::ReceivedRequest& request : requests) {
        // Byte 1 of every received frame carries the address, and each must be 7, the value at
        // start rather than the later 9.
        EXPECT_EQ(request.frame[1], 7);
    }
}

TEST_F(DeviceLinkPty, ASecondStartDuringAnExchangeIsRefusedAndChangesNothing)
{
    ASSERT_TRUE(link.startInitialization());
    // Both starts are refused while the first runs, and neither adds a message.
    EXPECT_FALSE(link.startInitialization());
    EXPECT_FALSE(link.startCheck());
    EXPECT_EQ(window.messages, QStringList({link_texts::kInitializing}));
    finish();
    // The refused check left checkResult at its default value.
    EXPECT_EQ(workstation.settings().checkResult(), LinkResult());
    EXPECT_EQ(window.messages, QStringList({link_texts::kInitializing, link_texts::kInitialized}));
}

}  // namespace
}  // namespace workstation
