#pragma once
// Dates are day counts: days since 1899-12-30 00:00 local time, the fraction being the time of
// day. For negative counts the whole part is the day and the fraction's magnitude the time of
// day, so -1.25 is 1899-12-29 06:00.
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const DateTimeParts&) const = default;
};

// The current local date and time.
double nowDayCount();

// Fails for a date or time that does not exist (month 13, 30 February, hour 24) or a year
// outside 1 to 9999.
std::optional<double> toDayCount(const DateTimeParts& parts);

// Rounded to the nearest millisecond; a count outside years 1 to 9999 is clamped into them.
DateTimeParts fromDayCount(double dayCount);

// Formats by pattern: "d"/"dd" day, "m"/"mm" month, "yy"/"yyyy" year, "h"/"hh" hour,
// "n"/"nn" minute, "s"/"ss" second, "zzz" milliseconds (a doubled letter means two digits);
// every other character is copied.
std::string formatDayCount(double dayCount, std::string_view pattern);

// The forms the program shows: the short date "dd.mm.yyyy" and the long time "h:nn:ss".
std::string dateText(double dayCount);
std::string timeText(double dayCount);

}  // namespace platform::text
