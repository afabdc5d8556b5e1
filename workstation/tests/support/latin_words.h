#pragma once
// What of a text shown to the operator is in Latin letters once the names it may carry (paths,
// file and function names) are taken out: the system's English reasons, if any are left.
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace workstation::testing {

inline QStringList latinWords(QString text, const QStringList& names)
{
    for (const QString& name : names)
        text.remove(name);
    QStringList words;
    for (const QRegularExpressionMatch& word : QRegularExpression(QStringLiteral("[A-Za-z]+")).globalMatch(text))
        words << word.captured();
    return words;
}

}  // namespace workstation::testing
