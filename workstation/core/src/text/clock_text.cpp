/*
 * Converts a QDateTime into the platform's day count and formats the date and time texts from that
 * count.
 */
#include "core/text/clock_text.h"

#include "platform/text/day_count.h"

namespace workstation {

double dayCountOf(const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    const platform::text::DateTimeParts parts{date.year(),   date.month(),  date.day(), time.hour(),
                                              time.minute(), time.second(), time.msec()};
    // A moment the platform cannot convert counts as day 0.0, so both texts then show the date and
    // time of that day count.
    return platform::text::toDayCount(parts).value_or(0.0);
}

QString dateText(const QDateTime& moment)
{
    return QString::fromStdString(platform::text::dateText(dayCountOf(moment)));
}

QString timeText(const QDateTime& moment)
{
    return QString::fromStdString(platform::text::timeText(dayCountOf(moment)));
}

}  // namespace workstation
