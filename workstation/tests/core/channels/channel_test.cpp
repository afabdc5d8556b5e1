/*
 * Checks how a Channel turns into its bar-separated text and back. It covers the default text of a
 * new channel, loadFromString applied to a channel that already holds values, and a round trip.
 * Each read case starts from its `before` channel, loads the text and compares the result with
 * `expected` through toString, so one assertion checks every field the string carries.
 */
#include <gtest/gtest.h>

#include "core/channels/channel.h"

namespace workstation {
namespace {

TEST(ChannelString, ANewChannelWritesTheDefaultWithItsOwnRememberedValues)
{
    Channel channel;
    EXPECT_EQ(channel.toString(), QStringLiteral("|0|||-1|0|0|0|0|-1|-1|-1|-1||||-1|-1|00||"));
    // The measured figures of a fresh channel hold kNoValue rather than zero.
    EXPECT_EQ(channel.figures.value, kNoValue);
    EXPECT_EQ(channel.figures.refTemperature, kNoValue);
}

struct ReadCase {
    const char* name;
    QString text;
    Channel before;
    Channel expected;
};

// Builds a default Channel and applies one change to it, so a case's channel differs from the
// default only in the fields the lambda sets.
Channel with(std::function<void(Channel&)> change)
{
    Channel c;
    change(c);
    return c;
}

class ChannelRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ChannelRead, FieldsAsStored)
{
    // Starting from the case's own channel lets a read that keeps remembered values be told apart
    // from one that resets them.
    Channel channel = GetParam().before;
    channel.loadFromString(GetParam().text);
    // Comparing the two strings checks every written field at once and prints both texts when they
    // differ.
    EXPECT_EQ(channel.toString(), GetParam().expected.toString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelRead,
    ::testing::Values(
        ReadCase{"empty_string_is_a_missing_key", QString(), Channel{}, with([](Channel& c) {
                     // An empty text reads as if every key were missing: the four per-kind Nsh
                     // indexes become -1 and the cable text "-1", unlike a new channel.
                     c.rtdNsh = c.tcNsh = c.curNsh = c.voltNsh = -1;
                     c.cable = QStringLiteral("-1");
                 })},
        ReadCase{"default_keeps_remembered", kDefaultChannelString, with([](Channel& c) { c.tcNsh = 5; }),
                 with([](Channel& c) { c.tcNsh = 5; })},
        ReadCase{"low_byte_99_keeps_remembered", QStringLiteral("|0|||-1|355|99|99|99|-1|99|99|99||||-1|-1|00||"),
                 with([](Channel& c) { c.rtdNsh = 4; }), with([](Channel& c) { c.rtdNsh = 4; })},
        ReadCase{"full_thermocouple", QStringLiteral("|3|TXA|17|6|2|6|1|0|2|0|2|3|-50|600.5|320|-1|-1|04||"), Channel{},
                 with([](Channel& c) {
                     // The expected fields follow the string one by one, and tmin, tmax and length
                     // stay text, so "600.5" is kept as written.
                     c.sensorType = 3;
                     c.designation = QStringLiteral("TXA");
                     c.serial = QStringLiteral("17");
                     c.nshIndex = c.tcNsh = 6;
                     c.rtdNsh = 2;
                     c.curNsh = 1;
                     c.voltNsh = 0;
                     c.classIndex = c.tcClass = 2;
                     c.rtdClass = 0;
                     c.curClass = 3;
                     c.tmin = QStringLiteral("-50");
                     c.tmax = QStringLiteral("600.5");
                     c.length = QStringLiteral("320");
                     c.cable = QStringLiteral("04");
                 })},
        ReadCase{"255_is_minus_one", QStringLiteral("|1|||255|99|99|99|99|255|99|99|99||||255|255|00||"), Channel{},
                 with([](Channel& c) { c.sensorType = 1; })},
        ReadCase{"sensor_type_above_six_is_none", QStringLiteral("|9|d|"), Channel{}, with([](Channel& c) {
                     // A sensor type of 9, above six, leaves sensorType at its default while the
                     // designation is still read; the short text leaves the rest as for a missing
                     // key.
                     c.designation = QStringLiteral("d");
                     c.rtdNsh = c.tcNsh = c.curNsh = c.voltNsh = -1;
                     c.cable = QStringLiteral("-1");
                 })},
        ReadCase{"leading_digits_of_a_bad_number", QStringLiteral("|2x|||12abc|99|99|99|99|x|99|99|99||||-1|-1|00||"),
                 Channel{}, with([](Channel& c) {
                     // Numbers keep their leading digits: "2x" reads 2 and "12abc" reads 12, while
                     // "x", with no digits, gives 0 for the class index.
                     c.sensorType = 2;
                     c.nshIndex = 12;
                     c.classIndex = 0;
                 })},
        ReadCase{"host_kept", QStringLiteral("|0|||-1|99|99|99|99|-1|99|99|99||||1|3|00|Эталон 1|"), Channel{},
                 with([](Channel& c) {
                     // Resistor 1, current 3 and the host name are kept as read instead of being
                     // reset.
                     c.refResistor = 1;
                     c.measCurrent = 3;
                     c.hostName = QStringLiteral("Эталон 1");
                 })}),
    [](const auto& param) { return std::string(param.param.name); });

// A designation set in code survives toString followed by loadFromString, and the copy writes the
// same string as the original.
TEST(ChannelString, HiddenDesignationSurvivesARoundTrip)
{
    Channel channel;
    channel.designation = QStringLiteral("скрытое");
    Channel copy;
    copy.loadFromString(channel.toString());
    EXPECT_EQ(copy.designation, QStringLiteral("скрытое"));
    EXPECT_EQ(copy.toString(), channel.toString());
}

}  // namespace
}  // namespace workstation
