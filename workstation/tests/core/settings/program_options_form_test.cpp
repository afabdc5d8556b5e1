/*
 * Tests ProgramOptionsForm, which loads the automatic-start options from the [Program] section of
 * vesk.ini through ProgramIni, applies its click rules and saves them back. The parameterised
 * cases write a project file p.prj and an ini whose DIR/ placeholder becomes the temporary folder.
 * Each then compares every option and whether the project field is enabled. Other tests cover an
 * ini that cannot be read, the two automatic loads excluding each other, and a save that writes
 * its own keys and leaves the rest.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/settings/program_options_form.h"
#include "temp_file.h"

namespace workstation {
namespace {

struct ShownCase {
    const char* name;
    QByteArray program;  // the section's lines; a project file "p.prj" exists
    ProgramOptions shown;
    bool projectEnabled;
};

class ProgramOptionsShownTest : public ::testing::TestWithParam<ShownCase> {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.path() + QLatin1Char('/'); }
};

TEST_P(ProgramOptionsShownTest, OpensWithTheseBoxes)
{
    ASSERT_TRUE(testing::writeFixture(folder() + "p.prj", "[Common]\r\n"));
    ASSERT_TRUE(testing::writeFixture(
        folder() + "vesk.ini", "[Program]\r\n" + QByteArray(GetParam().program).replace("DIR/", folder().toUtf8())));
    const ProgramOptionsForm form = ProgramOptionsForm::load(ProgramIni(folder()));
    ProgramOptions expected = GetParam().shown;
    // The expected path gets the same replacement; an empty expected path has no placeholder and
    // stays empty.
    expected.prjLoad.replace(QStringLiteral("DIR/"), folder());
    const ProgramOptions& shown = form.options();
    EXPECT_EQ(shown.autoLoadLast, expected.autoLoadLast);
    EXPECT_EQ(shown.autoLoad, expected.autoLoad);
    EXPECT_EQ(shown.autoRead, expected.autoRead);
    EXPECT_EQ(shown.autoNew, expected.autoNew);
    EXPECT_EQ(shown.prjLoad, expected.prjLoad);
    EXPECT_EQ(form.projectEnabled(), GetParam().projectEnabled);
}

// With no keys only AutoRead and AutoNew are ticked; AutoLoad with an existing project keeps both
// and enables the project. With a missing project AutoLoad is dropped and the path emptied. With
// both loads set, AutoLoadLast wins, AutoLoad is cleared, and the project stays disabled although
// the path is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, ProgramOptionsShownTest,
    ::testing::Values(
        ShownCase{"NoKeys", "", {false, false, true, true, {}}, false},
        ShownCase{
            "ExistingProject", "AutoLoad=1\r\nPrjLoad=DIR/p.prj\r\n", {false, true, true, true, "DIR/p.prj"}, true},
        ShownCase{"MissingProject", "AutoLoad=1\r\nPrjLoad=DIR/gone.prj\r\n", {false, false, true, true, {}}, false},
        ShownCase{"BothAutoLoads",
                  "AutoLoadLast=1\r\nAutoLoad=1\r\nPrjLoad=DIR/p.prj\r\nAutoRead=0\r\nAutoNew=0\r\n",
                  {true, false, false, false, "DIR/p.prj"},
                  false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ProgramOptionsForm, AnUnreadableFileUnticksEveryBox)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(folder + "vesk.ini"));  // a folder where the file should be
    const ProgramOptionsForm form = ProgramOptionsForm::load(ProgramIni(folder));
    const ProgramOptions& shown = form.options();
    // Unlike the no-keys case, where two boxes come out ticked, a failed read leaves every box
    // clear, and saving into the same path reports kSaveFailed.
    EXPECT_FALSE(shown.autoLoadLast || shown.autoLoad || shown.autoRead || shown.autoNew);
    EXPECT_EQ(form.save(ProgramIni(folder)), options_texts::kSaveFailed);
}

TEST(ProgramOptionsForm, TheTwoAutomaticLoadsExcludeEachOther)
{
    QTemporaryDir dir;
    ProgramOptionsForm form = ProgramOptionsForm::load(ProgramIni(dir.path() + QLatin1Char('/')));
    // Ticking AutoLoad enables the project; ticking AutoLoadLast then clears AutoLoad and disables
    // it, and ticking AutoLoad again clears AutoLoadLast.
    form.click(OptionBox::AutoLoad, true);
    EXPECT_TRUE(form.projectEnabled());
    form.click(OptionBox::AutoLoadLast, true);
    EXPECT_FALSE(form.options().autoLoad);
    EXPECT_FALSE(form.projectEnabled());
    form.click(OptionBox::AutoLoad, true);
    EXPECT_FALSE(form.options().autoLoadLast);
    // With AutoLoad ticked again, unticking AutoNew leaves the project enabled.
    form.click(OptionBox::AutoNew, false);
    EXPECT_TRUE(form.projectEnabled());
    EXPECT_FALSE(form.options().autoNew);
}

TEST(ProgramOptionsForm, OkWritesTheFiveKeysAndKeepsTheOthers)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // ComplFunc and PrjLast are not among the form's keys, and PrjLoad names a file that does not
    // exist.
    ASSERT_TRUE(testing::writeFixture(folder + "vesk.ini",
                                      "[Program]\r\nComplFunc=1\r\nPrjLast=/a.prj\r\nPrjLoad=/gone.prj\r\n"));
    const ProgramIni ini(folder);
    ProgramOptionsForm form = ProgramOptionsForm::load(ini);
    form.click(OptionBox::AutoRead, false);
    EXPECT_EQ(form.save(ini), options_texts::kSaved);
    EXPECT_TRUE(ini.readBool(ini_sections::kProgram, "ComplFunc", false));
    EXPECT_EQ(ini.readText(ini_sections::kProgram, "PrjLast"), QStringLiteral("/a.prj"));
    // The default "x" does not come back, so PrjLoad is written, and it is empty because its
    // project was missing at load.
    EXPECT_EQ(ini.readText(ini_sections::kProgram, "PrjLoad", "x"), QString());
    EXPECT_EQ(ini.readText(ini_sections::kProgram, "AutoRead"), QStringLiteral("0"));
    // AutoNew had no key and is written with its ticked default, 1.
    EXPECT_EQ(ini.readText(ini_sections::kProgram, "AutoNew"), QStringLiteral("1"));
}

}  // namespace
}  // namespace workstation
