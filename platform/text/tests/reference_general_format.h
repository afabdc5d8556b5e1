#pragma once
// The general format as it was first written, for tests and fuzzing to hold the fast one to:
// every exact digit of the value, rounded half away from zero to the digits asked for. Slow,
// and plainly right.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace platform::text::reference {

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
inline constexpr int kExactDigits = 60;
inline constexpr int kMaxDigits = 18;

inline Decimal exactDecimal(long double v)
{
    char buffer[kExactDigits + 16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, kExactDigits - 1);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    Decimal d;
    if (text.starts_with('-')) {
        d.negative = true;
        text.remove_prefix(1);
    }
    std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    std::string_view exponent = text.substr(e + 1);
    if (exponent.starts_with('+')) exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), d.exponent);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero; `keep` may be 0 or less when
// the rounding position lies before the first digit.
inline Decimal roundTo(const Decimal& exact, int keep)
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
inline Decimal roundWithinRange(const Decimal& exact, int keep)
{
    static const Decimal kLargest = exactDecimal(std::numeric_limits<long double>::max());
    Decimal d = roundTo(exact, keep);
    const bool beyond = d.exponent > kLargest.exponent ||
                        (d.exponent == kLargest.exponent && d.digits > kLargest.digits.substr(0, d.digits.size()));
    if (!beyond) return d;
    return {exact.negative, exact.digits.substr(0, static_cast<std::size_t>(keep)), exact.exponent};
}

inline std::string fixedText(const Decimal& d, int decimals)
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

inline std::string exponentText(const Decimal& d)
{
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
    return out + 'E' + std::to_string(d.exponent);
}

inline std::string formatGeneral(long double v, int significant)
{
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0) return "0";
    significant = std::clamp(significant, 1, kMaxDigits);
    Decimal d = roundWithinRange(exactDecimal(v), significant);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.exponent >= -5 && d.exponent < significant)
        return fixedText(d, std::max(0, static_cast<int>(d.digits.size()) - 1 - d.exponent));
    return exponentText(d);
}

}  // namespace platform::text::reference
