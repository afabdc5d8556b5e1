#pragma once
// Channel colours as the project file stores them: 0x00BBGGRR, written as one of the sixteen basic
// names or as "$" and eight hexadecimal digits.
#include <QString>

#include <cstdint>
#include <optional>

#include "core/vocabulary/vocabulary.h"

namespace workstation {

using ChartColor = std::uint32_t;  // 0x00BBGGRR

// A basic name (any letter case) or a whole number 0..$00FFFFFF; anything else, a negative number
// included, is no colour.
std::optional<ChartColor> parseChartColor(const QString& text);
QString chartColorText(ChartColor color);
// The colour of channel 1..16 in a new project.
ChartColor defaultChannelColor(int channel);

inline int colorRed(ChartColor c)
{
    return static_cast<int>(c & 0xFFU);
}
inline int colorGreen(ChartColor c)
{
    return static_cast<int>((c >> 8) & 0xFFU);
}
inline int colorBlue(ChartColor c)
{
    return static_cast<int>((c >> 16) & 0xFFU);
}
inline ChartColor chartColorFromRgb(int red, int green, int blue)
{
    return static_cast<ChartColor>(red) | (static_cast<ChartColor>(green) << 8) | (static_cast<ChartColor>(blue) << 16);
}

}  // namespace workstation
