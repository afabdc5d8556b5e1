/*
 * Tests measurement, parameter loading, internal temperature and correction in TDevice, again over
 * a FakePortLink with a shared PortScript. Replies are either queued by measureReplies or produced
 * per request by ScriptedDevice, which answers parameter reads from a table and every other
 * command with the next list of sums. The fixture's configuration uses steps 0, 2 and 5 with 8
 * averaged conversions each, and prefills results with -7 so untouched elements stand out. The
 * temperature tests first run initialize, which loads the table that getTemperature and correction
 * read.
 */
#include <gtest/gtest.h>

#include <map>

#include "adc/adc_config.h"
#include "driver/device.h"
#include "fake_port_link.h"
#include "protocol/measure_result.h"
#include "protocol/parameter_block.h"
#include "protocol/real6.h"

namespace vesk::device::testing {
namespace {

using Bytes = std::vector<uint8_t>;
using adc::StepField;
using adc::TADCCfg;

// Answers parameter reads from a table and measure requests with the next list of sums.
struct ScriptedDevice {
    // Parameter values by index; a missing index reads as 0 because operator[] inserts a zero.
    std::map<uint8_t, long double> parameters;
    std::vector<std::vector<int32_t>> sums;
    // Index whose read gets no answer; -1 never equals a request byte, so by default every read is
    // answered.
    int silentAtParameter = -1;
    // Counts measure requests; the sum lists are used round-robin, so a single list repeats for
    // every measurement.
    std::size_t measured = 0;

    Bytes operator()(const Bytes& request)
    {
        if (request[2] == protocol::command::kReadParameter) {
            // An empty answer leaves the port silent, which the driver reports as kTimedOut.
            if (request[3] == silentAtParameter) return {};
            Bytes data;
            // The date is 44000 plus the index, so a test can tell which read filled which entry.
            encodeParameterBlock(request[3], {44000.0 + request[3], *encodeReal6(parameters[request[3]])}, data);
            return concat({answerFrame(1, 4, static_cast<uint8_t>(data.size())), block(data)});
        }
        // Any command other than a parameter read is answered as a measurement: an acknowledging
        // frame with code 5, then a frame with code 4 and the result block.
        const Bytes result = encodeMeasureResult(sums.at(measured++ % sums.size()));
        return concat({answerFrame(1, 5, 0), answerFrame(1, 4, static_cast<uint8_t>(result.size())), block(result)});
    }
};

class DeviceMeasure : public ::testing::Test {
protected:
    std::shared_ptr<PortScript> script = std::make_shared<PortScript>();
    TDevice device{std::make_unique<FakePortLink>(script)};
    TADCCfg cfg;
    // One element per step; measure writes only the elements of used steps.
    std::array<Real6, 6> results{};

    void SetUp() override
    {
        // Steps 0, 2 and 5 are used, so a result needs three sums.
        const uint8_t used[] = {1, 0, 1, 0, 0, 1};
        const uint8_t eight[] = {8, 8, 8, 8, 8, 8};
        cfg.setUseMeasureStep(used);
        cfg.setField(StepField::AmountAverage, eight);
        results.fill(*encodeReal6(-7.0L));
    }

    // result goes in as given, so a test can pass a block whose length or checksum it has spoiled;
    // announced is the length the second frame claims.
    void measureReplies(const Bytes& result, uint8_t announced)
    {
        script->replies.push_back(concat({answerFrame(1, 5, 0), answerFrame(1, 4, announced), result}));
    }
};

TEST_F(DeviceMeasure, ScalesEachUsedStepIntoItsOwnElement)
{
    // Each sum is divided by the 8 averaged conversions, 800 / 8 = 100, -800 / 8 = -100 and 12 / 8
    // = 1.5, and the results land in elements 0, 2 and 5.
    const int32_t sums[] = {800, -800, 12};
    const Bytes data = encodeMeasureResult(sums);
    measureReplies(block(data), static_cast<uint8_t>(data.size()));
    ASSERT_EQ(VESK_OK, device.measure(cfg, results));

    EXPECT_EQ(100.0L, decodeReal6(results[0]));
    EXPECT_EQ(-100.0L, decodeReal6(results[2]));
    EXPECT_EQ(1.5L, decodeReal6(results[5]));
    for (int untouched : {1, 3, 4})
        EXPECT_EQ(-7.0L, decodeReal6(results[untouched]));

    const Bytes pack = cfg.packToBytes();
    const Bytes sent = script->requests().at(0);
    // The measure request is command 1 with 28 bytes after the frame, and those bytes are exactly
    // the packed configuration.
    EXPECT_EQ((Bytes{0xAA, 1, 1, 0, 0, 28, 0}), Bytes(sent.begin(), sent.begin() + 7));
    EXPECT_EQ(pack, Bytes(sent.begin() + 9, sent.end()));
    // The second of the three waits is 60000 ms; the other two stay at 2000.
    EXPECT_EQ((std::vector<uint32_t>{2000, 60000, 2000}), script->timeouts());
}

// A result block that measure must refuse, and whether its checksum is spoiled after sealing.
struct BadResult {
    const char* name;
    Bytes data;
    bool corruptCheckSum;
    int32_t expected;
};

void PrintTo(const BadResult& c, std::ostream* os)
{
    *os << c.name;
}

class BadResultBlock : public DeviceMeasure, public ::testing::WithParamInterface<BadResult> {};

TEST_P(BadResultBlock, WritesNoResultAndCloses)
{
    Bytes sealed = block(GetParam().data);
    // 0x40 flips a bit in the block's last byte, which lies in its checksum.
    if (GetParam().corruptCheckSum) sealed.back() ^= 0x40;
    measureReplies(sealed, static_cast<uint8_t>(GetParam().data.size()));
    EXPECT_EQ(GetParam().expected, device.measure(cfg, results));
    // No element changes, not even a used one, so a bad block writes nothing into results.
    for (const Real6& r : results)
        EXPECT_EQ(-7.0L, decodeReal6(r));
    EXPECT_EQ(PortCall::Close, script->calls.back().kind);
}

// The first two blocks differ from a well-formed three-step result in count or length; the third
// is well formed, but its checksum gets spoiled.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadResultBlock,
    ::testing::Values(BadResult{"step_count_differs", {2, 1, 0, 0, 0, 2, 0, 0, 0}, false, VESK_ERR_PROTOCOL},
                      BadResult{"short_block", {3, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0}, false, VESK_ERR_PROTOCOL},
                      BadResult{"block_checksum", {3, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}, true, VESK_ERR_CHECKSUM}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DeviceMeasure, StepWithoutAveragingIsRefusedBeforeSending)
{
    // An averaging count of 0 on a used step is refused before anything is sent; once step 2 is
    // unused, the same value is ignored and the two remaining steps get the sums 8 and 16.
    cfg.storeField(2, StepField::AmountAverage, 0);
    EXPECT_EQ(VESK_ERR_BAD_ARGUMENT, device.measure(cfg, results));
    EXPECT_TRUE(script->calls.empty());
    // The same step unused does not matter.
    cfg.storeUseMeasureStep(2, false);
    ScriptedDevice scripted;
    scripted.sums = {{8, 16}};
    script->responder = scripted;
    EXPECT_EQ(VESK_OK, device.measure(cfg, results));
}

TEST_F(DeviceMeasure, InitializeStopsAtTheFirstFailureKeepingWhatItRead)
{
    ScriptedDevice scripted;
    for (uint8_t i = 0; i < 18; ++i)
        scripted.parameters[i] = 10.0L + i;
    // Reads stop at parameter 9: entries 0 to 8 keep their value and date, corrected mirrors value
    // (entry 2 gives 12), entry 9 stays 0, and only ten port cycles run, nine successful and the
    // silent one.
    scripted.silentAtParameter = 9;
    script->responder = scripted;
    EXPECT_EQ(kTimedOut, device.initialize());
    const ParameterTable& table = device.parameters();
    EXPECT_EQ(18.0L, decodeReal6(table[8].value));
    EXPECT_EQ(44008.0, table[8].date);
    EXPECT_EQ(12.0L, decodeReal6(table[2].corrected));
    EXPECT_EQ(0.0L, decodeReal6(table[9].value));
    EXPECT_EQ(10, script->count(PortCall::Close));
}

// The internal thermometer at W = 1 (x = 0.5 with R0 100, divider 100 and 1, ratio 1) twice,
// and once far off: the outlier is dropped and the temperature is the polynomial at W = 1.
ScriptedDevice internalThermometer(long double noSensorFlag)
{
    ScriptedDevice d;
    // Parameter 16 carries the no-sensor flag, and parameter 10 is the per-degree amount that
    // correction applies, as the expected values below show.
    d.parameters = {{1, 150.25L}, {6, 100.0L}, {7, 100.0L}, {8, 1.0L}, {10, 0.0001L}, {15, 1.0L}, {16, noSensorFlag}};
    d.sums = {{3200, 6400, 0}, {3520, 6400, 0}, {3200, 6400, 0}};
    return d;
}

TEST_F(DeviceMeasure, InternalTemperatureDropsTheFarthestReading)
{
    script->responder = internalThermometer(0.0L);
    ASSERT_EQ(VESK_OK, device.initialize());
    Real6 t{};
    ASSERT_EQ(VESK_OK, device.getTemperature(t));
    EXPECT_NEAR(-0.036332, static_cast<double>(decodeReal6(t)), 1e-6);
    const auto requests = script->requests();
    // After the 18 parameter reads come three measurements, one per reading.
    ASSERT_EQ(18u + 3u, requests.size());
    EXPECT_EQ(Bytes({0xAA, 1, 1, 0, 0, 28, 0}), Bytes(requests[18].begin(), requests[18].begin() + 7));

    ASSERT_EQ(VESK_OK, device.correction());
    // Correction adds (t - 20) times parameter 10 to the value: 150.25 + (-0.036332 - 20) ×
    // 0.0001, while value itself stays 150.25.
    EXPECT_NEAR(150.25 - 20.036332 * 0.0001, static_cast<double>(decodeReal6(device.parameters()[1].corrected)), 1e-7);
    EXPECT_EQ(150.25L, decodeReal6(device.parameters()[1].value));
}

// A reading with a zero divisor answers the reference temperature at once: the readings after
// it are not measured, and the good ones before or after it do not count.
class ZeroDivisorReading : public DeviceMeasure, public ::testing::WithParamInterface<std::vector<int32_t>> {};

TEST_P(ZeroDivisorReading, AnswersTwentyWithoutFurtherReadings)
{
    ScriptedDevice scripted = internalThermometer(0.0L);
    scripted.sums = {GetParam(), {3200, 6400, 0}, {3200, 6400, 0}};
    script->responder = scripted;
    ASSERT_EQ(VESK_OK, device.initialize());
    Real6 t{};
    ASSERT_EQ(VESK_OK, device.getTemperature(t));
    EXPECT_EQ(20.0L, decodeReal6(t));
    // Only the 18 parameter reads and a single measurement are transmitted.
    EXPECT_EQ(18 + 1, script->count(PortCall::Transmit));
}

// U1 = U2; then x = 1 = p8.
INSTANTIATE_TEST_SUITE_P(Divisors, ZeroDivisorReading,
                         ::testing::Values(std::vector<int32_t>{3200, 0, 0}, std::vector<int32_t>{6400, 6400, 0}));

TEST_F(DeviceMeasure, DeviceWithoutSensorReadsTwentyAfterMeasuring)
{
    script->responder = internalThermometer(1.0L);
    ASSERT_EQ(VESK_OK, device.initialize());
    Real6 t{};
    ASSERT_EQ(VESK_OK, device.getTemperature(t));
    EXPECT_EQ(20.0L, decodeReal6(t));
    // With parameter 16 set, all three readings are still taken, yet the answer is 20.
    EXPECT_EQ(18 + 3, script->count(PortCall::Transmit));
}

TEST_F(DeviceMeasure, UnloadedTableAnswersTwentyWithoutTheDevice)
{
    Real6 t{};
    // Without initialize the table is empty: the temperature is 20 without any port call, and
    // correction succeeds while corrected stays 0.
    ASSERT_EQ(VESK_OK, device.getTemperature(t));
    EXPECT_EQ(20.0L, decodeReal6(t));
    ASSERT_EQ(VESK_OK, device.correction());
    EXPECT_EQ(0.0L, decodeReal6(device.parameters()[0].corrected));
    EXPECT_TRUE(script->calls.empty());
}

TEST_F(DeviceMeasure, FailedInternalMeasurementKeepsCorrectedValues)
{
    ScriptedDevice scripted = internalThermometer(0.0L);
    script->responder = scripted;
    ASSERT_EQ(VESK_OK, device.initialize());
    // Clearing the responder makes the device silent, so the internal measurement times out and
    // corrected keeps the value that initialize copied in.
    script->responder = nullptr;
    EXPECT_EQ(kTimedOut, device.correction());
    EXPECT_EQ(150.25L, decodeReal6(device.parameters()[1].corrected));
}

}  // namespace
}  // namespace vesk::device::testing
