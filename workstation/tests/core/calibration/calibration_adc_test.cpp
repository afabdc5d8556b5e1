// The dialogs' ADC fields against configurations of the built library.
#include <gtest/gtest.h>

#include <array>

#include "core/calibration/calibration_adc.h"
#include "core/calibration/calibration_kind.h"

namespace workstation {
namespace {

using Steps = std::array<uint8_t, 6>;

// Loads the built libraries from VESK_BIN_DIR and creates one ADC configuration per test, which
// the destructor frees. A failed load throws from the constructor, so no test runs against a
// binding that does not exist.
class CalibrationAdcTest : public ::testing::Test {
protected:
    CalibrationAdcTest()
    {
        if (!libraries.ok()) throw std::runtime_error(libraries.error.toStdString());
        cfg = vesk().VESK_ADCCfg_Create();
    }
    ~CalibrationAdcTest() override { vesk().VESK_ADCCfg_Free(&cfg); }
    const VeskFunctions& vesk() const { return libraries.binding->vesk(); }
    // Reads the six steps of one field through the given library getter and expects it to return
    // 0.
    Steps get(decltype(&::VESK_ADCCfg_GetMeasureChannel) fn) const
    {
        Steps s{};
        EXPECT_EQ(fn(cfg, s.data(), 5), 0);
        return s;
    }
    // Every field setter used below has the signature of SetMeasureChannel, so any of them can be
    // passed here.
    void set(decltype(&::VESK_ADCCfg_SetMeasureChannel) fn, Steps s) const { EXPECT_EQ(fn(cfg, s.data(), 5), 0); }

    LibraryBinding::LoadResult libraries = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    TADCCfgHandle cfg = 0;
};

TEST_F(CalibrationAdcTest, ApplyingKeepsWhatTheDialogDoesNotOwnAndReadingGivesTheFieldsBack)
{
    struct Case {
        const char* name;
        CalibrationKind kind;
        CalibrationAdcFields fields;
        Steps selectors;  // after applying, from a start of 0 6 0 6 5 5
        Steps currents;   // after applying, from a start of 0x03 0x0B 0x03 0x0B 0 0
    };
    // For resistor and cable, applying leaves the selectors as they were and rewrites the current
    // bits of all six steps, keeping the 0x08 bit: resistor turns 0x03 into 0x07, cable turns it
    // into 0x00. For voltage, applying changes only the second selector and none of the currents.
    const std::vector<Case> cases{
        {"resistor 3, 4 mA, channel 16",
         CalibrationKind::Resistor,
         {16, 2, 7, 0},
         {0, 6, 0, 6, 5, 5},
         {0x07, 0x0F, 0x07, 0x0F, 0x07, 0x07}},
        {"cable on reference 1, 0.1 mA",
         CalibrationKind::Cable,
         {7, 0, 0, 0},
         {0, 6, 0, 6, 5, 5},
         {0x00, 0x08, 0x00, 0x08, 0x00, 0x00}},
        {"voltage 1", CalibrationKind::Voltage, {10, 0, 3, 0}, {0, 4, 0, 6, 5, 5}, {0x03, 0x0B, 0x03, 0x0B, 0, 0}},
        {"voltage 2", CalibrationKind::Voltage, {2, 0, 3, 1}, {0, 3, 0, 6, 5, 5}, {0x03, 0x0B, 0x03, 0x0B, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set(vesk().VESK_ADCCfg_SetVoltageChannel, {0, 6, 0, 6, 5, 5});
        set(vesk().VESK_ADCCfg_SetValuePolarityCurrent, {0x03, 0x0B, 0x03, 0x0B, 0, 0});
        set(vesk().VESK_ADCCfg_SetSupportingResistor, {1, 1, 1, 1, 1, 1});
        ASSERT_EQ(applyCalibrationAdc(AdcConfigRef(vesk(), cfg), c.kind, c.fields).code, 0);
        EXPECT_EQ(get(vesk().VESK_ADCCfg_GetVoltageChannel), c.selectors);
        EXPECT_EQ(get(vesk().VESK_ADCCfg_GetValuePolarityCurrent), c.currents);
        const Steps channel = get(vesk().VESK_ADCCfg_GetMeasureChannel);
        // All six steps measure the chosen channel, stored zero-based: channel 16 is written as
        // 15.
        for (uint8_t ch : channel)
            EXPECT_EQ(ch, c.fields.channel - 1);

        CalibrationAdcFields back;
        ASSERT_EQ(readCalibrationAdc(AdcConfigRef(vesk(), cfg), c.kind, back).code, 0);
        EXPECT_EQ(back.channel, c.fields.channel);
        // Only the fields that the kind owns are compared on read-back.
        if (c.kind == CalibrationKind::Voltage) {
            EXPECT_EQ(back.voltage, c.fields.voltage);
        } else {
            EXPECT_EQ(back.resistor, c.fields.resistor);
            EXPECT_EQ(back.current, c.fields.current);
        }
    }
}

TEST_F(CalibrationAdcTest, TheRatiosRefuseAZeroDivisorAndScaleTheReference)
{
    struct Case {
        const char* name;
        CalibrationKind kind;
        StepValues m;
        std::optional<long double> term;
    };
    // With a reference of 100 the terms are 1.5, 0.05 and 1.2 times that reference. When the value
    // in the divisor's place is 0, there is no term.
    const std::vector<Case> cases{
        {"resistor", CalibrationKind::Resistor, {3, 2, -3, -2, 0, 0}, 150.0L},
        {"cable", CalibrationKind::Cable, {0.1, 2, -0.1, -2, 0, 0}, 5.0L},
        {"voltage", CalibrationKind::Voltage, {25, 30, 0, 0, 0, 0}, 120.0L},
        {"resistor, divisor 0", CalibrationKind::Resistor, {3, 0, -3, 0, 0, 0}, std::nullopt},
        {"voltage, divisor 0", CalibrationKind::Voltage, {0, 30, 0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<long double> term = calibrationTerm(c.kind, 100.0L, c.m);
        ASSERT_EQ(term.has_value(), c.term.has_value());
        if (term) {
            EXPECT_NEAR(static_cast<double>(*term), static_cast<double>(*c.term), 1e-12);
        }
    }
}

}  // namespace
}  // namespace workstation
