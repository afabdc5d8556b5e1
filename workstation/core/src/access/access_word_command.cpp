/*
 * Command-line mode that reads an access word from standard input and prints a ready
 * "Key=salt$digest" line for the Access Lock section.
 */
#include "core/access/access_word_command.h"

#include <QTextStream>

#include <algorithm>

#include "core/access/access_lock.h"

namespace workstation {

namespace {

QString usage()
{
    const QStringList keys(AccessLock::kKeys.begin(), AccessLock::kKeys.end());
    return QStringLiteral(
               "Использование: vesk %1 %2\n"
               "Слово читается одной строкой со стандартного ввода.\n")
        .arg(kHashAccessWordSwitch, keys.join(QLatin1Char('|')));
}

}  // namespace

bool isHashAccessWordCommand(const QStringList& arguments)
{
    return arguments.size() >= 2 && arguments[1] == kHashAccessWordSwitch;
}

int hashAccessWord(const QStringList& arguments, QTextStream& in, QTextStream& out, QTextStream& err)
{
    // Exactly three arguments, the last one of the lock keys; anything else prints the usage and
    // returns 1.
    const bool knownKey =
        arguments.size() == 3 && std::ranges::find(AccessLock::kKeys, arguments[2]) != AccessLock::kKeys.end();
    if (!knownKey) {
        err << usage() << Qt::flush;
        return 1;
    }
    const QString& key = arguments[2];
    // Prompt and errors go to err, so out carries only the entry line.
    err << QStringLiteral("Введите слово доступа для %1 одной строкой:\n").arg(key) << Qt::flush;
    const QString word = in.readLine();
    if (word.isEmpty()) {
        err << QStringLiteral("Слово доступа не задано: пустая строка\n") << Qt::flush;
        return 1;
    }
    // A fresh random salt each run gives a different line for the same word.
    out << key << QLatin1Char('=') << AccessWordHash::makeWithRandomSalt(word) << QLatin1Char('\n') << Qt::flush;
    return 0;
}

}  // namespace workstation
