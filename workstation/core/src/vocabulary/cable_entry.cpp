/*
 * Builds the short and long list entries for a cable number and recovers the number from either
 * form.
 */
#include "core/vocabulary/cable_entry.h"

namespace workstation::cable_entry {

namespace {

const QString kShortPrefix = QStringLiteral("каб. ");
const QString kLongPrefix = QStringLiteral("токовый кабель № ");

}  // namespace

QString shortText(const QString& number)
{
    return kShortPrefix + number;
}

QString longText(const QString& number)
{
    return kLongPrefix + number;
}

QString numberOf(const QString& entry)
{
    for (const QString& prefix : {kShortPrefix, kLongPrefix}) {
        // Prefixes match case-insensitively; an entry with neither prefix gives an empty number,
        // which isNone treats as no cable.
        if (entry.startsWith(prefix, Qt::CaseInsensitive)) return entry.mid(prefix.size());
    }
    return {};
}

bool isNone(const QString& number)
{
    return number.isEmpty() || number == QStringLiteral("00");
}

}  // namespace workstation::cable_entry
