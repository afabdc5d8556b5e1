/*
 * Tests ProgramIni over a vesk.ini in a temporary folder. It covers start-up and option defaults
 * and the parsing of booleans, text and reals. It also covers writes that keep other keys and
 * sections, section replacement and key order, and writes that fail or are refused. Each fixture
 * test reads and writes through one ProgramIni, built on the folder path with a trailing slash.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/program/program_ini.h"
#include "temp_file.h"

namespace workstation {
namespace {

class ProgramIniTest : public ::testing::Test {
protected:
    void writeIni(const QByteArray& content)
    {
        ASSERT_TRUE(testing::writeFixture(dir.filePath(QStringLiteral("vesk.ini")), content));
    }
    QByteArray iniBytes() const
    {
        QFile file(dir.filePath(QStringLiteral("vesk.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared before ini, so the folder exists by the time ini is built from its path.
    QTemporaryDir dir;
    ProgramIni ini{dir.path() + QLatin1Char('/')};
};

TEST_F(ProgramIniTest, MissingFileGivesTheStartUpDefaults)
{
    const StartupOptions options = ini.readStartupOptions();
    EXPECT_TRUE(options.autoNew);
    EXPECT_FALSE(options.autoLoad);
    EXPECT_FALSE(options.autoLoadLast);
    EXPECT_FALSE(options.autoRead);
    EXPECT_FALSE(options.complFunc);
    EXPECT_TRUE(options.prjLoad.isEmpty());
    // The options dialog shows an absent AutoRead ticked.
    EXPECT_TRUE(ini.readProgramOptions().autoRead);
}

TEST_F(ProgramIniTest, OptionsSetInTheFileAreRead)
{
    // A lower-case section name, a CRLF after it and plain LF lines are all accepted.
    // AutoLoadLast=7 reads as true. PrjLoad's surrounding spaces are trimmed, and its non-ASCII
    // bytes must come back as the expected name.
    writeIni(
        "[program]\r\nAutoNew=0\nAutoLoad=1\nAutoLoadLast=7\nAutoRead=1\nComplFunc=1\n"
        "PrjLoad= /data/\xcf\xf0\xee\xe5\xea\xf2.prj \nPrjLast=/data/last.prj\n");
    const StartupOptions options = ini.readStartupOptions();
    EXPECT_FALSE(options.autoNew);
    EXPECT_TRUE(options.autoLoad);
    EXPECT_TRUE(options.autoLoadLast);
    EXPECT_TRUE(options.autoRead);
    EXPECT_TRUE(options.complFunc);
    EXPECT_EQ(options.prjLoad, QStringLiteral("/data/Проект.prj"));
    EXPECT_EQ(options.prjLast, QStringLiteral("/data/last.prj"));
}

TEST_F(ProgramIniTest, BadValuesGiveTheDefaults)
{
    // None of these values is a plain integer: a word, an empty value, a decimal and trailing
    // letters after a space. So each key keeps its default.
    writeIni("[Program]\nAutoNew=yes\nAutoLoad=\nAutoLoadLast=1.0\nComplFunc= 1x\n");
    const StartupOptions options = ini.readStartupOptions();
    EXPECT_TRUE(options.autoNew);
    EXPECT_FALSE(options.autoLoad);
    EXPECT_FALSE(options.autoLoadLast);
    EXPECT_FALSE(options.complFunc);
}

TEST_F(ProgramIniTest, WritingOptionsKeepsTheOtherKeysAndSections)
{
    writeIni("[Program]\nComplFunc=1\nPrjLast=old.prj\n[Current Cable Values]\n01=0.5\n");
    // Only autoLoad and prjLoad are changed. The ComplFunc=1 and the other section written
    // beforehand must survive, and the empty last project clears PrjLast.
    ProgramOptions options;
    options.autoLoad = true;
    options.prjLoad = QStringLiteral("/p/Проект.prj");
    ASSERT_TRUE(ini.writeProgramOptions(options).ok);
    ASSERT_TRUE(ini.writeLastProject(QString()).ok);

    EXPECT_TRUE(ini.readStartupOptions().complFunc);
    EXPECT_TRUE(ini.readStartupOptions().prjLast.isEmpty());
    EXPECT_EQ(ini.readProgramOptions().prjLoad, QStringLiteral("/p/Проект.prj"));
    EXPECT_EQ(ini.keys(ini_sections::kCurrentCableValues), QStringList{QStringLiteral("01")});
    // Windows-1251 and CRLF in the file.
    EXPECT_TRUE(iniBytes().contains("PrjLoad=/p/\xcf\xf0\xee\xe5\xea\xf2.prj\r\n"));
}

TEST_F(ProgramIniTest, ReplacingASectionKeepsTheGivenOrder)
{
    writeIni("[Exemplary Termometers]\nThermometer 5=a\nThermometer 2=b\n");
    // keys() gives the file's order, 5 before 2, not a sorted one.
    EXPECT_EQ(ini.keys(ini_sections::kThermometers),
              QStringList({QStringLiteral("Thermometer 5"), QStringLiteral("Thermometer 2")}));
    // Replacing drops both old keys, leaving only the single given entry.
    ASSERT_TRUE(
        ini.replaceSection(ini_sections::kThermometers, {{QStringLiteral("Thermometer 0"), QStringLiteral("x")}}).ok);
    const IniEntries entries = ini.entries(ini_sections::kThermometers);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].second, QStringLiteral("x"));
}

TEST_F(ProgramIniTest, AFailedWriteIsReportedAndNamesTheFile)
{
    // The folder does not exist, so the write fails and the error carries the file name.
    const ProgramIni nowhere(dir.path() + QStringLiteral("/absent/"));
    const OpResult written = nowhere.writeLastProject(QStringLiteral("x.prj"));
    EXPECT_FALSE(written.ok);
    EXPECT_TRUE(written.error.contains(QStringLiteral("vesk.ini")));
}

TEST_F(ProgramIniTest, AValueTheFileCannotHoldIsRefusedAndNothingIsWritten)
{
    writeIni("[Program]\nPrjLast=old.prj\n");
    // A newline would split the value, so the write is refused and PrjLast keeps its old text.
    EXPECT_FALSE(ini.writeLastProject(QStringLiteral("a\nb")).ok);
    EXPECT_EQ(ini.readStartupOptions().prjLast, QStringLiteral("old.prj"));
}

// A real beyond a double would be written back as "INF", which no reader takes.
TEST_F(ProgramIniTest, AFloatBeyondADoubleGivesTheDefault)
{
    // 1E400 and -1E2500 overflow a double, so the given default comes back. 2.5 is read after its
    // spaces are trimmed.
    writeIni("[Current Cable Values]\n01=1E400\n02=-1E2500\n03= 2.5 \n");
    EXPECT_EQ(ini.readFloat(ini_sections::kCurrentCableValues, QStringLiteral("01"), 0.0), 0.0);
    EXPECT_EQ(ini.readFloat(ini_sections::kCurrentCableValues, QStringLiteral("02"), 1.0), 1.0);
    EXPECT_EQ(ini.readFloat(ini_sections::kCurrentCableValues, QStringLiteral("03"), 0.0), 2.5);
}

TEST(ProgramIniFormats, BooleansAndFloats)
{
    EXPECT_EQ(ProgramIni::boolText(true), QStringLiteral("1"));
    EXPECT_EQ(ProgramIni::floatText(0.5), QStringLiteral("0.5"));
    // Whole reals are written without a fractional part.
    EXPECT_EQ(ProgramIni::floatText(12.0), QStringLiteral("12"));
}

}  // namespace
}  // namespace workstation
