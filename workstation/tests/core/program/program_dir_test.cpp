/*
 * Checks programDir. With the override variable unset, it gives the folder that holds the test
 * binary, ending in a slash. With the variable set, its value wins.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>

#include "core/program/program_dir.h"

namespace workstation {
namespace {

TEST(ProgramDir, IsTheFolderOfTheProgramWithASeparator)
{
    unsetenv(kProgramDirOverrideVariable);
    const QString dir = programDir();
    EXPECT_TRUE(dir.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("workstation_core_tests")));
}

TEST(ProgramDir, TheOverrideVariableWins)
{
    setenv(kProgramDirOverrideVariable, "/tmp/somewhere/", 1);
    EXPECT_EQ(programDir(), QStringLiteral("/tmp/somewhere/"));
    // A value without a trailing slash gets one added, as the next expectation shows.
    setenv(kProgramDirOverrideVariable, "/tmp/other", 1);
    EXPECT_EQ(programDir(), QStringLiteral("/tmp/other/"));
    unsetenv(kProgramDirOverrideVariable);
}

}  // namespace
}  // namespace workstation
