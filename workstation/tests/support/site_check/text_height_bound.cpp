#include "text_height_bound.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>

namespace workstation::testing {
namespace {

// Qt's and LibreOffice's layouts of one font differ by rounding; the bound gives them this much.
constexpr double kWidthShare = 0.97;
// A line takes no less than this many times the font's size: the families a spreadsheet draws
// with space their lines at 1.13 em and more, and a line a little short of it still reads.
constexpr double kLeastLineSpacing = 1.1;
// Metrics come in whole dots: at ten dots per point their rounding is a tenth of a point.
constexpr double kDotsPerPoint = 10.0;
constexpr double kMetresPerPoint = 0.0254 / 72.0;

const QImage& fineDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = static_cast<int>(std::lround(kDotsPerPoint / kMetresPerPoint));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

QFontMetricsF metricsOf(const QFont& font)
{
    return QFontMetricsF(font, &fineDevice());
}

double widestDigit(const QFontMetricsF& metrics)
{
    double widest = 0.0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    return widest;
}

}  // namespace

TextHeightBound::TextHeightBound(const CellFont& defaultFont)
{
    // The wider of the sheet's default font and the spreadsheet's own 10-pt one, so that a column
    // is never taken narrower than it prints.
    for (const CellFont& font : {defaultFont, CellFont{}}) {
        QFont drawn(drawnFamily(font.family));
        drawn.setPointSizeF(font.size);
        digitWidth_ = std::max(digitWidth_, widestDigit(metricsOf(drawn)) / kDotsPerPoint);
    }
}

QString TextHeightBound::drawnFamily(const std::string& family)
{
    static std::map<std::string, QString> families;
    const auto known = families.find(family);
    if (known != families.end()) return known->second;
    QProcess match;
    match.start(QStringLiteral("fc-match"),
                {QStringLiteral("-f"), QStringLiteral("%{family[0]}"), QString::fromStdString(family)});
    match.waitForFinished();
    QString drawn = QString::fromUtf8(match.readAllStandardOutput()).trimmed();
    if (drawn.isEmpty()) drawn = QString::fromStdString(family);
    families[family] = drawn;
    return drawn;
}

double TextHeightBound::leastHeight(const QString& text, const CellFont& font, double widthDigits) const
{
    const double width = widthDigits * digitWidth_;
    if (width <= 0.0) return 0.0;
    QFont drawn(drawnFamily(font.family));
    drawn.setPointSizeF(font.size);
    drawn.setBold(font.bold);
    drawn.setItalic(font.italic);
    const QFontMetricsF metrics = metricsOf(drawn);
    double lines = 0.0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString glyphs = paragraph;
        glyphs.remove(QLatin1Char(' '));
        lines += std::max(1.0, std::ceil(kWidthShare * metrics.horizontalAdvance(glyphs) / kDotsPerPoint / width));
    }
    return lines * std::min(metrics.height() / kDotsPerPoint, kLeastLineSpacing * font.size);
}

}  // namespace workstation::testing
