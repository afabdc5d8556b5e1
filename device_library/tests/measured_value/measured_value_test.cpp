/*
 * Tests convertMeasured, which turns six readings into a raw signal and a converted value, both
 * returned as Real6. It also takes an optional reference resistance and a voltage scale. The cases
 * cover resistance and voltage modes and inputs that yield kNoValue in both outputs. They also
 * cover temperatures that are refused while the raw signal is kept, modes that return nothing, and
 * reference-thermocouple compensation whose characteristic is chosen by the code.
 */
#include "measured_value/measured_value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/direct_calc.h"
#include "calc/reverse_calc.h"
#include "protocol/real6.h"

namespace vesk::device {
namespace {

// The defaults, a 150 ohm reference and a 300 scale, are what the worked numbers below rely on.
MeasuredInputs inputs(std::array<long double, 6> u, std::optional<long double> reference = 150.0L,
                      long double voltageScale = 300.0L)
{
    return MeasuredInputs{u, reference, voltageScale};
}

long double raw(const MeasuredValue& m)
{
    return decodeReal6(m.raw);
}
long double value(const MeasuredValue& m)
{
    return decodeReal6(m.value);
}

TEST(MeasuredValue, FourWireResistanceOfAPt100AtZero)
{
    // The raw 100 ohm is the reference 150 times u0/u1 = 1e6/1.5e6.
    const auto out = convertMeasured(inputs({1e6L, 1.5e6L, 0, 0, 0, 0}), {.mode = 2, .code = 15});
    ASSERT_TRUE(out);
    EXPECT_EQ(100.0L, raw(*out));
    // About 0 degrees: the characteristic's own approximation decides the last milli-degrees.
    EXPECT_NEAR(0.0, static_cast<double>(value(*out)), 0.01);
}

TEST(MeasuredValue, VoltageIsBothOutputsWhateverTheCode)
{
    for (uint8_t code : {0, 15, 40}) {
        // 300 * 0.5 / 1.0 = 150. In this mode the code changes neither output.
        const auto out = convertMeasured(inputs({0.5L, 1.0L, 0, 0, 0, 0}), {.mode = 6, .code = code});
        ASSERT_TRUE(out);
        EXPECT_EQ(150.0L, raw(*out));
        EXPECT_EQ(150.0L, value(*out));
    }
}

struct NoValueCase {
    const char* name;
    MeasuredInputs in;
    ConversionRequest request;
};

// Gives gtest the case name to print when a parameterized case fails.
void PrintTo(const NoValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoValueInBoth : public ::testing::TestWithParam<NoValueCase> {};

TEST_P(NoValueInBoth, WhenNoSignalCanBeHad)
{
    const auto out = convertMeasured(GetParam().in, GetParam().request);
    ASSERT_TRUE(out);
    EXPECT_EQ(kNoValue, raw(*out));
    EXPECT_EQ(kNoValue, value(*out));
}

// The lambda names each instance after its case. In signal_beyond_real6, 150 * 1e6 / 1e-35 is
// about 1.5e43, beyond what Real6 can hold. For that case, and for the others, the result is still
// engaged and holds kNoValue.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoValueInBoth,
    ::testing::Values(
        NoValueCase{"three_wire_zero_divisor", inputs({5, 1, 2, 0, 0, 2}), {.mode = 1, .code = 15}},
        NoValueCase{"current_without_shunt", inputs({5, 1, 0, 0, 0, 0}), {.mode = 5, .code = 31, .lo = 0, .hi = 100}},
        NoValueCase{"reference_resistor_code_above_3",
                    inputs({1e6L, 1.5e6L, 0, 0, 0, 0}, std::nullopt),
                    {.mode = 2, .code = 15}},
        NoValueCase{"junction_mode_with_a_resistance_code", inputs({1, 2, 0, 1, 2, 0}), {.mode = 3, .code = 5}},
        NoValueCase{"junction_mode_zero_divisor", inputs({1, 2, 0, 1, 0, 0}), {.mode = 3, .code = 21}},
        NoValueCase{"reference_thermocouple_code_20", inputs({1, 2, 0, 1, 2, 0}), {.mode = 9, .code = 20}},
        NoValueCase{"signal_beyond_real6", inputs({1e6L, 1e-35L, 0, 0, 0, 0}), {.mode = 2, .code = 15}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MeasuredValue, RefusedTemperatureKeepsTheSignal)
{
    // A type K thermo-emf of 300 mV lies far beyond its characteristic.
    const auto out = convertMeasured(inputs({0, 0, 0, 1, 1, 0}), {.mode = 4, .code = 21});
    ASSERT_TRUE(out);
    EXPECT_EQ(300.0L, raw(*out));
    EXPECT_EQ(kNoValue, value(*out));

    // As in the resistance test, the raw value is 100 ohm, but mode 7 with code 36 gives no
    // temperature.
    const auto reference = convertMeasured(inputs({1e6L, 1.5e6L, 0, 0, 0, 0}), {.mode = 7, .code = 36});
    ASSERT_TRUE(reference);
    EXPECT_EQ(100.0L, raw(*reference));
    EXPECT_EQ(kNoValue, value(*reference));
}

TEST(MeasuredValue, OtherModesWriteNothing)
{
    // These modes give an empty optional. The no-value cases differ: they give an engaged result
    // that holds kNoValue.
    for (uint8_t mode : {0, 11, 12, 13, 255})
        EXPECT_FALSE(convertMeasured(inputs({1, 2, 0, 1, 2, 0}), {.mode = mode, .code = 15})) << int{mode};
}

// 108 ohm on the cold junction's Pt100 is about 20.5 degrees, whose
// thermo-emf of characteristic `k` is added to the measured 3 mV.
long double compensated(uint8_t k)
{
    // Computes the expectation by an independent route. directCalc with code 15 turns 108 ohm into
    // the junction temperature. reverseCalc then turns that temperature into the emf of
    // characteristic k.
    long double tcj = 0, ecj = 0;
    EXPECT_EQ(VESK_OK, calc::directCalc(15, 108.0L, 0, 1, {}, tcj));
    EXPECT_EQ(VESK_OK, calc::reverseCalc(k, tcj, 0, 1, {}, ecj));
    return 3.0L + ecj;
}

TEST(MeasuredValue, ReferenceThermocoupleCompensatesWithItsOwnType)
{
    // Rcj = 150 * 0.72 = 108 ohm; E = 300 * 0.01 = 3 mV before compensation.
    const MeasuredInputs in = inputs({0.72L, 1.0L, 0, 0.01L, 1.0L, 0});
    // Codes 40 and 50 should pick characteristics 21 and 24. A difference over 0.1 between the two
    // results shows that the code, not a fixed type, makes the choice.
    const auto byCode40 = convertMeasured(in, {.mode = 9, .code = 40});
    const auto byCode50 = convertMeasured(in, {.mode = 9, .code = 50});
    ASSERT_TRUE(byCode40 && byCode50);
    EXPECT_NEAR(static_cast<double>(compensated(21)), static_cast<double>(raw(*byCode40)), 1e-9);
    EXPECT_NEAR(static_cast<double>(compensated(24)), static_cast<double>(raw(*byCode50)), 1e-9);
    EXPECT_GT(std::fabs(raw(*byCode40) - raw(*byCode50)), 0.1L);
}

}  // namespace
}  // namespace vesk::device
