/*
 * Tests the rules for port names and baud rates, directly through portNumber and acceptsBaudRate
 * and through the setters of a closed PortixPort.
 */
#include <gtest/gtest.h>

#include "port_rules.h"
#include "portix.h"
#include "portix_port.h"

namespace portix {
namespace {

TEST(PortNameRuleTest, NamesAndTheirPortNumbers)
{
    // The cases pin the grammar: "COM" in capitals, then a decimal, '$' or 'x' hexadecimal, or
    // space-and-sign number from 1 to 256, with nothing after it; "COM01" passes while "COM0001"
    // is refused.
    const std::pair<const char*, std::optional<uint32_t>> cases[] = {{"COM1", 1},
                                                                     {"COM9", 9},
                                                                     {"COM256", 256},
                                                                     {"COM01", 1},
                                                                     {"COM$A", 10},
                                                                     {"COMx1F", 31},
                                                                     {"COM +7", 7},
                                                                     {"COM0", std::nullopt},
                                                                     {"COM257", std::nullopt},
                                                                     {"com1", std::nullopt},
                                                                     {"COM", std::nullopt},
                                                                     {"COMX", std::nullopt},
                                                                     {"COM1 ", std::nullopt},
                                                                     {"COM0001", std::nullopt},
                                                                     {"COM-1", std::nullopt},
                                                                     {"", std::nullopt},
                                                                     {"XCOM1", std::nullopt}};
    for (const auto& [name, number] : cases)
        EXPECT_EQ(portNumber(name), number) << '"' << name << '"';
}

TEST(PortNameRuleTest, RefusedNameLeavesTheStoredNameUnchangedAndAcceptedNameIsStoredAsGiven)
{
    PortixPort port;
    // A new port starts as COM1, a 9600 baud rate and a 1000 ms time-out.
    EXPECT_EQ(port.portName(), "COM1");
    EXPECT_EQ(port.setPortName("COM257"), ecBadParams);
    EXPECT_EQ(port.portName(), "COM1");
    // The accepted name is kept as written, not rewritten as "COM1".
    EXPECT_EQ(port.setPortName("COM01"), ecOk);
    EXPECT_EQ(port.portName(), "COM01");
}

TEST(BaudRuleTest, HundredsDecide)
{
    // Only the hundreds count: 399 / 100 = 3 as for 300, 2499 gives 24 as for 2400, 19299 gives
    // 192 as for 19200, while 19300 gives 193 and 1000 gives 10, neither of which is a listed
    // rate.
    const std::pair<uint16_t, bool> cases[] = {
        {300, true},   {399, true},    {600, true},    {1200, true},  {2499, true},  {4800, true},
        {9600, true},  {9650, true},   {19200, true},  {19299, true}, {200, false},  {299, false},
        {1000, false}, {14400, false}, {38400, false}, {0, false},    {19300, false}};
    for (auto [baud, accepted] : cases)
        EXPECT_EQ(acceptsBaudRate(baud), accepted) << baud;
}

TEST(BaudRuleTest, ClosedPortStoresSettingsAndRefusalChangesNothing)
{
    PortixPort port;
    EXPECT_EQ(port.baudRate(), 9600);
    EXPECT_EQ(port.timeout(), 1000);
    // A refused rate leaves the stored one; on a closed port the accepted rate and time-out are
    // simply stored.
    EXPECT_EQ(port.setBaudRate(1000), ecBadParams);
    EXPECT_EQ(port.baudRate(), 9600);
    EXPECT_EQ(port.setBaudRate(300), ecOk);
    EXPECT_EQ(port.baudRate(), 300);
    EXPECT_EQ(port.setTimeout(250), ecOk);
    EXPECT_EQ(port.timeout(), 250);
}

}  // namespace
}  // namespace portix
