/*
 * Small text helpers: splitting semicolon lists, removing spaces, and parsing and formatting real
 * numbers through the platform float routines.
 */
#include "core/text/text_helpers.h"

#include <cmath>

#include "platform/text/float_format.h"

namespace workstation {

void extractList(const QString& text, QStringList& list)
{
    qsizetype from = 0;
    // Appends to list without clearing it. Example: "a;;b;" adds "a", "" and "b"; a trailing
    // semicolon adds no empty item, and an empty text adds nothing.
    while (from < text.size()) {
        const qsizetype end = text.indexOf(QLatin1Char(';'), from);
        if (end < 0) {
            list.append(text.mid(from));
            return;
        }
        list.append(text.mid(from, end - from));
        from = end + 1;
    }
}

QString deleteSpaces(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}

std::optional<double> parseStoredReal(const QString& text)
{
    const auto value = platform::text::parseFloat(text.toStdString());
    if (!value) return std::nullopt;
    const auto result = static_cast<double>(*value);
    // Infinite and NaN results count as unparsable.
    if (!std::isfinite(result)) return std::nullopt;
    return result;
}

std::optional<double> parseOperatorNumber(const QString& text)
{
    QString plain = text.trimmed();
    // Operator input may use a comma as the decimal separator, so " 1,5 " parses as 1.5.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return parseStoredReal(plain);
}

QString editNumberText(double value)
{
    std::string text = platform::text::formatFixed(value, 18, 5);
    // Exponent forms (beyond 18 digits) keep their mantissa as it is.
    if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
        // Trailing zeros are dropped, then a bare point: a text of 2.50000 becomes 2.5, and
        // 3.00000 becomes 3.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return QString::fromStdString(text);
}

}  // namespace workstation
