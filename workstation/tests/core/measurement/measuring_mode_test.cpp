/*
 * Checks measuringModeOf row by row against the mode, code and coefficients each channel sensor
 * must give, or no mode at all. For a channel's own sensor the mode equals the sensor's first
 * field and the code comes from its second: for mode 3, an index of 0 gives 18 and 11 gives 29. A
 * hosted thermometer passes its code and coefficients through unchanged, and its kind picks mode
 * 7, 9 or 10.
 */
#include <gtest/gtest.h>

#include "core/measurement/measuring_mode.h"

namespace workstation {
namespace {

struct ModeCase {
    const char* name;
    ChannelSensor sensor;
    std::optional<MeasuringMode> expected;
};

// Lets gtest name a failing row by its case name rather than dumping its bytes.
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class MeasuringModeRows : public ::testing::TestWithParam<ModeCase> {};

TEST_P(MeasuringModeRows, GivesModeCodeAndCoefficients)
{
    const ModeCase& c = GetParam();
    const std::optional<MeasuringMode> got = measuringModeOf(c.sensor);
    // Fatal, so when got has a value expected has one too, and the dereferences below are valid.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
        EXPECT_EQ(got->mode, c.expected->mode);
        EXPECT_EQ(got->code, c.expected->code);
        EXPECT_EQ(got->coefficients, c.expected->coefficients);
    }
}

// An index of -1 still gives mode 3 with code 0. Only the last row, with neither a sensor nor a
// hosted thermometer, expects no mode.
INSTANTIATE_TEST_SUITE_P(
    Rows, MeasuringModeRows,
    ::testing::Values(
        ModeCase{"rtd_three_wire_pt100", {1, 14, {}}, MeasuringMode{1, 15, {}}},
        ModeCase{"rtd_four_wire_first", {2, 0, {}}, MeasuringMode{2, 1, {}}},
        ModeCase{"thermocouple_k", {3, 0, {}}, MeasuringMode{3, 18, {}}},
        ModeCase{"thermocouple_without_junction_last", {4, 11, {}}, MeasuringMode{4, 29, {}}},
        ModeCase{"current_four_to_twenty", {5, 1, {}}, MeasuringMode{5, 31, {}}},
        ModeCase{"voltage", {6, 0, {}}, MeasuringMode{6, 33, {}}},
        ModeCase{"characteristic_not_found_is_refused_later", {3, -1, {}}, MeasuringMode{3, 0, {}}},
        ModeCase{"hosted_resistance", {0, -1, HostedThermometer{0, 35, {1, 2, 3}}}, MeasuringMode{7, 35, {1, 2, 3}}},
        ModeCase{"hosted_thermocouple", {0, -1, HostedThermometer{1, 50, {4, 5}}}, MeasuringMode{9, 50, {4, 5}}},
        ModeCase{"hosted_current_output",
                 {0, -1, HostedThermometer{2, 51, {4, 20, 0, 100}}},
                 MeasuringMode{10, 51, {4, 20, 0, 100}}},
        ModeCase{"no_sensor", {0, -1, {}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace workstation
