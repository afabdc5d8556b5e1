#pragma once
// The date and time as the program shows them ("dd.mm.yyyy", "h:nn:ss").
#include <QDateTime>
#include <QString>

namespace workstation {

// Days since 1899-12-30, the fraction the time of day, as the device's dates are kept.
double dayCountOf(const QDateTime& moment);

QString dateText(const QDateTime& moment);
QString timeText(const QDateTime& moment);

}  // namespace workstation
