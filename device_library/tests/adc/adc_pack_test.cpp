/*
 * Tests TADCCfg's two serializations: the bar-separated pack text and the binary pack. Three
 * reference texts drive most cases, and withNumber changes one number of a text by position so a
 * single field or the checksum can be altered. Each refusal case compares the configuration with a
 * copy taken beforehand, so a rejected input must change no field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adc/adc_config.h"
#include "vesk.h"

namespace {

using vesk::adc::StepField;
using vesk::adc::TADCCfg;
using Bytes = std::vector<uint8_t>;

// The closing measurement: step 0 only, input amplifier on, 25 Hz, ground.
const std::string kClosing =
    "|1|0|0|0|0|0|1|6|8|24|0|0|0|5|1|1|1|0|0|0|0|0|0|1|1|1|0|0|0|0|0|0|1|1|1|0|0|0|0|0|0|1|1|1|"
    "0|0|0|0|0|0|1|1|1|0|0|0|0|0|0|1|1|1|61|0|";
// The internal temperature: steps 0 to 2, all flags on, gain x8, 25 Hz, 150 ohm.
const std::string kInternal =
    "|1|1|1|0|0|0|3|6|31|27|0|1|0|2|8|4|8|31|27|0|1|0|3|8|4|8|31|27|0|1|0|5|8|4|8|31|27|0|1|0|0|"
    "8|4|8|31|27|0|1|0|0|8|4|8|31|27|0|1|0|0|8|4|8|234|1|";
// Keeps flags, on/off fields, channels, resistors, currents and voltage channels; zeroes the rest.
const std::string kKeepingReset =
    "|255|255|255|255|255|255|6|6|255|0|255|255|255|255|0|0|0|255|0|255|255|255|255|0|0|0|255|0|"
    "255|255|255|255|0|0|0|255|0|255|255|255|255|0|0|0|255|0|255|255|255|255|0|0|0|255|0|255|255|"
    "255|255|0|0|0|6|0|";

// Replaces the number at 1-based position `pos` of a pack text.
std::string withNumber(const std::string& text, int pos, const std::string& token)
{
    // Each pass moves past the next bar, and the text begins with one, so pos 1 is the first
    // number. In kClosing, position 63 is the checksum 61: 6 flags, 2 numbers, 6 steps of 9, then
    // the checksum.
    std::size_t start = 0;
    for (int i = 0; i < pos; ++i)
        start = text.find('|', start) + 1;
    const std::size_t end = text.find('|', start);
    return text.substr(0, start) + token + text.substr(end);
}

TADCCfg configFrom(const std::string& text)
{
    TADCCfg cfg;
    EXPECT_EQ(cfg.setPackText(text), VESK_OK);
    return cfg;
}

// Six 1s, two 6s, nine numbers per step, then 24 and 0.
TEST(AdcPackText, NewConfigurationText)
{
    std::string expected = "|1|1|1|1|1|1|6|6|";
    for (int i = 0; i < 6; ++i)
        expected += "0|0|0|0|0|0|1|1|1|";
    expected += "24|0|";
    const TADCCfg cfg;
    EXPECT_EQ(cfg.packText(), expected);
    EXPECT_EQ(cfg.packText().size(), 130u);
}

TEST(AdcPackText, ClosingPackGivesItsBinaryPackAndReadsBack)
{
    const TADCCfg cfg = configFrom(kClosing);
    EXPECT_EQ(cfg.usedStepCount(), 1);
    // One used step gives the count byte, that step's nine numbers, then two closing bytes. The 8
    // and 24 hold InputBuffer 1 and filter code 3 as packed bits, which the field reads confirm.
    EXPECT_EQ(cfg.packToBytes(), (Bytes{1, 8, 24, 0, 0, 0, 5, 1, 1, 1, 41, 0}));
    EXPECT_EQ(cfg.field(0, StepField::InputBuffer), 1);
    EXPECT_EQ(cfg.field(0, StepField::FilterFrequency), 3);
    EXPECT_EQ(cfg.packText(), kClosing);
}

TEST(AdcPackText, InternalTemperaturePackUsesThreeSteps)
{
    const TADCCfg cfg = configFrom(kInternal);
    const Bytes step = {31, 27, 0, 1, 0};
    Bytes expected{3};
    for (uint8_t voltage : {2, 3, 5}) {
        expected.insert(expected.end(), step.begin(), step.end());
        expected.insert(expected.end(), {voltage, 8, 4, 8});
    }
    // The binary pack closes with its own bytes, 250 and 0, where the text has 234 and 1.
    expected.insert(expected.end(), {250, 0});
    EXPECT_EQ(cfg.packToBytes(), expected);
    EXPECT_EQ(cfg.packText(), kInternal);
}

TEST(AdcPackText, KeptChecksumIsRecomputed)
{
    TADCCfg cfg;
    // 255 in the checksum position is accepted and replaced by the computed value on output,
    // unlike 60, which is refused.
    ASSERT_EQ(cfg.setPackText(withNumber(kClosing, 63, "255")), VESK_OK);
    EXPECT_EQ(cfg.packText(), kClosing);
}

TEST(AdcPackText, KeepingResetZeroesOnlyTheCountsAndCodes)
{
    TADCCfg cfg = configFrom(kInternal);
    ASSERT_EQ(cfg.setPackText(kKeepingReset), VESK_OK);
    // Its flags are 255, so kInternal's three used steps stay used, and the 6 at position 7 does
    // not change that.
    EXPECT_EQ(cfg.usedStepCount(), 3);
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(cfg.field(s, StepField::StateCurrent), 1);
        EXPECT_EQ(cfg.field(s, StepField::SupportingResistor), 1);
        EXPECT_EQ(cfg.field(s, StepField::GainFactor), 0);
        EXPECT_EQ(cfg.field(s, StepField::FilterFrequency), 0);
        EXPECT_EQ(cfg.field(s, StepField::AmountAverage), 0);
        EXPECT_EQ(cfg.field(s, StepField::PauseBeforeMeasure), 0);
    }
    // Step 1's voltage channel keeps 3 from kInternal.
    EXPECT_EQ(cfg.field(1, StepField::VoltageChannel), 3);
}

// Every refused text leaves the configuration exactly as it was, step-used flags included.
TEST(AdcPackText, RefusalsChangeNothing)
{
    // Removes the last step's final three numbers, so the text runs short.
    std::string truncated = kClosing.substr(0, kClosing.rfind("|1|1|1|61|0|")) + "|61|0|";
    // Cases: empty text, commas for bars, checksum 60, and a 5 at position 8 (refused even with
    // checksum 255). Then a non-number, an empty number, a trailing space, the truncated text, and
    // a text cut after 20 characters.
    const struct {
        std::string text;
        int32_t code;
    } cases[] = {
        {"", VESK_ERR_BAD_ARGUMENT},
        {"1,0,0", VESK_ERR_BAD_ARGUMENT},
        {withNumber(kClosing, 63, "60"), VESK_ERR_CHECKSUM},
        {withNumber(withNumber(kClosing, 8, "5"), 63, "255"), VESK_ERR_BAD_ARGUMENT},
        {withNumber(kClosing, 3, "x"), VESK_ERR_BAD_ARGUMENT},
        {withNumber(kClosing, 7, ""), VESK_ERR_BAD_ARGUMENT},
        {withNumber(kClosing, 20, "1 "), VESK_ERR_BAD_ARGUMENT},
        {truncated, VESK_ERR_BAD_ARGUMENT},
        {kClosing.substr(0, 20), VESK_ERR_BAD_ARGUMENT},
    };
    for (const auto& c : cases) {
        // Starting from kInternal, which differs from kClosing throughout, makes a partial load
        // visible.
        TADCCfg cfg = configFrom(kInternal);
        const TADCCfg before = cfg;
        EXPECT_EQ(cfg.setPackText(c.text), c.code) << c.text;
        EXPECT_EQ(cfg, before) << c.text;
    }
}

TEST(AdcPackText, ToleratedVariations)
{
    // Text before the first bar, extra numbers after the end, a trailing non-number, 256 at
    // position 11 and $1F at position 7 are all accepted, and each still yields exactly kClosing.
    const std::string accepted[] = {
        "junk before" + kClosing,        kClosing + "1|2|3|4|5|6|",      kClosing + "x",
        withNumber(kClosing, 11, "256"), withNumber(kClosing, 7, "$1F"),
    };
    for (const auto& text : accepted) {
        TADCCfg cfg;
        EXPECT_EQ(cfg.setPackText(text), VESK_OK) << text;
        EXPECT_EQ(cfg.packText(), kClosing) << text;
    }
}

// Step 0 is not used before the text is read.
TEST(AdcPackText, FlagTokens)
{
    const struct {
        const char* token;
        uint8_t used;
    } cases[] = {{"255", 0}, {" 255", 1}, {"256", 0}, {"2", 1}, {"0x100", 0}};
    for (const auto& c : cases) {
        TADCCfg cfg;
        ASSERT_EQ(cfg.setUseMeasureStep(Bytes{0}), VESK_OK);
        ASSERT_EQ(cfg.setPackText(withNumber(kClosing, 1, c.token)), VESK_OK) << c.token;
        EXPECT_EQ(cfg.stepUsed(0), c.used != 0) << c.token;
    }
}

TEST(AdcBinaryPack, RoundTripOfUsedSteps)
{
    TADCCfg cfg = configFrom(kInternal);
    // 255 keeps step 0's channel, so only step 1 changes. other starts from the same text, so the
    // steps the binary pack leaves out already agree.
    ASSERT_EQ(cfg.setField(StepField::MeasureChannel, Bytes{255, 9}), VESK_OK);
    ASSERT_EQ(cfg.setField(StepField::ValuePolarityCurrent, Bytes{10}), VESK_OK);
    TADCCfg other = configFrom(kInternal);
    ASSERT_EQ(other.unpackFromBytes(cfg.packToBytes()), VESK_OK);
    EXPECT_EQ(other, cfg);
}

TEST(AdcBinaryPack, RefusalsChangeNothing)
{
    const Bytes good = configFrom(kClosing).packToBytes();
    Bytes longer = good;
    // One extra byte before the closing two makes the length wrong for one used step.
    longer.insert(longer.end() - 2, 0);
    Bytes badSum = good;
    badSum.back() = 1;
    const struct {
        Bytes bytes;
        int32_t code;
    } cases[] = {
        {{}, VESK_ERR_BAD_ARGUMENT},        {{0, 0}, VESK_ERR_BAD_ARGUMENT}, {{0, 0, 0}, VESK_ERR_BAD_ARGUMENT},
        {{2, 2, 0}, VESK_ERR_BAD_ARGUMENT}, {longer, VESK_ERR_BAD_ARGUMENT}, {badSum, VESK_ERR_CHECKSUM},
    };
    for (const auto& c : cases) {
        TADCCfg cfg = configFrom(kClosing);
        const TADCCfg before = cfg;
        EXPECT_EQ(cfg.unpackFromBytes(c.bytes), c.code);
        EXPECT_EQ(cfg, before);
    }
}

TEST(AdcBinaryPack, NoUsedStepIsThreeBytes)
{
    TADCCfg cfg;
    ASSERT_EQ(cfg.setUseMeasureStep(Bytes(6, 0)), VESK_OK);
    // With no used step only the count byte and the two closing bytes remain.
    EXPECT_EQ(cfg.packToBytes(), (Bytes{0, 0, 0}));
    EXPECT_EQ(cfg.unpackFromBytes(Bytes{0, 0, 0}), VESK_OK);
}

// A stored value beyond a field's bits must not change a neighbouring field on the wire.
TEST(AdcBinaryPack, OversizedValuesDoNotSpill)
{
    TADCCfg cfg = configFrom(kClosing);
    ASSERT_EQ(cfg.setField(StepField::UnsetADC, Bytes{7}), VESK_OK);
    // storeField writes 8, which setField refuses for GainFactor, so packing of an oversized
    // stored value can be checked.
    cfg.storeField(0, StepField::GainFactor, 8);
    const Bytes bytes = cfg.packToBytes();
    EXPECT_EQ(bytes[1], 8 + 1);   // input buffer bit and the reset bit only
    EXPECT_EQ(bytes[2], 3 << 3);  // filter code 3, gain bits 0
    // The stored 7 stays in the configuration; only its wire form is limited.
    EXPECT_EQ(cfg.field(0, StepField::UnsetADC), 7);
}

}  // namespace
