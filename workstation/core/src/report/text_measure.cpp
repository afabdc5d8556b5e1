#include "core/report/text_measure.h"

#include <QStringList>

#include <strings.h>
#include <algorithm>
#include <cmath>

namespace workstation::report {

using platform::sheet::Font;

namespace {

// The glyph widths below are in digits of the families they are taken from, whose digit is this
// share of the font's size.
constexpr double kDigitPerPoint = 0.56;
constexpr double kCellPaddingDigits = 0.6;
constexpr double kBoldWidening = 1.1;
// A cell with less room than the narrowest glyph shows no text at all.
constexpr double kNarrowestGlyph = 0.6;
// A word broken within a line leaves up to its widest glyph of the line empty.
constexpr double kWidestGlyph = 1.8;

struct Family {
    const char* name;
    double width;  // its glyphs across, to those of the families the glyph widths are taken from
};

// The families whose metrics the fonts a spreadsheet prints with on this system keep: the common
// ones and those that stand in for them.
constexpr Family kFamilies[] = {
    {"Arial", 1.0},
    {"Helvetica", 1.0},
    {"Liberation Sans", 1.0},
    {"Nimbus Sans", 1.0},
    {"Times New Roman", 1.0},
    {"Times", 1.0},
    {"Liberation Serif", 1.0},
    {"Nimbus Roman", 1.0},
    {"Arial Narrow", 0.85},
    {"Liberation Sans Narrow", 0.85},
    {"Nimbus Sans Narrow", 0.85},
    {"Courier New", 1.15},
    {"Courier", 1.15},
    {"Liberation Mono", 1.15},
    {"Nimbus Mono PS", 1.15},
};
// A line's height to the font's size: the stand-ins state ascents and descents of up to 1.38 times
// their size, bold ones a little more.
constexpr double kLineHeight = 1.45;
// Any other family prints in a font found for it, as wide and tall as the widest and tallest of
// those.
constexpr Family kUnknownFamily{"", 1.25};
constexpr double kUnknownLineHeight = 1.5;
// The narrowest digits a default font of a family not known may have, to those of the glyph table.
constexpr double kNarrowestDigits = 0.85;

const Family* knownFamily(const Font& font)
{
    const auto found = std::find_if(std::begin(kFamilies), std::end(kFamilies), [&font](const Family& family) {
        return strcasecmp(family.name, font.family.c_str()) == 0;
    });
    return found == std::end(kFamilies) ? nullptr : found;
}

const Family& familyOf(const Font& font)
{
    const Family* known = knownFamily(font);
    return known != nullptr ? *known : kUnknownFamily;
}

double lineHeight(const Font& font)
{
    return (knownFamily(font) != nullptr ? kLineHeight : kUnknownLineHeight) * font.size;
}

double digitsOf(const Font& normal)
{
    const Family* known = knownFamily(normal);
    return known != nullptr ? known->width : kNarrowestDigits;
}

// A glyph of the font across, in digits of the default font: a family's digits and glyphs scale
// alike, so that the same family needs no factor.
double glyphScale(const Font& font, const Font& normal)
{
    const bool sameFamily = strcasecmp(font.family.c_str(), normal.family.c_str()) == 0;
    const double across = sameFamily ? 1.0 : familyOf(font).width / digitsOf(normal);
    return across * font.size / normal.size * (font.bold ? kBoldWidening : 1.0);
}

// A glyph's advance in digits of the same font, taken at the wide end of its kind.
double glyphWidth(QChar c)
{
    static const QString kWide = QStringLiteral("ЖШЩЮФМWMжшщюыфmw");
    if (c.isSpace()) return 0.5;
    if (c.isDigit()) return 1.0;
    if (c == QChar(0x2116) || c == QLatin1Char('%') || c == QLatin1Char('@')) return kWidestGlyph;
    if (kWide.contains(c)) return c.isUpper() ? 1.75 : 1.35;
    if (c.isUpper()) return 1.45;
    if (c.isLower()) return 1.05;
    return kNarrowestGlyph;
}

double textWidth(const QString& text)
{
    double width = 0.0;
    for (QChar c : text)
        width += glyphWidth(c);
    return width;
}

// Lines a wrapped text takes in `room` digits of the default font, its glyphs `scale` times as
// wide as the glyph table's.
double wrappedLines(const QString& text, double room, double scale)
{
    if (!(room >= kNarrowestGlyph * scale)) return 0.0;
    const double blank = glyphWidth(QLatin1Char(' ')) * scale;
    double lines = 0.0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        ++lines;
        double line = 0.0;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const double rest = textWidth(word) * scale;
            if (line > 0.0) {
                if (line + blank + rest <= room) {
                    line += blank + rest;
                    continue;
                }
                ++lines;
            }
            // A word wider than the cell runs on over as many lines as it fills.
            const double filled = std::max(room - kWidestGlyph * scale, kNarrowestGlyph * scale);
            const double runOn = std::max(0.0, std::ceil(rest / filled) - 1.0);
            lines += runOn;
            line = rest - runOn * filled;
        }
    }
    return lines;
}

}  // namespace

double wrappedTextHeight(const QString& text, double width, const Font& font, const Font& normal)
{
    const double lines = wrappedLines(text, width - kCellPaddingDigits, glyphScale(font, normal));
    return lines * lineHeight(font);
}

double digitWidth(const Font& normal)
{
    return kDigitPerPoint * normal.size * digitsOf(normal);
}

}  // namespace workstation::report
