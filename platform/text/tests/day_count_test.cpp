/*
 * Tests the conversion between calendar parts and a day count whose zero is midnight of
 * 1899-12-30, with the fraction holding the time of day. One parameterised suite pairs dates with
 * counts and checks both directions. Others feed dates that must be refused, counts outside years
 * 1 to 9999, rounding cases, display patterns and the local clock.
 */
#include "platform/text/day_count.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <utility>

namespace platform::text {

// Lets GoogleTest print a DateTimeParts in failure messages. It is found by argument-dependent
// lookup because it sits in the type's namespace.
void PrintTo(const DateTimeParts& p, std::ostream* os)
{
    *os << p.year << '-' << p.month << '-' << p.day << ' ' << p.hour << ':' << p.minute << ':' << p.second << '.'
        << p.millisecond;
}

namespace {

struct Day {
    DateTimeParts parts;
    double count;
};

class DayCount : public testing::TestWithParam<Day> {};

TEST_P(DayCount, EncodesAndDecodes)
{
    EXPECT_EQ(toDayCount(GetParam().parts), GetParam().count);
    EXPECT_EQ(fromDayCount(GetParam().count), GetParam().parts);
}

// Before day zero the whole part counts days back, while the fraction's size still adds the time
// forward. For example, 1899-12-29 is day -1 and 06:00 is 0.25, giving -1.25, and 22:30 is 22.5/24
// = 0.9375 past day -693593.
INSTANTIATE_TEST_SUITE_P(Cases, DayCount,
                         testing::Values(Day{{1899, 12, 30}, 0.0}, Day{{1899, 12, 31}, 1.0}, Day{{1900, 1, 1}, 2.0},
                                         Day{{2023, 3, 15}, 45000.0}, Day{{2000, 1, 1, 12}, 36526.5},
                                         Day{{2024, 2, 29, 18}, 45351.75}, Day{{1899, 12, 29, 6}, -1.25},
                                         Day{{1, 1, 1}, -693593.0}, Day{{1, 1, 1, 12}, -693593.5},
                                         Day{{1, 1, 1, 22, 30}, -693593.9375}, Day{{9999, 12, 31}, 2958465.0}));

class DayCountRefuses : public testing::TestWithParam<DateTimeParts> {};

TEST_P(DayCountRefuses, DatesThatDoNotExist)
{
    EXPECT_FALSE(toDayCount(GetParam()).has_value());
}

// 1900-02-29 is refused because a century year is a leap year only when divisible by 400. Hour 24,
// minute 60, second 60 and millisecond 1000 each lie one past their range.
INSTANTIATE_TEST_SUITE_P(Cases, DayCountRefuses,
                         testing::Values(DateTimeParts{2023, 2, 29}, DateTimeParts{1900, 2, 29},
                                         DateTimeParts{2024, 4, 31}, DateTimeParts{2024, 13, 1},
                                         DateTimeParts{2024, 0, 1}, DateTimeParts{2024, 1, 0}, DateTimeParts{0, 1, 1},
                                         DateTimeParts{10000, 1, 1}, DateTimeParts{2024, 1, 1, 24},
                                         DateTimeParts{2024, 1, 1, 0, 60}, DateTimeParts{2024, 1, 1, 0, 0, 60},
                                         DateTimeParts{2024, 1, 1, 0, 0, 0, 1000}));

TEST(DayCount, RoundsToTheMillisecondAcrossMidnight)
{
    EXPECT_EQ(fromDayCount(45000.7), (DateTimeParts{2023, 3, 15, 16, 48, 0, 0}));
    // The fraction falls short of a whole day by less than half a millisecond, so it rounds up and
    // carries into midnight of day 45000.
    EXPECT_EQ(fromDayCount(44999.9999999999), (DateTimeParts{2023, 3, 15, 0, 0, 0, 0}));
}

// Outside years 1 to 9999 the first or the last instant; on the first day the time stays.
TEST(DayCount, ClampsIntoYearsOneTo9999)
{
    const DateTimeParts first{1, 1, 1};
    const DateTimeParts last{9999, 12, 31, 23, 59, 59, 999};
    // -693594 is the day before 1-1-1, so it and anything lower, infinity included, give the first
    // instant; -693593.75 is still on 1-1-1 and keeps its 18:00.
    const std::pair<double, DateTimeParts> cases[] = {
        {-693594.0, first},
        {-693594.25, first},
        {-1e300, first},
        {-std::numeric_limits<double>::infinity(), first},
        {-693593.75, {1, 1, 1, 18}},
        {2958466.0, last},
        {std::numeric_limits<double>::infinity(), last},
    };
    for (const auto& [count, parts] : cases)
        EXPECT_EQ(fromDayCount(count), parts) << count;
}

struct Formatted {
    double count;
    std::string pattern;
    std::string text;
};

class DayCountText : public testing::TestWithParam<Formatted> {};

TEST_P(DayCountText, FollowsThePattern)
{
    EXPECT_EQ(formatDayCount(GetParam().count, GetParam().pattern), GetParam().text);
}

// Each part has a single significant digit, so padded and unpadded pattern letters give visibly
// different text.
const double kMorning = *toDayCount({2023, 3, 5, 7, 4, 9, 45});

// One letter writes a part unpadded and two or more pad it, with n standing for minutes.
// Characters that are no pattern letter, the non-ASCII ones included, are copied as they stand.
INSTANTIATE_TEST_SUITE_P(Cases, DayCountText,
                         testing::Values(Formatted{kMorning, "dd.mm.yyyy", "05.03.2023"},
                                         Formatted{kMorning, "d.m.yy", "5.3.23"},
                                         Formatted{kMorning, "dd/mm/yy", "05/03/23"},
                                         Formatted{kMorning, "hh:nn:ss", "07:04:09"},
                                         Formatted{kMorning, "h:n:s.zzz", "7:4:9.045"},
                                         Formatted{kMorning, "Дата: dd.mm.yyyy", "Дата: 05.03.2023"}));

TEST(DayCount, ProgramForms)
{
    EXPECT_EQ(dateText(kMorning), "05.03.2023");
    EXPECT_EQ(timeText(kMorning), "7:04:09");
}

TEST(DayCount, NowIsTheLocalClock)
{
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_sec may reach 60 on a leap second, which toDayCount refuses, so it is capped at 59.
    double expected = *toDayCount({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                   std::min(local.tm_sec, 59)});
    EXPECT_NEAR(nowDayCount(), expected, 60.0 / 86400.0);
}

}  // namespace
}  // namespace platform::text
