#include "platform/text/float_format.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace platform::text {
namespace {

// A decimal number d0.d1d2... times 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const
    {
        return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    }
    char digitAt(int index) const
    {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
    }
};

// Enough digits that any rounding to at most 18 digits sees ties exactly.
constexpr int kExactDigits = 60;
constexpr int kMaxDigits = 18;
constexpr double kLog10Of2 = 0.30102999566398119521;

// The digits and exponent of to_chars' scientific text.
Decimal scientificDecimal(std::string_view text)
{
    Decimal d;
    if (text.starts_with('-')) {
        d.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    d.digits.reserve(e);
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    std::string_view exponent = text.substr(e + 1);
    if (exponent.starts_with('+')) exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), d.exponent);
    return d;
}

Decimal exactDecimal(long double v)
{
    char buffer[kExactDigits + 16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, kExactDigits - 1);
    return scientificDecimal(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// Keeps the first `keep` digits, rounding half away from zero; `keep` may be 0 or less when
// the rounding position lies before the first digit.
Decimal roundTo(const Decimal& exact, int keep)
{
    Decimal d{exact.negative, {}, exact.exponent};
    if (keep <= 0) {
        if (keep == 0 && exact.digitAt(0) >= '5') return {exact.negative, "1", exact.exponent + 1};
        return {exact.negative, "0", 0};
    }
    d.digits = exact.digits.substr(0, static_cast<std::size_t>(keep));
    d.digits.resize(static_cast<std::size_t>(keep), '0');
    if (exact.digitAt(keep) < '5') return d;
    for (int i = keep - 1; i >= 0; --i) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            return d;
        }
        d.digits[i] = '0';
    }
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();
    ++d.exponent;
    return d;
}

// Rounds like roundTo, but toward zero where rounding away from it would pass the largest long
// double, so that every text written reads back as a finite value.
Decimal roundWithinRange(const Decimal& exact, int keep)
{
    static const Decimal kLargest = exactDecimal(std::numeric_limits<long double>::max());
    Decimal d = roundTo(exact, keep);
    const bool beyond = d.exponent > kLargest.exponent ||
                        (d.exponent == kLargest.exponent && d.digits > kLargest.digits.substr(0, d.digits.size()));
    if (!beyond) return d;
    return {exact.negative, exact.digits.substr(0, static_cast<std::size_t>(keep)), exact.exponent};
}

__extension__ typedef unsigned __int128 Wide;

// Every power of five up to 5^27 is below 2^63, so a 64-bit mantissa times one fits 127 bits.
constexpr int kLargestFivePower = 27;

constexpr std::array<std::uint64_t, kLargestFivePower + 1> kPowersOfFive = [] {
    std::array<std::uint64_t, kLargestFivePower + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 5;
    return powers;
}();

constexpr std::uint64_t powerOfTen(int n)
{
    std::uint64_t power = 1;
    for (int i = 0; i < n; ++i)
        power *= 10;
    return power;
}

// A whole number cut from a product, and whether what was cut off is half or more.
struct Cut {
    std::uint64_t whole = 0;
    bool halfOrMore = false;
};

std::optional<Cut> cutQuotient(Wide numerator, Wide denominator)
{
    const Wide whole = numerator / denominator;
    if (whole > std::numeric_limits<std::uint64_t>::max()) return std::nullopt;
    const Wide rest = numerator % denominator;
    return Cut{static_cast<std::uint64_t>(whole), rest >= denominator - rest};
}

// mantissa * 2^binary * 10^decimal, exactly, while every step fits 128 bits.
std::optional<Cut> scaledExactly(std::uint64_t mantissa, int binary, int decimal)
{
    if (std::abs(decimal) > kLargestFivePower) return std::nullopt;
    if (decimal >= 0) {
        const Wide product = Wide{mantissa} * kPowersOfFive[static_cast<std::size_t>(decimal)];
        const int shift = binary + decimal;
        if (shift >= 0) {
            if (shift >= 64 || product > (Wide{std::numeric_limits<std::uint64_t>::max()} >> shift))
                return std::nullopt;
            return Cut{static_cast<std::uint64_t>(product << shift), false};
        }
        if (shift <= -128) return std::nullopt;
        return cutQuotient(product, Wide{1} << -shift);
    }
    const Wide five = kPowersOfFive[static_cast<std::size_t>(-decimal)];
    const int shift = binary + decimal;
    if (shift >= 0) return shift < 64 ? cutQuotient(Wide{mantissa} << shift, five) : std::nullopt;
    return shift > -64 ? cutQuotient(Wide{mantissa}, five << -shift) : std::nullopt;
}

// v rounded to `keep` digits half away from zero in integer arithmetic, for the magnitudes where
// it fits 128 bits (about 1E-13 to 1E40 for 15 digits); nothing for the others.
std::optional<Decimal> roundedExactly(long double v, int keep)
{
    int binary = 0;
    const long double fraction = std::frexp(std::fabs(v), &binary);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    binary -= 64;
    const std::uint64_t lowest = powerOfTen(keep - 1);
    const std::uint64_t beyond = powerOfTen(keep);
    // The estimate is the exponent or one below it.
    int exponent = static_cast<int>(std::floor((binary + 63) * kLog10Of2));
    for (int attempt = 0; attempt < 2; ++attempt, ++exponent) {
        const std::optional<Cut> cut = scaledExactly(mantissa, binary, keep - 1 - exponent);
        if (!cut) return std::nullopt;
        if (cut->whole >= beyond) continue;
        if (cut->whole < lowest) return std::nullopt;
        std::uint64_t whole = cut->whole + (cut->halfOrMore ? 1 : 0);
        int decimalExponent = exponent;
        if (whole == beyond) {
            whole = lowest;
            ++decimalExponent;
        }
        return Decimal{v < 0, std::to_string(whole), decimalExponent};
    }
    return std::nullopt;
}

std::string fixedText(const Decimal& d, int decimals)
{
    std::string out = d.negative && !d.isZero() ? "-" : "";
    if (d.exponent < 0) out += '0';
    for (int i = 0; i <= d.exponent; ++i)
        out += d.digitAt(i);
    if (decimals > 0) out += '.';
    for (int i = 1; i <= decimals; ++i)
        out += d.digitAt(d.exponent + i);
    return out;
}

std::string exponentText(const Decimal& d)
{
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
    return out + 'E' + std::to_string(d.exponent);
}

std::optional<std::string> nonFiniteText(long double v)
{
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    return std::nullopt;
}

// Number texts never follow the process locale.
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos;
}

// True when the whole text is [sign] digits [. digits] [E [sign] digits] with at least one
// mantissa digit.
bool isPlainNumber(std::string_view text)
{
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    std::size_t mantissaDigits = skipDigits(text, pos) - pos;
    pos += mantissaDigits;
    if (pos < text.size() && text[pos] == '.') {
        std::size_t end = skipDigits(text, pos + 1);
        mantissaDigits += end - pos - 1;
        pos = end;
    }
    if (mantissaDigits == 0) return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
        std::size_t end = skipDigits(text, pos);
        if (end == pos) return false;
        pos = end;
    }
    return pos == text.size();
}

}  // namespace

std::string formatGeneral(long double v, int significant)
{
    if (auto text = nonFiniteText(v)) return *text;
    if (v == 0) return "0";
    significant = std::clamp(significant, 1, kMaxDigits);
    std::optional<Decimal> rounded = roundedExactly(v, significant);
    Decimal d = rounded ? *std::move(rounded) : roundWithinRange(exactDecimal(v), significant);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.exponent >= -5 && d.exponent < significant)
        return fixedText(d, std::max(0, static_cast<int>(d.digits.size()) - 1 - d.exponent));
    return exponentText(d);
}

std::string formatFixed(long double v, int precision, int digits)
{
    if (auto text = nonFiniteText(v)) return *text;
    precision = std::clamp(precision, 1, kMaxDigits);
    digits = std::clamp(digits, 0, kMaxDigits);
    if (v == 0) return fixedText(Decimal{false, "0", 0}, digits);
    const Decimal exact = exactDecimal(v);
    const Decimal bySignificance = roundTo(exact, precision);
    if (bySignificance.exponent >= precision) return formatGeneral(v, precision);
    // The coarser of the two roundings decides, and it is made once from the exact value.
    const int keepForDecimals = exact.exponent + 1 + digits;
    if (keepForDecimals >= precision) return fixedText(bySignificance, digits);
    return fixedText(roundTo(exact, keepForDecimals), digits);
}

std::optional<long double> parseFloat(std::string_view text)
{
    while (text.starts_with(' '))
        text.remove_prefix(1);
    while (text.ends_with(' '))
        text.remove_suffix(1);
    if (!isPlainNumber(text)) return std::nullopt;
    // A magnitude below the smallest normal long double reads as the nearest subnormal or zero,
    // so the small values that formatGeneral writes come back; only overflow fails.
    const std::string terminated(text);
    char* end = nullptr;
    const long double value = strtold_l(terminated.c_str(), &end, cLocale());
    if (end != terminated.c_str() + terminated.size() || std::isinf(value)) return std::nullopt;
    return value;
}

}  // namespace platform::text
