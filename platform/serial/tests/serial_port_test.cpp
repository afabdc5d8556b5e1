/*
 * Exercises SerialPort against a pseudo-terminal whose slave stands in for the port: each fixture
 * test opens the port in SetUp, then plays the device through PseudoTerminal to check open
 * outcomes, line settings, untranslated bytes both ways, timeouts, discarded input, hang-up and
 * calls on a closed port. A last test, outside the fixture, opens an ordinary file to see a
 * non-terminal refused.
 */
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/serial/serial_port.h"
#include "pseudo_terminal.h"

namespace platform::serial {
namespace {

using testing::PseudoTerminal;

std::span<const uint8_t> bytesOf(std::string_view text)
{
    // A view over the text's own bytes, not a copy, so the text must outlive the span.
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Waits until `count` bytes sit in the input queue of the terminal `fd`; false after five seconds.
bool waitForQueuedInput(int fd, int count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int queued = 0;
    // The loop also ends when ioctl fails, and the result then rests on the last count read.
    while (::ioctl(fd, FIONREAD, &queued) == 0 && queued < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return queued >= count;
}

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(port.open(line.slavePath()), OpenOutcome::Opened); }

    // Declared before `port`, so it is built first and destroyed after it, and the line is still
    // there while the port closes.
    PseudoTerminal line;
    SerialPort port;
};

TEST_F(SerialPortTest, SecondOpenInTheSameProcessIsBusyAndAnAbsentPathIsAbsent)
{
    SerialPort other;
    EXPECT_EQ(other.open(line.slavePath()), OpenOutcome::Busy);
    // While `port` holds the line, probe reports Busy too; after close it reports Opened and a
    // second SerialPort can open it.
    EXPECT_EQ(SerialPort::probe(line.slavePath()), OpenOutcome::Busy);
    EXPECT_EQ(other.open("/nonexistent/port"), OpenOutcome::Absent);
    EXPECT_FALSE(other.isOpen());
    EXPECT_EQ(other.descriptor(), -1);
    port.close();
    EXPECT_EQ(SerialPort::probe(line.slavePath()), OpenOutcome::Opened);
    EXPECT_EQ(other.open(line.slavePath()), OpenOutcome::Opened);
}

TEST_F(SerialPortTest, LineSettingsAreRaw8N1AtTheNearestSpeed)
{
    // 9650 is no standard rate, so the settings must come out at B9600.
    ASSERT_EQ(port.applyLineSettings(9650), SettingsOutcome::Applied);
    termios settings{};
    ASSERT_EQ(::tcgetattr(port.descriptor(), &settings), 0);
    EXPECT_EQ(::cfgetospeed(&settings), B9600);
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_NE(settings.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    EXPECT_EQ(settings.c_oflag & OPOST, 0u);
    EXPECT_TRUE(port.clearBreak());
}

TEST_F(SerialPortTest, BytesTravelBothWaysUntranslated)
{
    ASSERT_EQ(port.applyLineSettings(9600), SettingsOutcome::Applied);
    // The length is given so the trailing NUL is kept; 0xff, CR LF and NUL must all arrive
    // unchanged.
    const std::string request("\xff:1;0;\r\n\x00", 9);
    EXPECT_EQ(port.write(bytesOf(request)), WriteOutcome::Written);
    EXPECT_EQ(line.receive(request.size()), request);

    // With ICRNL cleared the CR must arrive as 13, not as a line feed.
    line.send(std::string("\r\x00\x7f", 3));
    std::vector<uint8_t> got(3);
    for (uint8_t& byte : got)
        ASSERT_EQ(port.readByte(byte, 1000), ReadOutcome::Received);
    EXPECT_EQ(got, (std::vector<uint8_t>{13, 0, 127}));
}

TEST_F(SerialPortTest, SilenceTimesOutAndDiscardedInputIsGone)
{
    ASSERT_EQ(port.applyLineSettings(9600), SettingsOutcome::Applied);
    uint8_t byte = 0;
    EXPECT_EQ(port.readByte(byte, 30), ReadOutcome::TimedOut);
    line.send("stale");
    // Waits until the five bytes have reached the port's queue; discarding earlier could miss them
    // and let the next read find them.
    ASSERT_TRUE(waitForQueuedInput(port.descriptor(), 5));
    EXPECT_TRUE(port.discardInput());
    EXPECT_EQ(port.readByte(byte, 30), ReadOutcome::TimedOut);
    // An empty write is expected as Incomplete, not Written.
    EXPECT_EQ(port.write({}), WriteOutcome::Incomplete);
}

TEST_F(SerialPortTest, HangUpIsAReadFailure)
{
    // Closing the master side must make a pending read report Failed rather than TimedOut.
    line.hangUp();
    uint8_t byte = 0;
    EXPECT_EQ(port.readByte(byte, 1000), ReadOutcome::Failed);
}

TEST_F(SerialPortTest, ClosedPortTouchesNoDescriptor)
{
    EXPECT_TRUE(port.close());
    EXPECT_EQ(port.descriptor(), -1);
    uint8_t byte = 0;
    EXPECT_FALSE(port.close());
    EXPECT_EQ(port.write(bytesOf("x")), WriteOutcome::Failed);
    EXPECT_EQ(port.readByte(byte, 0), ReadOutcome::Failed);
    EXPECT_FALSE(port.clearBreak());
    // On a closed port the settings step reports ReadFailed, as the first thing it does is read
    // the current settings.
    EXPECT_EQ(port.applyLineSettings(9600), SettingsOutcome::ReadFailed);
}

TEST_F(SerialPortTest, FailedCloseStillLeavesThePortClosed)
{
    ::close(port.descriptor());
    EXPECT_FALSE(port.close());
    EXPECT_FALSE(port.isOpen());
}

TEST(SerialPortOpenTest, NonTerminalIsAnOtherFailure)
{
    std::string file = std::filesystem::temp_directory_path() / "portix-not-a-tty";
    std::FILE* created = std::fopen(file.c_str(), "w");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    SerialPort port;
    EXPECT_EQ(port.open(file), OpenOutcome::Failed);
    EXPECT_FALSE(port.isOpen());
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace platform::serial
