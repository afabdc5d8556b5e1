/*
 * Saves and loads the chart settings as one section of a project file. The legend and 3D flags are
 * stored as 1 or 0, followed by a color key and a shown key for each channel, numbered from 1.
 * Loading starts from the defaults, so a missing or unparsable color keeps the channel's default.
 * Missing flags read as false. The loaded settings go straight to the owner's applyChartSettings.
 */
#include "core/chart/graph_section.h"

#include "core/channels/channel_number.h"

namespace workstation {
namespace {

const QString& kSection = project_sections::kGraph;
const QString kLegend = QStringLiteral("Legend");
const QString kThreeD = QStringLiteral("3D");

QString colorKey(int channel)
{
    // Example: channel 3 gives the key ColorForChan3.
    return QStringLiteral("ColorForChan%1").arg(channel);
}

QString stateKey(int channel)
{
    return QStringLiteral("ChanState%1").arg(channel);
}

}  // namespace

ChartSettings ChartSettings::defaults()
{
    ChartSettings settings;
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        // Only the colors are set here; the flags and the shown list keep the values ChartSettings
        // starts with.
        settings.colors[channelIndex(channel)] = defaultChannelColor(channel);
    }
    return settings;
}

OpResult GraphSection::save(IniDocument& file) const
{
    const ChartSettings settings = owner_.chartSettings();
    IniEntries entries{{kLegend, settings.legend ? QStringLiteral("1") : QStringLiteral("0")},
                       {kThreeD, settings.threeD ? QStringLiteral("1") : QStringLiteral("0")}};
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        entries.append({colorKey(channel), chartColorText(settings.colors[channelIndex(channel)])});
        entries.append(
            {stateKey(channel), settings.shown[channelIndex(channel)] ? QStringLiteral("1") : QStringLiteral("0")});
    }
    return file.replaceSection(kSection, entries);
}

OpResult GraphSection::load(const IniDocument& file)
{
    ChartSettings settings = ChartSettings::defaults();
    settings.legend = file.readBool(kSection, kLegend, false);
    settings.threeD = file.readBool(kSection, kThreeD, false);
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        const QString text = file.readText(kSection, colorKey(channel));
        // Text that does not parse as a color leaves the default color in place.
        if (const std::optional<ChartColor> color = parseChartColor(text))
            settings.colors[channelIndex(channel)] = *color;
        settings.shown[channelIndex(channel)] = file.readBool(kSection, stateKey(channel), false);
    }
    owner_.applyChartSettings(settings);
    // Loading always reports success, since unreadable values fall back as described above.
    return OpResult::success();
}

}  // namespace workstation
