/*
 * Tests the access lock. It checks which words grant a level or only hide the menu, and that
 * salted word hashes differ on every call yet match only their exact word. It checks that entries
 * of the wrong shape match nothing and that ini entries replace the built-in ones one level at a
 * time. It also checks how command-line switches set the level and the menu. The parameterised
 * suites carry their cases in small structs with a PrintTo, so a failing case is named by its
 * input.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/access/access_lock.h"
#include "core/program/program_ini.h"

namespace workstation {
namespace {

struct WordCase {
    const char* word;
    std::optional<AccessLevel> level;
    bool hidesMenu;
};

// Without this, gtest prints an unknown struct as raw bytes; here only the word is printed, so a
// failing case can be read at a glance.
void PrintTo(const WordCase& c, std::ostream* os)
{
    *os << '"' << c.word << '"';
}

class AccessWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(AccessWordTest, BuiltInEntriesAcceptExactlyTheirWords)
{
    const AccessLock lock;
    const AccessDecision decision = lock.decide(QString::fromUtf8(GetParam().word));
    EXPECT_EQ(decision.level, GetParam().level);
    EXPECT_EQ(decision.hidesMenu, GetParam().hidesMenu);
    // levelForWord has to agree with decide's level in every case, including the word that only
    // hides the menu, which grants no level.
    EXPECT_EQ(lock.levelForWord(QString::fromUtf8(GetParam().word)), GetParam().level);
}

// Apart from the exact words, a change of case, a leading or trailing space, the empty string and
// a level word with its last character dropped all decide to no level and a visible menu.
INSTANTIATE_TEST_SUITE_P(Words, AccessWordTest,
                         ::testing::Values(WordCase{"vorn", 0, false}, WordCase{"tazelk", 1, false},
                                           WordCase{"qib", 2, false}, WordCase{"drumnex4", 3, false},
                                           WordCase{"wemb", std::nullopt, true}, WordCase{"Vorn", std::nullopt, false},
                                           WordCase{" vorn", std::nullopt, false},
                                           WordCase{"vorn ", std::nullopt, false}, WordCase{"", std::nullopt, false},
                                           WordCase{"drumnex", std::nullopt, false}));

TEST(AccessWordHash, SaltedHashesDifferPerEntryAndMatchTheirWord)
{
    const QString a = AccessWordHash::makeWithRandomSalt(QStringLiteral("слово"));
    const QString b = AccessWordHash::makeWithRandomSalt(QStringLiteral("слово"));
    // Two hashes of one word differ, so the salt changes per call. Each hash still matches the
    // word, a change of case does not match, and the hash text never contains the plain word.
    EXPECT_NE(a, b);
    EXPECT_TRUE(AccessWordHash::matches(a, QStringLiteral("слово")));
    EXPECT_TRUE(AccessWordHash::matches(b, QStringLiteral("слово")));
    EXPECT_FALSE(AccessWordHash::matches(a, QStringLiteral("Слово")));
    EXPECT_FALSE(a.contains(QStringLiteral("слово")));
}

TEST(AccessWordHash, MalformedEntriesMatchNothing)
{
    // None of these entries has the shape of a valid hash, so none of them may match, not even the
    // empty word.
    for (const QString& entry : {QString(), QStringLiteral("$"), QStringLiteral("00$"), QStringLiteral("zz$zz"),
                                 QStringLiteral("abcd"), QStringLiteral("ab$cd$ef")}) {
        EXPECT_FALSE(AccessWordHash::matches(entry, QString())) << entry.toStdString();
    }
}

TEST(AccessLock, EntriesInTheIniReplaceTheBuiltInOnesOneByOne)
{
    QTemporaryDir dir;
    const ProgramIni ini(dir.path() + QLatin1Char('/'));
    // Only Level0 is written. Level 0 therefore takes the new word and loses its built-in one,
    // while level 1 keeps its built-in word.
    ASSERT_TRUE(ini.writeValues(AccessLock::kSection, {{QStringLiteral("Level0"),
                                                        AccessWordHash::makeWithRandomSalt(QStringLiteral("новое"))}})
                    .ok);
    const AccessLock lock = AccessLock::fromIni(ini);
    EXPECT_EQ(lock.levelForWord(QStringLiteral("новое")), AccessLevel{0});
    EXPECT_FALSE(lock.levelForWord(QStringLiteral("vorn")).has_value());
    EXPECT_EQ(lock.levelForWord(QStringLiteral("tazelk")), AccessLevel{1});
}

struct CommandLineCase {
    QStringList arguments;
    AccessLevel level;
    bool menuVisible;
};

// Prints only the arguments after the program path, joined by spaces.
void PrintTo(const CommandLineCase& c, std::ostream* os)
{
    *os << '"' << c.arguments.mid(1).join(QLatin1Char(' ')).toStdString() << '"';
}

class CommandLineAccessTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineAccessTest, OnlyOneExactSwitchCounts)
{
    // A default AccessLock, so only the built-in words count here.
    const CommandLineAccess access = commandLineAccess(GetParam().arguments, AccessLock());
    EXPECT_EQ(access.level, GetParam().level);
    EXPECT_EQ(access.menuVisible, GetParam().menuVisible);
}

const QString kProgramPath = QStringLiteral("/opt/vesk/vesk");

// With no switch the level is 2 and the menu hidden. An exact switch grants its level and shows
// the menu. A wrong word, a missing dash, the menu-hiding word, a trailing space or any extra
// argument all leave level 2 with the menu hidden.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineAccessTest,
    ::testing::Values(CommandLineCase{{kProgramPath}, 2, false},
                      CommandLineCase{{kProgramPath, QStringLiteral("-vorn")}, 0, true},
                      CommandLineCase{{kProgramPath, QStringLiteral("-drumnex4")}, 3, true},
                      CommandLineCase{{kProgramPath, QStringLiteral("-qib")}, 2, true},
                      CommandLineCase{{kProgramPath, QStringLiteral("-wrong")}, 2, false},
                      CommandLineCase{{kProgramPath, QStringLiteral("vorn")}, 2, false},
                      CommandLineCase{{kProgramPath, QStringLiteral("-wemb")}, 2, false},
                      CommandLineCase{{kProgramPath, QStringLiteral("-vorn ")}, 2, false},
                      CommandLineCase{{kProgramPath, QStringLiteral("-vorn"), QStringLiteral("x")}, 2, false}));

}  // namespace
}  // namespace workstation
