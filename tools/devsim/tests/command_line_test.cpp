/*
 * Tests the program's argument parsing: where the port folder comes from, the options for port,
 * baud rate, number, pacing, channel and time scale, and refusal of bad arguments. It also tests
 * the text form of each sensor scenario and the demo channel set. A refusal shows as settings left
 * empty, and the error text is printed when a test fails.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <map>

namespace devsim {
namespace {

TEST(CommandLine, PortFolderComesFromDirThenEnvironmentThenDefault)
{
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> environment;
        std::string folder;
    };
    // An empty environment value counts as unset, so the default folder applies.
    const Case cases[] = {
        {{"--dir", "/tmp/a"}, "/tmp/b", "/tmp/a"},
        {{}, "/tmp/b", "/tmp/b"},
        {{}, std::nullopt, kDefaultPortDir},
        {{}, "", kDefaultPortDir},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = parseCommandLine(c.args, c.environment);
        ASSERT_TRUE(parsed.settings) << parsed.error;
        EXPECT_EQ(parsed.settings->device.portDir, c.folder);
    }
}

TEST(CommandLine, TakesPortBaudNumberAndChannels)
{
    const ParsedCommandLine parsed =
        parseCommandLine({"--port", "COM4", "--baud", "19200", "--number", "7", "--no-pacing", "--channel",
                          "16=voltage:12.5", "--time-scale", "60"},
                         std::nullopt);
    ASSERT_TRUE(parsed.settings) << parsed.error;
    const ProgramSettings& s = *parsed.settings;
    EXPECT_EQ(s.device.portName, "COM4");
    EXPECT_EQ(s.device.baud, 19200u);
    EXPECT_EQ(s.device.number, 7);
    EXPECT_FALSE(s.device.paced);
    EXPECT_EQ(s.timeScale, 60.0);
    ASSERT_EQ(s.channels.size(), 1u);
    // Channels are numbered from 1 on the command line, so `16=` lands on channel 15.
    EXPECT_EQ(s.channels[0].first, 15);
    EXPECT_EQ(std::get<VoltageSource>(s.channels[0].second).milliVolt, 12.5);
}

TEST(CommandLine, RefusesBadArguments)
{
    // Refused: a baud rate that is not a number, a number above 255, channel 0, an rtd without
    // values, a time scale of 0, --port without a value, and an unknown option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--baud", "fast"},
                                                 {"--number", "256"},
                                                 {"--channel", "0=none"},
                                                 {"--channel", "3=rtd"},
                                                 {"--time-scale", "0"},
                                                 {"--port"},
                                                 {"--frobnicate", "1"}})
        EXPECT_FALSE(parseCommandLine(args, std::nullopt).settings) << args[0];
}

TEST(CommandLine, ReadsEachScenario)
{
    // Fields in order: 25 °C, 50 Ω at 0 °C, three-wire, and 1.5 Ω per lead.
    const auto rtd = parseScenario("rtd:25:50:3w:1.5");
    ASSERT_TRUE(rtd);
    const auto& r = std::get<ResistanceThermometer>(*rtd);
    EXPECT_EQ(r.wiring, Wiring::ThreeWire);
    EXPECT_EQ(r.leadOhm, 1.5);
    EXPECT_NEAR(r.resistance(0.0), 50.0, 1e-12);

    const auto tc = parseScenario("tc:300:23");
    ASSERT_TRUE(tc);
    EXPECT_EQ(std::get<Thermocouple>(*tc).coldJunctionC, 23.0);
    // A thermocouple gets the type K curve, which gives 4.096 mV at 100 °C.
    EXPECT_NEAR(std::get<Thermocouple>(*tc).emf(100.0), 4.096, 1e-3);

    const auto current = parseScenario("current:4:12.5");
    ASSERT_TRUE(current);
    EXPECT_EQ(std::get<CurrentOutput>(*current).cableOhm, 12.5);
    EXPECT_TRUE(std::holds_alternative<Unconnected>(*parseScenario("none")));

    const auto standard = parseScenario("resistor:100.02");
    ASSERT_TRUE(standard);
    const auto& fixed = std::get<ResistanceThermometer>(*standard);
    EXPECT_EQ(fixed.wiring, Wiring::FourWire);
    // A fixed resistor reads four-wire and shows the same resistance at any temperature.
    for (double celsius : {-50.0, 20.0, 300.0})
        EXPECT_EQ(fixed.resistance(celsius), 100.02);

    // Each one is refused: a missing or non-numeric field, two-wire wiring, too few or too many
    // fields, an unknown kind, an empty text, or a resistor of zero or less.
    for (const char* bad : {"rtd:x", "rtd:20:100:2w", "tc", "current:4", "voltage:1:2", "laser:5", "", "resistor",
                            "resistor:0", "resistor:-5", "resistor:x"})
        EXPECT_FALSE(parseScenario(bad)) << bad;
}

TEST(CommandLine, TheDemoSetCarriesTheCalibrationStandardsOnChannels9And10)
{
    std::map<uint8_t, Scenario> channels;
    for (const auto& [channel, scenario] : demoChannels())
        channels.emplace(channel, scenario);
    // Keys 8 and 9 are channels 9 and 10 in the command line's numbering, which starts at 1.
    ASSERT_TRUE(channels.count(8) && channels.count(9));
    // The standard resistor keeps its 100 Ω at 35 °C.
    EXPECT_EQ(std::get<ResistanceThermometer>(channels.at(8)).resistance(35.0), 100.0);
    EXPECT_EQ(std::get<VoltageSource>(channels.at(9)).milliVolt, 25.0);
}

}  // namespace
}  // namespace devsim
