#pragma once
// The additional information of a project: free lines that the protocols print. The project file
// keeps them as one text, every line preceded by "|" and one "|" after the last ("|a|b|"); no
// lines give the empty text.
#include <QString>
#include <QStringList>

#include "core/runtime/op_result.h"

namespace workstation::additional_info {

inline constexpr QChar kSeparator = QLatin1Char('|');

// Everything up to the first "|" is dropped, then each piece up to the next "|" is a line.
QStringList lines(const QString& text);
// The stored text of these lines; empty for none. The lines must not hold the separator.
QString text(const QStringList& lines);
// Refused with a message naming the character when a line holds the separator, which would
// come back from the file as two lines.
OpResult check(const QStringList& lines);

}  // namespace workstation::additional_info
