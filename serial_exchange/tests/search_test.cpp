/*
 * Tests the two searches. searchAvailableComPorts lists the ports it can find, skipping dangling
 * links, and posts progress to the message bus; searchAvailableDevices polls an address range
 * through an open PortixPort and returns "(address,answer)" entries. ProgressWindow registers a
 * receiver on the bus for a test's duration and drains what was posted to it; the device fixture
 * links COM5 to a pseudo-terminal and uses a 50 ms time-out so silent addresses end quickly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_search.h"
#include "parcel_device.h"
#include "platform/messages/message_bus.h"
#include "port_folder.h"
#include "port_search.h"
#include "portix.h"
#include "portix_port.h"
#include "pseudo_terminal.h"

namespace portix {
namespace {

using platform::messages::Message;
using platform::messages::MessageBus;
using platform::serial::testing::PortFolder;
using platform::serial::testing::PseudoTerminal;
using testing::answerLine;
using testing::ParcelDevice;
using testing::requestAddress;

// A progress receiver on the message bus for the length of a test.
class ProgressWindow {
public:
    explicit ProgressWindow(uintptr_t id) : id_(id) { MessageBus::instance().addReceiver(id_); }
    ~ProgressWindow() { MessageBus::instance().removeReceiver(id_); }
    std::vector<Message> messages() { return MessageBus::instance().drain(id_); }

private:
    uintptr_t id_;
};

// Reads "COM3;COM200;" as {3, 200}; each entry must start with "COM", and a tail without a closing
// ';' is ignored.
std::vector<uint32_t> listedNumbers(const std::string& list)
{
    std::vector<uint32_t> numbers;
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find(';', at);
        EXPECT_EQ(list.compare(at, 3, "COM"), 0) << list;
        if (end == std::string::npos) break;
        numbers.push_back(static_cast<uint32_t>(std::stoul(list.substr(at + 3, end - at - 3))));
        at = end + 1;
    }
    return numbers;
}

TEST(PortSearchTest, ListsLiveAndBusyPortsOfTheFolderButNotDanglingLinks)
{
    PseudoTerminal live, busy, own;
    PortFolder folder;
    folder.link("COM200", live.slavePath());
    folder.link("COM201", "/nonexistent/tty");
    folder.link("COM202", busy.slavePath());
    folder.link("COM203", own.slavePath());
    PortixPort holder, searcher;
    ASSERT_EQ(holder.open("COM202"), ecOk);
    ASSERT_EQ(searcher.open("COM203"), ecOk);

    std::string list = "stale";
    // The searcher's own port and one held by another object both count as available; only the
    // link into nowhere is left out.
    ASSERT_EQ(searchAvailableComPorts(searcher, false, 0, list), ecOk);

    // Ports of the fixed table depend on the machine; the folder's numbers lie above it.
    std::vector<uint32_t> numbers = listedNumbers(list);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    std::vector<uint32_t> fromFolder;
    std::copy_if(numbers.begin(), numbers.end(), std::back_inserter(fromFolder), [](uint32_t n) { return n > 96; });
    EXPECT_EQ(fromFolder, (std::vector<uint32_t>{200, 202, 203}));
    EXPECT_TRUE(list.ends_with("COM200;COM202;COM203;"));
    EXPECT_TRUE(searcher.isOpen());
}

TEST(PortSearchTest, ProgressGoesToEveryReceiverAfterEach64Ports)
{
    PortFolder folder;
    ProgressWindow window(0x5150);
    PortixPort port;
    std::string list;
    ASSERT_EQ(searchAvailableComPorts(port, true, 0, list), ecOk);
    std::vector<Message> messages = window.messages();
    // Four messages at 64, 128, 192 and 256 mean 256 port numbers are scanned, with a message
    // after every 64.
    ASSERT_EQ(messages.size(), 4u);
    for (size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].id, port.portSearchMessage());
        EXPECT_EQ(messages[i].wParam, 64 * (i + 1));
        EXPECT_EQ(messages[i].lParam, static_cast<intptr_t>(64 * (i + 1)));
    }
    EXPECT_NE(port.portSearchMessage(), port.deviceSearchMessage());
}

// A port object opened on a pseudo-terminal, with a short answer time-out for silent addresses.
class DeviceSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.link("COM5", line.slavePath());
        ASSERT_EQ(port.open("COM5"), ecOk);
        port.setTimeout(50);
    }

    PseudoTerminal line;
    PortFolder folder;
    PortixPort port;
};

TEST_F(DeviceSearchTest, ListsTheAddressesThatAnsweredAndPostsEachResult)
{
    ProgressWindow window(0x5151);
    ParcelDevice device(line, 4, [](const std::string& request) {
        int address = requestAddress(request);
        // Address 2 stays silent and address 4 answers for address 9, so neither may appear in the
        // list.
        if (address == 2) return std::string();             // silent
        if (address == 4) return answerLine("9;foreign;");  // another address
        return answerLine(std::to_string(address) + ";id" + std::to_string(address) + ";");
    });
    std::string list;
    ASSERT_EQ(searchAvailableDevices(port, true, 0x5151, 0, 1, 4, list), ecOk);
    EXPECT_EQ(list, "(1,id1)(3,id3)");
    EXPECT_EQ(device.requests().front(), "\xFF:1;0;50730\r");
    std::vector<std::pair<uintptr_t, intptr_t>> posted;
    for (const Message& message : window.messages()) {
        EXPECT_EQ(message.id, port.deviceSearchMessage());
        posted.emplace_back(message.wParam, message.lParam);
    }
    // Each polled address posts one message, its lParam the address when it answered and 0xFFFF
    // when it was silent or answered for another address.
    EXPECT_EQ(posted, (std::vector<std::pair<uintptr_t, intptr_t>>{{1, 1}, {2, 0xFFFF}, {3, 3}, {4, 0xFFFF}}));
}

TEST_F(DeviceSearchTest, StopFromAnotherThreadEndsBeforeTheNextAddress)
{
    ParcelDevice device(line, 3, [this](const std::string& request) {
        int address = requestAddress(request);
        // The stop is raised while address 3 is being answered, so that answer still counts and
        // the loop ends before address 4.
        if (address == 3) port.stopSearch();
        return answerLine(std::to_string(address) + ";ok;");
    });
    std::string list;
    ASSERT_EQ(searchAvailableDevices(port, false, 0, 0, 1, 10, list), ecOk);
    EXPECT_EQ(list, "(1,ok)(2,ok)(3,ok)");
    EXPECT_EQ(device.requests().size(), 3u);
    // No fourth request reaches the line within 100 ms, yet the search still returns ecOk.
    EXPECT_EQ(line.receive(1, 100), std::nullopt);
    EXPECT_FALSE(port.searchEnabled());
}

TEST_F(DeviceSearchTest, UncataloguedTypeUsesItsOwnTimeoutAndPollsOneAddress)
{
    ParcelDevice device(line, 1, [](const std::string&) { return answerLine("7;ok;"); });
    std::string list;
    // Type 20 sets the port's time-out to 1200 ms; the range 7..7 polls one address.
    ASSERT_EQ(searchAvailableDevices(port, false, 0, 20, 7, 7, list), ecOk);
    EXPECT_EQ(list, "(7,ok)");
    EXPECT_EQ(port.timeout(), 1200);
    ASSERT_EQ(device.requests().size(), 1u);
    EXPECT_EQ(requestAddress(device.requests().front()), 7);
}

TEST_F(DeviceSearchTest, RefusalsPollNothing)
{
    std::string list = "stale";
    // A start above the end and an unknown type are refused before any request is sent, with the
    // list emptied.
    EXPECT_EQ(searchAvailableDevices(port, false, 0, 0, 5, 4, list), ecBadParams);
    EXPECT_EQ(list, "");
    EXPECT_EQ(searchAvailableDevices(port, false, 0, 14, 1, 2, list), ecUnknownDevice);
    EXPECT_EQ(list, "");
    EXPECT_EQ(line.receive(1, 100), std::nullopt);
}

TEST_F(DeviceSearchTest, ClosedPortEndsAtTheFirstWrite)
{
    ASSERT_EQ(port.close(), ecOk);
    std::string list = "stale";
    // On a closed port the first poll fails, so the search ends there with an empty list.
    EXPECT_EQ(searchAvailableDevices(port, false, 0, 0, 1, 3, list), ecTransmitFailed);
    EXPECT_EQ(list, "");
}

}  // namespace
}  // namespace portix
