#pragma once
// The entries of a current cable in the shared cable lists: "каб. " and the cable's number in the
// short list (the channel table), "токовый кабель № " and the number in the long list (the
// thermometer editor).
#include <QString>

namespace workstation::cable_entry {

QString shortText(const QString& number);
QString longText(const QString& number);
// The number of an entry of either list, its prefix compared ignoring letter case; empty for a
// text that is no cable entry.
QString numberOf(const QString& entry);
// A thermometer's cable before any is given: empty, or "00", which no cable list offers.
bool isNone(const QString& number);

}  // namespace workstation::cable_entry
