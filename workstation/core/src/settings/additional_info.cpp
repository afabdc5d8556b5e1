/*
 * Converts additional information between a list of lines and one text in which kSeparator comes
 * before, between and after the lines. It also rejects any line that contains the separator, since
 * that line would split when read back.
 */
#include "core/settings/additional_info.h"

namespace workstation::additional_info {

QStringList lines(const QString& text)
{
    QStringList result;
    qsizetype from = text.indexOf(kSeparator);
    while (from >= 0) {
        const qsizetype next = text.indexOf(kSeparator, from + 1);
        // Text before the first separator and after the last is ignored, so a last line with no
        // closing separator is lost.
        if (next < 0) break;
        result.append(text.mid(from + 1, next - from - 1));
        from = next;
    }
    return result;
}

QString text(const QStringList& lines)
{
    // An empty list gives an empty text, and lines() of an empty text gives an empty list, so the
    // empty case round-trips.
    if (lines.isEmpty()) return {};
    return kSeparator + lines.join(kSeparator) + kSeparator;
}

OpResult check(const QStringList& lines)
{
    for (const QString& line : lines) {
        if (line.contains(kSeparator)) {
            return OpResult::failure(QStringLiteral("Символ \"|\" в дополнительных сведениях недопустим: он разделяет "
                                                    "строки в файле проекта. Уберите его из строки \"%1\".")
                                         .arg(line));
        }
    }
    return OpResult::success();
}

}  // namespace workstation::additional_info
