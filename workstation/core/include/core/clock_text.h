#pragma once
// The date and time as the program shows them ("dd.mm.yyyy", "h:nn:ss").
#include <QDateTime>
#include <QString>

namespace workstation {

QString dateText(const QDateTime& moment);
QString timeText(const QDateTime& moment);

}  // namespace workstation
