#include <gtest/gtest.h>

#include <vector>

#include "core/measurement/measuring_mode.h"

namespace workstation {
namespace {

constexpr int kNoHost = -1;

struct ModeCase {
    const char* name;
    int sensorType;
    int nshIndex;
    int hostKind;  // kNoHost: the channel hosts no thermometer
    uint8_t hostCode;
    std::vector<long double> hostCoefficients;
    bool measured;
    MeasuringMode expected;
};

void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class MeasuringModeRows : public ::testing::TestWithParam<ModeCase> {};

TEST_P(MeasuringModeRows, GivesModeCodeAndCoefficients)
{
    const ModeCase& c = GetParam();
    ChannelSensor sensor{c.sensorType, c.nshIndex, {}};
    if (c.hostKind != kNoHost) sensor.host = HostedThermometer{c.hostKind, c.hostCode, c.hostCoefficients};
    const std::optional<MeasuringMode> got = measuringModeOf(sensor);
    ASSERT_EQ(got.has_value(), c.measured);
    if (got) {
        EXPECT_EQ(got->mode, c.expected.mode);
        EXPECT_EQ(got->code, c.expected.code);
        EXPECT_EQ(got->coefficients, c.expected.coefficients);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MeasuringModeRows,
    ::testing::Values(ModeCase{"rtd_three_wire_pt100", 1, 14, kNoHost, 0, {}, true, {1, 15, {}}},
                      ModeCase{"rtd_four_wire_first", 2, 0, kNoHost, 0, {}, true, {2, 1, {}}},
                      ModeCase{"thermocouple_k", 3, 0, kNoHost, 0, {}, true, {3, 18, {}}},
                      ModeCase{"thermocouple_without_junction_last", 4, 11, kNoHost, 0, {}, true, {4, 29, {}}},
                      ModeCase{"current_four_to_twenty", 5, 1, kNoHost, 0, {}, true, {5, 31, {}}},
                      ModeCase{"voltage", 6, 0, kNoHost, 0, {}, true, {6, 33, {}}},
                      ModeCase{"characteristic_not_found_is_refused_later", 3, -1, kNoHost, 0, {}, true, {3, 0, {}}},
                      ModeCase{"hosted_resistance", 0, -1, 0, 35, {1, 2, 3}, true, {7, 35, {1, 2, 3}}},
                      ModeCase{"hosted_thermocouple", 0, -1, 1, 50, {4, 5}, true, {9, 50, {4, 5}}},
                      ModeCase{"hosted_current_output", 0, -1, 2, 51, {4, 20, 0, 100}, true, {10, 51, {4, 20, 0, 100}}},
                      ModeCase{"no_sensor", 0, -1, kNoHost, 0, {}, false, {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace workstation
