/*
 * Splits semicolon-separated text into a list and removes spaces from text.
 */
#include "core/text_helpers.h"

namespace workstation {

void extractList(const QString& text, QStringList& list)
{
    qsizetype from = 0;
    // Appends to list without clearing it; a trailing semicolon adds no empty item.
    while (from < text.size()) {
        const qsizetype end = text.indexOf(QLatin1Char(';'), from);
        if (end < 0) {
            list.append(text.mid(from));
            return;
        }
        list.append(text.mid(from, end - from));
        from = end + 1;
    }
}

QString deleteSpaces(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}

}  // namespace workstation
