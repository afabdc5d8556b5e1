/*
 * Tests the text form of Point and ChannelResult, and Point::capture from a FakePointSource. A
 * point is written as bars around tref, refIndex and each of the 16 channels' six
 * semicolon-separated fields. Reading takes 9999 for any number it cannot parse and leaves missing
 * channels empty. Capture takes the reference temperature from the fixed-temperature text or from
 * the reference display. It finds the reference index by a case-insensitive name match in the
 * source's thermometer list and takes each channel's fields from its table row.
 */
#include <gtest/gtest.h>

#include "core/points/point.h"
#include "core/testing/fake_point_source.h"

namespace workstation {
namespace {

using testing::FakePointSource;

// A channel's six fields in their text order; 9999 is what a number reads as when it cannot be
// parsed.
struct ChannelFields {
    int sensorType;
    bool on;
    bool selected;
    double value;
    double temperature;
    double deviation;
};

void expectFields(const ChannelResult& channel, const ChannelFields& want)
{
    EXPECT_EQ(channel.sensorType, want.sensorType);
    EXPECT_EQ(channel.on, want.on);
    EXPECT_EQ(channel.selected, want.selected);
    EXPECT_DOUBLE_EQ(channel.value, want.value);
    EXPECT_DOUBLE_EQ(channel.temperature, want.temperature);
    EXPECT_DOUBLE_EQ(channel.deviation, want.deviation);
}

struct ChannelTextCase {
    const char* name;
    const char* text;
    ChannelFields want;
};

class ChannelResultReading : public ::testing::TestWithParam<ChannelTextCase> {};

TEST_P(ChannelResultReading, TakesDefaultsForWhatItCannotRead)
{
    ChannelResult channel(1);
    channel.loadFromString(QString::fromUtf8(GetParam().text));
    expectFields(channel, GetParam().want);
}

// On is true only for 1, so 2 reads as off. A sensor type of 9 or -1 reads as 0, and an
// unreadable, comma-decimal or empty number reads as 9999.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelResultReading,
    ::testing::Values(ChannelTextCase{"Complete", "1;1;1;5;6;7", {1, true, true, 5, 6, 7}},
                      ChannelTextCase{"OnTwoIsOff", "1;2;1;5;6;7", {1, false, true, 5, 6, 7}},
                      ChannelTextCase{"UnknownSensorTypeIsNone", "9;1;0;5;6;7", {0, true, false, 5, 6, 7}},
                      ChannelTextCase{"NegativeSensorTypeIsNone", "-1;0;0;5;6;7", {0, false, false, 5, 6, 7}},
                      ChannelTextCase{"Empty", "", {0, false, false, 9999, 9999, 9999}},
                      // Without a ";" nothing is dropped: the rest is read again by the next field.
                      ChannelTextCase{"MissingSeparators", "3;1", {3, false, false, 9999, 9999, 1}},
                      ChannelTextCase{"UnreadableNumbers", "x;1;0;a;2;", {0, true, false, 9999, 2, 9999}},
                      ChannelTextCase{"CommaIsNoDecimalMark", "1;1;0;5,5;6;7", {1, true, false, 9999, 6, 7}},
                      // Beyond a double: it would be written "INF", which no reader takes.
                      ChannelTextCase{
                          "BeyondADouble", "2;1;1;1E2500;-1E400;1E2500", {2, true, true, 9999, 9999, 9999}}),
    [](const ::testing::TestParamInfo<ChannelTextCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PointString, WritesBarsAroundEveryChannelAndRealsInGeneralForm)
{
    Point point(QStringLiteral("Точка №1"));
    point.tref = 20;
    ChannelResult& first = point.channels[0];
    first.sensorType = 2;
    first.on = true;
    first.selected = true;
    first.value = 107.79;
    first.temperature = 20.13;
    first.deviation = 0.02;
    // kNoValue is written as 9999 and 1e-6 as 1E-6, while an untouched channel writes six zeros.
    point.channels[1].value = kNoValue;
    point.channels[1].temperature = 0.5;
    point.channels[1].deviation = 1e-6;

    const QString text = point.saveToString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("|20|-1|2;1;1;107.79;20.13;0.02|0;0;0;9999;0.5;1E-6|0;0;0;0;0;0|")))
        << text.toStdString();
    // Eighteen fields, tref, refIndex and sixteen channels, framed and separated by 19 bars.
    EXPECT_EQ(text.count(u'|'), 19);
    EXPECT_TRUE(text.endsWith(QStringLiteral("|0;0;0;0;0;0|")));
}

TEST(PointString, ReadsBackWhatItWrote)
{
    Point point(QStringLiteral("Точка №1"));
    point.tref = -195.795;
    point.refIndex = 3;
    // Channel 16 gets a large value and a tiny negative deviation, so the round trip checks that
    // both survive.
    point.channels[15] = ChannelResult(16);
    point.channels[15].sensorType = 6;
    point.channels[15].on = true;
    point.channels[15].value = 123456789.123456;
    point.channels[15].deviation = -0.000125;

    Point readBack(QStringLiteral("Точка №1"));
    readBack.loadFromString(point.saveToString());
    // Comparing the strings checks every channel at once.
    EXPECT_EQ(readBack.saveToString(), point.saveToString());
    EXPECT_DOUBLE_EQ(readBack.tref, -195.795);
    EXPECT_EQ(readBack.refIndex, 3);
}

struct PointTextCase {
    const char* name;
    const char* text;
    double tref;
    int refIndex;
    ChannelFields first;
};

class PointReading : public ::testing::TestWithParam<PointTextCase> {};

TEST_P(PointReading, LeavesMissingChannelsEmpty)
{
    Point point(QStringLiteral("Точка №1"));
    point.loadFromString(QString::fromUtf8(GetParam().text));
    EXPECT_DOUBLE_EQ(point.tref, GetParam().tref);
    EXPECT_EQ(point.refIndex, GetParam().refIndex);
    expectFields(point.channels[0], GetParam().first);
    // Channels the text does not reach read as empty: 9999 for the three numbers, not the zeros of
    // an untouched point.
    expectFields(point.channels[15], {0, false, false, 9999, 9999, 9999});
}

// Without a bar closing tref nothing is read, so tref stays 9999 and refIndex 0. An overflowing
// tref reads as 9999, but the fields after it are still read.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointReading,
    ::testing::Values(PointTextCase{"FewerChannels", "|20|-1|1;1;1;5;6;7|", 20, -1, {1, true, true, 5, 6, 7}},
                      // An unreadable source reads as the first thermometer, not the fixed temperature.
                      PointTextCase{"UnreadableNumbers", "|abc|x|", 9999, 0, {0, false, false, 9999, 9999, 9999}},
                      PointTextCase{"NoBars", "20", 9999, 0, {0, false, false, 9999, 9999, 9999}},
                      PointTextCase{"NoBarAfterTref", "|20", 9999, 0, {0, false, false, 9999, 9999, 9999}},
                      PointTextCase{
                          "TrefBeyondADouble", "|1E2500|-1|1;1;1;5;6;7|", 9999, -1, {1, true, true, 5, 6, 7}}),
    [](const ::testing::TestParamInfo<PointTextCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PointCapture, FixedTemperatureIsTheEditsValue)
{
    FakePointSource source;
    // With the fixed source, tref is the value of the fixed-temperature text and refIndex is -1.
    source.fixedText = QStringLiteral("0.00000");
    Point point(QStringLiteral("Точка №1"));
    point.capture(source);
    EXPECT_DOUBLE_EQ(point.tref, 0);
    EXPECT_EQ(point.refIndex, -1);

    source.fixedText = QStringLiteral("231.928");
    point.capture(source);
    EXPECT_DOUBLE_EQ(point.tref, 231.928);
}

struct ReferenceCase {
    const char* name;
    const char* display;
    const char* entry;
    double tref;
    int refIndex;
};

class PointReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(PointReference, ComesFromTheDisplayAndTheChosenThermometer)
{
    FakePointSource source;
    source.fixed = false;
    // refIndex is the position in names of the entry's name before its parenthesis, matched
    // ignoring case; a name not in the list gives -1.
    source.names = {QStringLiteral("ПТС-10"), QStringLiteral("ЭТС-100")};
    source.display = QString::fromUtf8(GetParam().display);
    source.entry = QString::fromUtf8(GetParam().entry);
    Point point(QStringLiteral("Точка №1"));
    point.capture(source);
    EXPECT_DOUBLE_EQ(point.tref, GetParam().tref);
    EXPECT_EQ(point.refIndex, GetParam().refIndex);
}

// A display of "-" or an empty one gives tref 0, while refIndex is still set.
INSTANTIATE_TEST_SUITE_P(Cases, PointReference,
                         ::testing::Values(ReferenceCase{"Measured", "20.12345", "ЭТС-100 (03)", 20.12345, 1},
                                           ReferenceCase{"NotYetMeasured", "-", "ЭТС-100 (03)", 0, 1},
                                           ReferenceCase{"EmptyDisplay", "", "ПТС-10 (16)", 0, 0},
                                           ReferenceCase{"NameIgnoresCase", "1", "этс-100 (03)", 1, 1},
                                           ReferenceCase{"NoSuchThermometer", "1", "ТСП (01)", 1, -1}),
                         [](const ::testing::TestParamInfo<ReferenceCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(PointCapture, AChannelWithoutSensorKeepsItsEarlierFieldsAndSelectedIsNeverCaptured)
{
    FakePointSource source;
    // Channel 2 gets sensor type 1 and a reading; channel 3 has sensor type 3 but no check box.
    source.measure(2, 1, 107.79, 20.13, 0.02);
    source.rows[2].tick = std::nullopt;
    source.rows[2].channel.sensorType = 3;
    Point point(QStringLiteral("Точка №1"));
    // Set by hand to show that capture leaves selected alone.
    point.channels[1].selected = true;
    point.capture(source);
    expectFields(point.channels[1], {1, true, true, 107.79, 20.13, 0.02});
    EXPECT_EQ(point.channels[1].serial, QStringLiteral("S2"));
    EXPECT_FALSE(point.channels[2].on) << "a row without a box is off";
    EXPECT_EQ(source.tableReads, 16) << "each channel reads its row of the channel table first";

    // A second capture with sensor type 0 turns the channel off and sets its type to 0. It keeps
    // the earlier value, temperature, deviation and serial.
    source.measure(2, 0, 1, 2, 3, false);
    point.capture(source);
    expectFields(point.channels[1], {0, false, true, 107.79, 20.13, 0.02});
    EXPECT_EQ(point.channels[1].serial, QStringLiteral("S2"));
    // Channel 1, never measured, stays at its zero defaults.
    EXPECT_EQ(point.channels[0].saveToString(), QStringLiteral("0;0;0;0;0;0"));
}

}  // namespace
}  // namespace workstation
