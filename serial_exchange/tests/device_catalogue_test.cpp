/*
 * Checks the device catalogue singleton against known entries: lookups by type and by exact name,
 * channel group texts, the semicolon-ended list of names, and the request and answer kinds for
 * each command. It also checks that autoConfigTimeout copies a type's timeout into a port. The
 * expected values are literal catalogue contents, so changing the catalogue means changing these
 * tables.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "device_catalogue.h"
#include "parcel_exchange.h"
#include "portix.h"
#include "portix_port.h"

namespace portix {
namespace {

const DeviceCatalogue& catalogue()
{
    return DeviceCatalogue::instance();
}

TEST(DeviceCatalogueTest, LookUpByType)
{
    struct Case {
        uint16_t type;
        const char* name;
        uint16_t timeout, groups, extra;
    };
    // Type 0 is a real entry named "Unknown device", not a missing one; the missing types are
    // checked separately below.
    const Case cases[] = {{0, "Unknown device", 1200, 0, 0}, {1, "QM 410", 400, 8, 8},   {6, "QM 430", 400, 8, 0},
                          {9, "VT 800(5)", 150, 1, 3},       {11, "RZ 10D", 400, 6, 24}, {13, "PLX-4", 1200, 3, 0},
                          {15, "CAL-700", 2000, 3, 0}};
    for (const Case& c : cases) {
        const DeviceInfo* device = catalogue().byType(c.type);
        ASSERT_NE(device, nullptr) << c.type;
        EXPECT_EQ(device->name, c.name);
        EXPECT_EQ(device->timeout, c.timeout);
        EXPECT_EQ(device->groupCount, c.groups);
        EXPECT_EQ(device->extraChannelCount, c.extra);
    }
    // Gaps in the type range and values past its end return null rather than falling back to type
    // 0.
    for (uint16_t missing : {14, 16, 255, 65535})
        EXPECT_EQ(catalogue().byType(missing), nullptr) << missing;
}

TEST(DeviceCatalogueTest, LookUpByExactName)
{
    ASSERT_NE(catalogue().byName("QM 410"), nullptr);
    EXPECT_EQ(catalogue().byName("QM 410")->devType, 1);
    EXPECT_EQ(catalogue().byName("CAL-700")->devType, 15);
    // Names must match exactly: case, trailing spaces and inner spaces all matter, and an empty
    // name matches nothing.
    for (const char* name : {"qm 410", "QM 410 ", "QM410", ""})
        EXPECT_EQ(catalogue().byName(name), nullptr) << name;
}

TEST(DeviceCatalogueTest, ChannelGroupTexts)
{
    EXPECT_EQ(catalogue().byType(6)->channelGroups, "[0][1][2][3][4][5][6][7][8]");
    const std::string& manyGroups = catalogue().byType(10)->channelGroups;
    EXPECT_TRUE(manyGroups.starts_with("[0][1][2]"));
    EXPECT_TRUE(manyGroups.ends_with("[126][127]"));
    // This agrees with one bracket per group from 0 to 127: 10×3 + 90×4 + 28×5 = 30 + 360 + 140 =
    // 530 characters.
    EXPECT_EQ(manyGroups.size(), 530u);
}

TEST(DeviceCatalogueTest, AllNamesInOrderEachEndedBySemicolon)
{
    std::string names = catalogue().allNames();
    EXPECT_TRUE(names.starts_with("Unknown device;QM 410;"));
    EXPECT_TRUE(names.ends_with("PLX-4;CAL-700;"));
    // One semicolon ends each name, which gives 15 names, the same count the names export test
    // expects as lines.
    EXPECT_EQ(std::count(names.begin(), names.end(), ';'), 15);
}

TEST(DeviceCatalogueTest, CommandTables)
{
    struct Case {
        uint16_t type;
        uint8_t command;
        bool accepted;
        uint8_t request, answer;
    };
    // The request and answer kinds are compared only for accepted commands; a refused command such
    // as type 7 command 12 is only checked for refusal.
    const Case cases[] = {{0, 0, true, 0, 1},    {0, 1, true, 1, 1},  {0, 200, true, 2, 2}, {1, 1, true, 1, 1},
                          {1, 2, false, 0, 0},   {7, 10, true, 1, 1}, {7, 11, true, 1, 0},  {7, 12, false, 0, 0},
                          {8, 6, true, 1, 1},    {9, 6, true, 0, 1},  {9, 255, true, 0, 0}, {9, 10, false, 0, 0},
                          {13, 254, true, 0, 1}, {13, 8, true, 1, 1}, {13, 11, false, 0, 0}};
    for (const Case& c : cases) {
        const DeviceInfo* device = catalogue().byType(c.type);
        EXPECT_EQ(device->accepts(c.command), c.accepted) << c.type << "/" << int(c.command);
        if (!c.accepted) continue;
        EXPECT_EQ(device->commandKinds[c.command].request, c.request) << c.type << "/" << int(c.command);
        EXPECT_EQ(device->commandKinds[c.command].answer, c.answer) << c.type << "/" << int(c.command);
    }
}

TEST(AutoConfigTimeoutTest, TypeSetsItsTimeoutAndTypeZeroKeepsIt)
{
    PortixPort port;
    port.setTimeout(777);
    // Type 0 leaves the port's timeout alone. An unknown type returns ecUnknownDevice and also
    // keeps the previous value, 150 here.
    EXPECT_EQ(autoConfigTimeout(port, 0), ecOk);
    EXPECT_EQ(port.timeout(), 777);
    EXPECT_EQ(autoConfigTimeout(port, 9), ecOk);
    EXPECT_EQ(port.timeout(), 150);
    EXPECT_EQ(autoConfigTimeout(port, 14), ecUnknownDevice);
    EXPECT_EQ(port.timeout(), 150);
}

}  // namespace
}  // namespace portix
