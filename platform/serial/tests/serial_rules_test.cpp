/*
 * Table-driven checks of rules that need no device: how an open's errno maps to an outcome, which
 * standard speed a rate becomes, which device path a port number names, and that a link in a
 * PortFolder overrides that table.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/serial/port_path.h"
#include "platform/serial/serial_port.h"
#include "port_folder.h"

namespace platform::serial {
namespace {

TEST(OpenErrorTest, ErrnoDecidesAbsentBusyOrFailed)
{
    struct Case {
        int error;
        OpenOutcome outcome;
    };
    // Errors of a missing device give Absent, those of a held or forbidden one give Busy, and any
    // other gives Failed.
    const Case cases[] = {
        {ENOENT, OpenOutcome::Absent},    {ENOTDIR, OpenOutcome::Absent}, {ENXIO, OpenOutcome::Absent},
        {ENODEV, OpenOutcome::Absent},    {EIO, OpenOutcome::Absent},     {EBUSY, OpenOutcome::Busy},
        {EWOULDBLOCK, OpenOutcome::Busy}, {EACCES, OpenOutcome::Busy},    {EPERM, OpenOutcome::Busy},
        {EMFILE, OpenOutcome::Failed},    {EINVAL, OpenOutcome::Failed}};
    for (const Case& c : cases)
        EXPECT_EQ(classifyOpenError(c.error), c.outcome) << "errno " << c.error;
}

TEST(LineSpeedTest, AcceptedRatesMapToTheNearestStandardSpeed)
{
    // Rates between standard speeds, such as 399 or 9699, give the standard speed below them.
    const std::pair<uint32_t, uint32_t> cases[] = {{300, 300},   {399, 300},   {650, 600},     {1299, 1200},
                                                   {9650, 9600}, {9699, 9600}, {19200, 19200}, {19299, 19200}};
    for (auto [baud, speed] : cases)
        EXPECT_EQ(nearestStandardSpeed(baud), speed) << baud;
}

TEST(PortPathTest, FixedTableCoversThreeFamilies)
{
    // Numbers count from 1 across three blocks of 32: 33 is the first of the second block, so it
    // gives /dev/ttyUSB0; 0 and anything past 96 give "".
    const std::pair<uint32_t, const char*> cases[] = {{1, "/dev/ttyS0"},
                                                      {32, "/dev/ttyS31"},
                                                      {33, "/dev/ttyUSB0"},
                                                      {64, "/dev/ttyUSB31"},
                                                      {65, "/dev/ttyACM0"},
                                                      {96, "/dev/ttyACM31"},
                                                      {97, ""},
                                                      {0, ""}};
    for (auto [number, path] : cases)
        EXPECT_EQ(tablePortPath(number), path) << number;
}

TEST(PortPathTest, FolderLinkWinsOverTableAndDanglingLinkStillCounts)
{
    // A COMn link in the folder answers for port n even when its target does not exist and even
    // beyond the table (200); a number with neither, such as 201, gives "".
    testing::PortFolder folder;
    folder.link("COM1", "/nonexistent/device");
    folder.link("COM200", "/dev/null");
    EXPECT_EQ(portPath(1), folder.path() + "/COM1");
    EXPECT_EQ(portPath(200), folder.path() + "/COM200");
    EXPECT_EQ(portPath(2), "/dev/ttyS1");
    EXPECT_EQ(portPath(201), "");
}

}  // namespace
}  // namespace platform::serial
