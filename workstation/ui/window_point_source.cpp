/*
 * Answers a point recording's questions about the live window; each answer here is a fixed value
 * that ignores the channel number as well as the stored state, table, inputs and page.
 */
#include "window_point_source.h"

namespace workstation::ui {

// No tick is reported for any channel.
std::optional<bool> WindowPointSource::rowTick(int /*channelNo*/) const
{
    return std::nullopt;
}

ChannelReading WindowPointSource::readChannel(int /*channelNo*/)
{
    return {};
}

int WindowPointSource::sensorTypeNow(int /*channelNo*/) const
{
    return 0;
}

bool WindowPointSource::fixedReferenceSelected() const
{
    return true;
}

QString WindowPointSource::referenceEntry() const
{
    return QStringLiteral("Реперная темп-ра");
}

QString WindowPointSource::fixedTemperatureText() const
{
    // The same text on every call, with a dot as the mark and five decimals.
    return QStringLiteral("0.00000");
}

QString WindowPointSource::referenceDisplayText() const
{
    return {};
}

QStringList WindowPointSource::thermometerNames() const
{
    return {};
}

}  // namespace workstation::ui
