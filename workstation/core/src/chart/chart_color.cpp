/*
 * Converts chart colours between text and numbers, and gives each channel a default colour. Text
 * is read as one of sixteen names, matched without regard to case, or else as an integer from 0 to
 * kLargestColor. Writing uses the name when the colour has one, and otherwise "$" followed by
 * eight upper-case hex digits.
 */
#include "core/chart/chart_color.h"

#include <array>

#include "core/channels/channel_number.h"
#include "platform/text/integer_rule.h"

namespace workstation {
namespace {

struct NamedColor {
    const char* name;
    ChartColor color;
};

constexpr std::array<NamedColor, 16> kNamedColors{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
}};

// One entry per channel; indexed through channelIndex from channel numbers that start at 1.
constexpr std::array<ChartColor, kChannelCount> kDefaultColors{
    0x0000FF, 0x008000, 0x00FFFF, 0xFF0000, 0x000000, 0x000080, 0x008080, 0x800000,
    0x800080, 0x808000, 0x808080, 0x808080, 0x00FF00, 0xFF00FF, 0xFFFFFF, 0xFFFF00,
};

constexpr ChartColor kLargestColor = 0x00FFFFFF;

}  // namespace

std::optional<ChartColor> parseChartColor(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const NamedColor& named : kNamedColors) {
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) return named.color;
    }
    const std::optional<int32_t> number = platform::text::parseInteger(trimmed.toStdString());
    // Negative values and values above kLargestColor are rejected.
    if (!number || *number < 0 || static_cast<ChartColor>(*number) > kLargestColor) return std::nullopt;
    return static_cast<ChartColor>(*number);
}

QString chartColorText(ChartColor color)
{
    for (const NamedColor& named : kNamedColors) {
        if (named.color == color) return QLatin1String(named.name);
    }
    // A colour with no name, such as 0x123456, is written as "$00123456".
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

ChartColor defaultChannelColor(int channel)
{
    // at() rejects a channel outside the table.
    return kDefaultColors.at(channelIndex(channel));
}

}  // namespace workstation
