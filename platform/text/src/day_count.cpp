/*
 * Converts between calendar parts and a day count. The count's whole part is days since 1899-12-30
 * and its fraction is the time of day, and counts can also be written as text. Dates pass through
 * days since 1970-01-01 on the proleptic Gregorian calendar, shifted by the value for 1899-12-30.
 * Below zero the fraction's magnitude still measures time from midnight, so toDayCount subtracts
 * it and fromDayCount reads it back through fabs. Valid counts cover years 1 to 9999, and
 * fromDayCount clamps anything outside that range before formatDayCount expands pattern letters
 * from the parts.
 */
#include "platform/text/day_count.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>

namespace platform::text {
namespace {

constexpr long long kMsPerDay = 86'400'000;
// Day counts of 0001-01-01 00:00 and of the last millisecond of 9999-12-31. The first day's
// times of day lie below kFirstDay (the fraction's magnitude is the time), so a count is before
// year 1 only from one day lower on.
constexpr double kFirstDay = -693'593.0;
constexpr double kBeforeFirstDay = kFirstDay - 1.0;
constexpr double kLastInstant = 2'958'465.0 + (kMsPerDay - 1) / double(kMsPerDay);

bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kMonthDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
constexpr long long daysFromCivil(int year, int month, int day)
{
    // The year is counted from March, so the leap day falls at its end and March to July form a
    // 153-day run. A 400-year era has 146097 days. For 2000-03-01 this gives era 5 and day of era
    // 0, so 5 * 146097 - 719468 = 11017 days since 1970-01-01.
    long long y = month <= 2 ? year - 1 : year;
    // Rounds the era down for negative years, so yearOfEra stays between 0 and 399.
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yearOfEra = y - era * 400;
    long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(long long z, DateTimeParts& parts)
{
    // Reverses daysFromCivil. Shifted months 0 to 9 are March to December, and 10 and 11 are
    // January and February, which belong to the next year.
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long dayOfEra = z - era * 146097;
    long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long long mp = (5 * dayOfYear + 2) / 153;
    parts.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    parts.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    parts.year = static_cast<int>(yearOfEra + era * 400 + (parts.month <= 2 ? 1 : 0));
}

// Day 0 of the count; subtracting it turns days since 1970 into the count.
constexpr long long kEpochOffset = daysFromCivil(1899, 12, 30);

std::string number(int value, int width)
{
    std::string text = std::to_string(value);
    // Pads with zeros only; a value longer than width is kept whole.
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
    return text;
}

// The text of one pattern letter run starting at `pattern[pos]`; advances `pos` past what it used.
std::string field(const DateTimeParts& p, std::string_view pattern, std::size_t& pos)
{
    // Letters match regardless of case, so "DD" equals "dd". 'm' is always the month and 'n' the
    // minute.
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[pos])));
    std::size_t run = 1;
    while (pos + run < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[pos + run])) == letter)
        ++run;
    // One letter writes the value unpadded. Two or more write two digits but consume only two
    // letters, so "ddd" for day 5 writes "05" and then "5".
    auto twoOrOne = [&](int value) {
        std::size_t used = std::min<std::size_t>(run, 2);
        pos += used;
        return number(value, static_cast<int>(used));
    };
    switch (letter) {
    case 'd': return twoOrOne(p.day);
    case 'm': return twoOrOne(p.month);
    case 'h': return twoOrOne(p.hour);
    case 'n': return twoOrOne(p.minute);
    case 's': return twoOrOne(p.second);
    case 'y':
        // Four or more letters write the full year and consume four. One to three consume the
        // whole run and write two digits, so year 1234 gives "34".
        if (run >= 4) {
            pos += 4;
            return number(p.year, 4);
        }
        pos += run;
        return number(p.year % 100, 2);
    // Three or more letters write milliseconds padded to three. Fewer consume one letter and write
    // them unpadded, so 7 gives "7".
    case 'z':
        if (run >= 3) {
            pos += 3;
            return number(p.millisecond, 3);
        }
        pos += 1;
        return number(p.millisecond, 1);
    // Any other character is copied as it stands.
    default: pos += 1; return std::string(1, pattern[pos - 1]);
    }
}

}  // namespace

double nowDayCount()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // A leap second's tm_sec of 60 is clamped to 59, since toDayCount refuses 60.
    DateTimeParts parts{local.tm_year + 1900,
                        local.tm_mon + 1,
                        local.tm_mday,
                        local.tm_hour,
                        local.tm_min,
                        std::min(local.tm_sec, 59),
                        static_cast<int>(now.tv_nsec / 1'000'000)};
    // A local time outside years 1 to 9999 reads as 0, midnight of 1899-12-30.
    return toDayCount(parts).value_or(0.0);
}

std::optional<double> toDayCount(const DateTimeParts& p)
{
    // The month is checked before daysInMonth indexes with it; the || chain stops at the first
    // failure.
    if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > daysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 ||
        p.second < 0 || p.second > 59 || p.millisecond < 0 || p.millisecond > 999)
        return std::nullopt;
    const double days = static_cast<double>(daysFromCivil(p.year, p.month, p.day) - kEpochOffset);
    const long long ms = ((p.hour * 60LL + p.minute) * 60 + p.second) * 1000 + p.millisecond;
    const double time = static_cast<double>(ms) / kMsPerDay;
    // Before day 0 the time is subtracted, so 06:00 on 1899-12-29 is -1 - 0.25 = -1.25.
    return days < 0 ? days - time : days + time;
}

DateTimeParts fromDayCount(double dayCount)
{
    if (std::isnan(dayCount)) dayCount = 0;
    // Counts down to one below kFirstDay still lie on the first day, whose times fall below
    // kFirstDay; only lower counts are clamped.
    if (dayCount <= kBeforeFirstDay) dayCount = kFirstDay;
    dayCount = std::min(dayCount, kLastInstant);
    // Truncating toward zero reads -1.25 as day -1 at 06:00. Any count between -1 and 0 reads as
    // 1899-12-30, like its positive mirror.
    const double whole = std::trunc(dayCount);
    long long days = static_cast<long long>(whole);
    long long ms = std::llround(std::fabs(dayCount - whole) * kMsPerDay);
    // Rounding to the millisecond can reach a whole day, as 0.9999999999 does. The carry moves to
    // the next calendar day, which for negative counts is one step toward zero.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        ++days;
    }
    DateTimeParts parts;
    civilFromDays(days + kEpochOffset, parts);
    parts.millisecond = static_cast<int>(ms % 1000);
    parts.second = static_cast<int>(ms / 1000 % 60);
    parts.minute = static_cast<int>(ms / 60'000 % 60);
    // ms is below one day here, so hour runs from 0 to 23.
    parts.hour = static_cast<int>(ms / 3'600'000);
    return parts;
}

std::string formatDayCount(double dayCount, std::string_view pattern)
{
    const DateTimeParts parts = fromDayCount(dayCount);
    std::string out;
    for (std::size_t pos = 0; pos < pattern.size();)
        out += field(parts, pattern, pos);
    return out;
}

// dateText(0.25) is "30.12.1899".
std::string dateText(double dayCount)
{
    return formatDayCount(dayCount, "dd.mm.yyyy");
}

// timeText(0.25) is "6:00:00", with the hour unpadded.
std::string timeText(double dayCount)
{
    return formatDayCount(dayCount, "h:nn:ss");
}

}  // namespace platform::text
