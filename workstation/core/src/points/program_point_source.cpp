/*
 * Lets points read the running program's state: row ticks from the measurement table, each
 * channel's reading from the channel table, reference details from the measuring model, the shown
 * reference from the display, and the thermometer names from the library.
 */
#include "core/points/program_point_source.h"

#include "core/channels/channel_number.h"
#include "core/channels/channel_table.h"

namespace workstation {

ProgramPointSource::ProgramPointSource(const LiveReadings& live, ChannelTable& table) : live_(live), table_(table)
{
}

std::optional<bool> ProgramPointSource::rowTick(int channelNo) const
{
    const MeasurementRow& row = live_.measurementTable.row(channelNo);
    // No check box gives no tick, which ChannelResult::capture reads as unticked.
    if (!row.hasCheckBox) return std::nullopt;
    return row.ticked;
}

ChannelReading ProgramPointSource::readChannel(int channelNo)
{
    const Channel channel = table_.setupOf(channelNo);
    // The figures are narrowed from long double to double for storage in the point.
    return {channel.sensorType,
            channel.designation,
            channel.serial,
            channel.nshIndex,
            channel.classIndex,
            channel.tmin,
            channel.tmax,
            channel.length,
            static_cast<double>(channel.figures.value),
            static_cast<double>(channel.figures.temperature),
            static_cast<double>(channel.figures.deviation)};
}

int ProgramPointSource::sensorTypeNow(int channelNo) const
{
    // Reads the live channel list, not the channel table, at the 0-based index for this number.
    return live_.channels.at(channelIndex(channelNo)).sensorType;
}

bool ProgramPointSource::fixedReferenceSelected() const
{
    return live_.measuring.fixedReferenceSelected();
}

QString ProgramPointSource::referenceEntry() const
{
    return live_.measuring.referenceEntry();
}

QString ProgramPointSource::fixedTemperatureText() const
{
    return live_.measuring.fixedTemperature();
}

QString ProgramPointSource::referenceDisplayText() const
{
    return display_->measuredReferenceText();
}

QStringList ProgramPointSource::thermometerNames() const
{
    QStringList names;
    // Keeps library order, since referenceIndexOf returns a position in this list.
    for (int i = 0; i < live_.thermometers.count(); ++i) {
        names << live_.thermometers.at(i).name;
    }
    return names;
}

}  // namespace workstation
