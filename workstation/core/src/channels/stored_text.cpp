/*
 * Checks text before it is stored. storedTextProblem rejects '|', line breaks, and any character
 * that does not survive a CP1251 round trip. keyNameProblem adds the rules for names used as INI
 * keys. Each returns the first problem's message, or nullopt when there is none.
 */
#include "core/channels/stored_text.h"

#include "core/text/cp1251_text.h"

namespace workstation {

std::optional<QString> storedTextProblem(const QString& text)
{
    if (text.contains(QLatin1Char('|'))) return QStringLiteral("Символ \"|\" недопустим в этом поле.");
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QStringLiteral("Перевод строки недопустим в этом поле.");
    // Characters lost when encoding to CP1251 and back change the text.
    if (fromCp1251(toCp1251(text)) != text)
        return QStringLiteral("Текст содержит символы, которые нельзя сохранить в файле.");
    return std::nullopt;
}

std::optional<QString> keyNameProblem(const QString& name)
{
    if (auto problem = storedTextProblem(name)) return problem;
    if (name.contains(QLatin1Char('='))) return QStringLiteral("Символ \"=\" недопустим в имени.");
    // In INI a leading '[' starts a section and a leading ';' starts a comment.
    if (name.startsWith(QLatin1Char('[')) || name.startsWith(QLatin1Char(';')))
        return QStringLiteral("Имя не может начинаться с \"[\" или \";\".");
    return std::nullopt;
}

}  // namespace workstation
