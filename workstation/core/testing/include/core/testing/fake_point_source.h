/*
 * Test double for PointSource whose answers all come from public fields the test sets. Each
 * per-channel query reads the row for that channel number, and readChannel also counts its calls
 * in tableReads so a test can tell how often the table was read.
 */
#pragma once
// The live program as recording a point sees it, set by the test.
#include <array>

#include "core/channels/channel_number.h"
#include "core/points/point_source.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation::testing {

class FakePointSource : public PointSource {
public:
    struct Row {
        std::optional<bool> tick;  // nothing: the row has no box
        ChannelReading channel;
    };

    std::optional<bool> rowTick(int channelNo) const override { return rows[index(channelNo)].tick; }
    ChannelReading readChannel(int channelNo) override
    {
        ++tableReads;
        return rows[index(channelNo)].channel;
    }
    int sensorTypeNow(int channelNo) const override { return rows[index(channelNo)].channel.sensorType; }
    bool fixedReferenceSelected() const override { return fixed; }
    QString referenceEntry() const override { return entry; }
    QString fixedTemperatureText() const override { return fixedText; }
    QString referenceDisplayText() const override { return display; }
    QStringList thermometerNames() const override { return names; }

    // A measured channel with a box in its row.
    void measure(int channelNo, int sensorType, double value, double temperature, double deviation, bool tick = true)
    {
        Row& row = rows[index(channelNo)];
        row.tick = tick;
        row.channel.sensorType = sensorType;
        // Serial and designation carry the channel number, e.g. channel 3 gives S3 and D3, so rows
        // can be told apart in recorded output.
        row.channel.serial = QStringLiteral("S%1").arg(channelNo);
        row.channel.designation = QStringLiteral("D%1").arg(channelNo);
        row.channel.value = value;
        row.channel.temperature = temperature;
        row.channel.deviation = deviation;
    }

    // Value-initialised, so a row that measure never touched has no box and a default reading.
    std::array<Row, kChannelCount> rows{};
    // The defaults describe a fixed reference point with the temperature text 0.00000.
    bool fixed = true;
    QString entry = QStringLiteral("Реперная темп-ра");
    QString fixedText = QStringLiteral("0.00000");
    QString display;
    QStringList names;
    int tableReads = 0;

private:
    static std::size_t index(int channelNo) { return channelIndex(channelNo); }
};

}  // namespace workstation::testing
