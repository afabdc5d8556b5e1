#pragma once
// The lock of the ADC settings. The words are kept only as salted hashes: in the program ini file
// when an administrator has set them there, else the built-in defaults.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace workstation {

class ProgramIni;

using AccessLevel = uint8_t;  // 0 full .. 3 special
inline constexpr AccessLevel kStartAccessLevel = 2;

// The five entries of the lock: one per level, then the word that hides the ADC settings menu.
inline constexpr int kAccessEntryCount = 5;
inline constexpr int kHideEntry = 4;

// "salt$hash", both hexadecimal; the hash is iterated SHA-256 over salt and word.
class AccessWordHash {
public:
    static QString make(const QString& word, const QByteArray& salt);
    static QString makeWithRandomSalt(const QString& word);
    // Compares the whole word, with letter case, untrimmed. A malformed entry matches nothing.
    static bool matches(const QString& entry, const QString& word);
};

// What the lock dialog does with a word: a level word sets the level and shows the ADC settings
// menu, the hide word hides the menu and keeps the level, anything else changes nothing.
struct AccessDecision {
    std::optional<AccessLevel> level;
    bool hidesMenu = false;
};

class AccessLock {
public:
    // Section and keys in the program ini file: "Level0".."Level3", "Hide".
    static const QString kSection;
    static const std::array<QString, kAccessEntryCount> kKeys;

    AccessLock();  // the built-in entries
    // Entries present in the file replace the built-in ones, each on its own.
    static AccessLock fromIni(const ProgramIni& ini);

    // The level of a level word; nothing for any other text (the hide word included).
    std::optional<AccessLevel> levelForWord(const QString& word) const;
    AccessDecision decide(const QString& word) const;

private:
    std::array<QString, kAccessEntryCount> entries_;
};

// Start-up: the level and the visibility of the ADC settings menu from the program's arguments
// (the first is the program). Recognised only as exactly one argument "-" + a level word;
// otherwise level 2 and the menu hidden.
struct CommandLineAccess {
    AccessLevel level = kStartAccessLevel;
    bool menuVisible = false;
};
CommandLineAccess commandLineAccess(const QStringList& arguments, const AccessLock& lock);

}  // namespace workstation
