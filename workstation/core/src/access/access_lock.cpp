/*
 * Decides what an access word unlocks by matching it against five entries, one per access level
 * 0..3 and one for hiding the menu, each kept as "hex salt$hex digest". AccessWordHash makes and
 * checks such entries with a salted, repeated SHA-256. AccessLock starts from built-in entries and
 * lets each non-empty value of the Access Lock section replace its own. decide and
 * commandLineAccess both rest on levelForWord.
 */
#include "core/access/access_lock.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include "core/program/program_ini.h"

namespace workstation {

namespace {

constexpr int kHashRounds = 10000;
// A 16-byte salt gives 32 hex characters before the separator, and the 32-byte digest gives 64
// after it.
constexpr int kSaltBytes = 16;
const QChar kEntrySeparator = QLatin1Char('$');

// The built-in words of levels 0..3 and the hide word, as salted hashes only.
const std::array<QString, kAccessEntryCount> kBuiltInEntries = {
    QStringLiteral("a0e16bc33997e867efd97281402093cc$10a809d8733c381ce4af635ec6294096e35d55e92eabe580b3603d433d58c8ce"),
    QStringLiteral("368171fcf174cccac7e7f15c8fa5d753$72070ba04f40c52c4d94a530b139e87ca8ffe1bd14d215a4a650633f08a98ad8"),
    QStringLiteral("c442b1323fa23e8875f95fe916e2dc3a$862bb700d9c6dc47d81ad4a94fcbcfea2030c7231aa2472389215e0989dac88f"),
    QStringLiteral("aad448c15fd3f402f8f94a41307871f5$2422cc4fa3fa6a43a8029caf7df42080388709cda5984c9f1722dd693687675d"),
    QStringLiteral("5a05cf7e4606ff48f0067a2379d7f437$8a39615f1059fb5968052376f97c5408f0ae4ab5829f522cfd4a3ac84b01f32b"),
};

// The salt and the word's UTF-8 bytes are hashed once, then the hash is rehashed with the salt
// appended kHashRounds more times, 10001 hashes in all; the result is always 32 bytes.
QByteArray digest(const QString& word, const QByteArray& salt)
{
    QByteArray hash = QCryptographicHash::hash(salt + word.toUtf8(), QCryptographicHash::Sha256);
    for (int round = 0; round < kHashRounds; ++round) {
        hash = QCryptographicHash::hash(hash + salt, QCryptographicHash::Sha256);
    }
    return hash;
}

// Every byte is compared, so the time taken does not tell how much of a guess was right.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

QString AccessWordHash::make(const QString& word, const QByteArray& salt)
{
    return QString::fromLatin1(salt.toHex()) + kEntrySeparator + QString::fromLatin1(digest(word, salt).toHex());
}

QString AccessWordHash::makeWithRandomSalt(const QString& word)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return make(word, salt);
}

bool AccessWordHash::matches(const QString& entry, const QString& word)
{
    const QStringList parts = entry.split(kEntrySeparator);
    // An entry with no separator, more than one, or an empty side never matches, so a damaged ini
    // value leaves its level unreachable.
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty()) return false;
    const QByteArray salt = QByteArray::fromHex(parts[0].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[1].toLatin1());
    // 32 is the SHA-256 digest size, so a digest text of any other length is refused before any
    // hashing.
    if (salt.isEmpty() || expected.size() != 32) return false;
    return sameBytes(digest(word, salt), expected);
}

const QString AccessLock::kSection = QStringLiteral("Access Lock");
const std::array<QString, kAccessEntryCount> AccessLock::kKeys = {QStringLiteral("Level0"), QStringLiteral("Level1"),
                                                                  QStringLiteral("Level2"), QStringLiteral("Level3"),
                                                                  QStringLiteral("Hide")};

AccessLock::AccessLock() : entries_(kBuiltInEntries)
{
}

AccessLock AccessLock::fromIni(const ProgramIni& ini)
{
    AccessLock lock;
    for (int i = 0; i < kAccessEntryCount; ++i) {
        // An empty or absent key keeps the built-in entry, so the ini can replace a word but not
        // remove it.
        const QString stored = ini.readText(kSection, kKeys[i]);
        if (!stored.isEmpty()) lock.entries_[i] = stored;
    }
    return lock;
}

std::optional<AccessLevel> AccessLock::levelForWord(const QString& word) const
{
    // Levels are tried from 0 up and the first match wins, so a word opening two levels gets the
    // lower one; the hide entry is not tried here.
    for (int level = 0; level < kHideEntry; ++level) {
        if (AccessWordHash::matches(entries_[level], word)) return static_cast<AccessLevel>(level);
    }
    return std::nullopt;
}

AccessDecision AccessLock::decide(const QString& word) const
{
    AccessDecision decision;
    decision.level = levelForWord(word);
    // The hide entry is checked only when no level matched, so a word valid for both yields its
    // level.
    decision.hidesMenu = !decision.level && AccessWordHash::matches(entries_[kHideEntry], word);
    return decision;
}

CommandLineAccess commandLineAccess(const QStringList& arguments, const AccessLock& lock)
{
    CommandLineAccess access;
    // Takes exactly one argument after the program name, starting with "-"; "-abc" is checked as
    // "abc". Anything else leaves access at its defaults.
    if (arguments.size() != 2 || !arguments[1].startsWith(QLatin1Char('-'))) return access;
    if (const auto level = lock.levelForWord(arguments[1].mid(1))) {
        access.level = *level;
        access.menuVisible = true;
    }
    return access;
}

}  // namespace workstation
