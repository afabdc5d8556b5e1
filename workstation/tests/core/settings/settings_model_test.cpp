/*
 * Tests SettingsModel, which holds a project's [Common] settings. It loads and saves them through
 * IniDocument, falls back to defaults for values that do not fit, and takes its port list from a
 * scripted port search. It also keeps the save-mode boxes and the additional-info text, and clears
 * the shared initialized flag when the link's port or address changes. The fixture sets
 * ScriptedPortSearch to report three ports, fills the model's lists, and counts calls of the
 * modified and refresh callbacks. Parameterised suites reuse this fixture and add a case struct.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/program/program_ini.h"
#include "core/settings/additional_info.h"
#include "core/settings/settings_model.h"
#include "core/testing/scripted_port_search.h"
#include "core/text/cp1251_text.h"
#include "core/vocabulary/vocabulary.h"
#include "temp_file.h"

namespace workstation {

// Found by gtest through argument-dependent lookup, so a failed comparison of link settings prints
// port, baud and address; the address is cast to int so it prints as a number.
void PrintTo(const LinkSettings& link, std::ostream* out)
{
    *out << link.port.toStdString() << ' ' << link.baud << ' ' << int(link.address);
}

namespace {

// The ports the scripted search reports, in order, so index 0 is COM1 and index 2 is COM7.
const QStringList kPorts{QStringLiteral("COM1"), QStringLiteral("COM3"), QStringLiteral("COM7")};

using PortSearch = testing::ScriptedPortSearch;

class SettingsModelTest : public ::testing::Test {
protected:
    SettingsModelTest()
    {
        // found and result are class-level members of the scripted search, so each fixture resets
        // them before filling the lists.
        PortSearch::found = "COM1;COM3;COM7;";
        PortSearch::result = 0;
        model.onMarkModified([this] { ++modifiedCount; });
        model.setRefreshHandler([this] { ++refreshCount; });
        EXPECT_TRUE(model.fillPortLists(portix));
    }

    IniDocument fileWith(const QByteArray& common)
    {
        const QString path = dir.filePath(QStringLiteral("p.prj"));
        // fileWith writes a p.prj whose [Common] section holds the given lines and opens it; each
        // call overwrites the same file.
        EXPECT_TRUE(testing::writeFixture(path, "[Common]\r\n" + common));
        return IniDocument::open(path);
    }

    QTemporaryDir dir;
    std::atomic<bool> initialized{false};
    // initialized is declared before model, so it exists when the model is built from it.
    SettingsModel model{initialized};
    PortixFunctions portix = PortSearch::functions();
    int modifiedCount = 0;
    int refreshCount = 0;
};

TEST_F(SettingsModelTest, CommonRoundTripKeepsEveryValueAndTheKeyOrder)
{
    const QByteArray stored =
        "[Common]\r\nActivePage=3\r\nFIO=Иванов\r\nOrg=ЦСМ\r\nTemper=21.5\r\nPress=750\r\nHumid=60\r\nTypeUst=УПТ\r\n"
        "System=VESK\r\nClass=0.1\r\nAdditionalInfo=|a||\r\nPressureUnite=1\r\nNumber=1001\r\nCOMPort=COM3\r\n"
        "BaudRate=19200\r\nAddress=7\r\nTempCorrect=12\r\nFileSave=/tmp/r.txt\r\nAutoSave=1\r\nSaveTime=30\r\n";
    const QString path = dir.filePath(QStringLiteral("p.prj"));
    // The fixture is stored in cp1251, so the Cyrillic values must come back through that
    // encoding.
    ASSERT_TRUE(testing::writeFixture(path, QByteArray::fromStdString(toCp1251(QString::fromUtf8(stored)))));
    ASSERT_TRUE(model.load(IniDocument::open(path)));
    EXPECT_EQ(modifiedCount, 0);
    EXPECT_EQ(model.verifier(), QStringLiteral("Иванов"));
    // COM3 is in the scanned list, 19200 an accepted rate and 7 a valid address, so all three are
    // kept.
    EXPECT_EQ(model.linkSettings(), (LinkSettings{QStringLiteral("COM3"), 19200, 7}));
    // PressureUnite=1 selects the unit named кПа.
    EXPECT_EQ(model.pressureUnitName(), QStringLiteral("кПа"));
    EXPECT_TRUE(model.periodicSave());
    // "|a||" splits into the line a and one empty line.
    EXPECT_EQ(model.additionalInfoLines(), QStringList({QStringLiteral("a"), QString()}));

    // ActivePage is written from this source, so it returns 3 to match the stored file.
    model.setActivePageSource([] { return 3; });
    IniDocument out = IniDocument::open(dir.filePath(QStringLiteral("out.prj")));
    ASSERT_TRUE(model.save(out));
    IniDocument original = IniDocument::open(path);
    // Comparing the entry lists checks both the values and their order against the original.
    EXPECT_EQ(out.entries(project_sections::kCommon), original.entries(project_sections::kCommon));
}

// The expected link, pressure unit, temperature correction and save time after loading the given
// [Common] lines.
struct UnfitCase {
    const char* name;
    QByteArray common;
    LinkSettings link;
    int pressureUnit;
    int tempCorrect;
    int saveTime;
};

class SettingsModelUnfitTest : public SettingsModelTest, public ::testing::WithParamInterface<UnfitCase> {};

TEST_P(SettingsModelUnfitTest, TakesTheDefaultOfTheKey)
{
    ASSERT_TRUE(model.load(fileWith(GetParam().common)));
    EXPECT_EQ(model.linkSettings(), GetParam().link);
    EXPECT_EQ(model.pressureUnit(), GetParam().pressureUnit);
    EXPECT_EQ(model.tempCorrect(), GetParam().tempCorrect);
    EXPECT_EQ(model.saveTime(), GetParam().saveTime);
}

// The link after a load with nothing usable: the first scanned port, 300 baud and address 1.
const LinkSettings kFirstAt300{QStringLiteral("COM1"), 300, 1};

// COM9 is not scanned, so the first port is taken though 9600 baud is kept, and com7 matches COM7
// regardless of case. 115200 is not an offered rate. PressureUnite=2 gives -1 but text gives 0.
// Addresses 256 and 2.5 fall back to 1. TempCorrect accepts 255, but -1 falls back to 5. SaveTime
// of 0 or 100 falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsModelUnfitTest,
    ::testing::Values(
        UnfitCase{"Empty", "", kFirstAt300, 0, 5, 1},
        UnfitCase{"PortNotPresent", "COMPort=COM9\r\nBaudRate=9600\r\n", {QStringLiteral("COM1"), 9600, 1}, 0, 5, 1},
        UnfitCase{"PortInOtherCase", "COMPort=com7\r\n", {QStringLiteral("COM7"), 300, 1}, 0, 5, 1},
        UnfitCase{"UnknownBaud", "BaudRate=115200\r\n", kFirstAt300, 0, 5, 1},
        UnfitCase{"PressureUnitTwo", "PressureUnite=2\r\n", kFirstAt300, -1, 5, 1},
        UnfitCase{"PressureUnitText", "PressureUnite=kPa\r\n", kFirstAt300, 0, 5, 1},
        UnfitCase{"AddressOutOfRange", "Address=256\r\n", kFirstAt300, 0, 5, 1},
        UnfitCase{"AddressNotWhole", "Address=2.5\r\n", kFirstAt300, 0, 5, 1},
        UnfitCase{"TempCorrectNegative", "TempCorrect=-1\r\n", kFirstAt300, 0, 5, 1},
        UnfitCase{"TempCorrectTop", "TempCorrect=255\r\n", kFirstAt300, 0, 255, 1},
        UnfitCase{"SaveTimeZero", "SaveTime=0\r\n", kFirstAt300, 0, 5, 1},
        UnfitCase{"SaveTimeAbove", "SaveTime=100\r\n", kFirstAt300, 0, 5, 1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SettingsModelTest, WithoutPortsTheLinkHasNoPort)
{
    // An empty scan leaves nothing to select, so the stored COM1 cannot be matched and the index
    // is -1.
    PortSearch::found = "";
    ASSERT_TRUE(model.fillPortLists(portix));
    ASSERT_TRUE(model.load(fileWith("COMPort=COM1\r\n")));
    EXPECT_EQ(model.portIndex(), -1);
    EXPECT_EQ(model.linkSettings().port, QString());
}

TEST_F(SettingsModelTest, ClearResetsTheProjectValuesAndKeepsTheResultsFile)
{
    ASSERT_TRUE(model.load(
        fileWith("FIO=x\r\nNumber=5\r\nAdditionalInfo=|a|\r\nPressureUnite=1\r\nCOMPort=COM7\r\nBaudRate=600\r\n"
                 "Address=9\r\nTempCorrect=0\r\nFileSave=r.txt\r\nAutoSave=1\r\nSaveTime=20\r\n")));
    // clear restores the new-project values, with 9600 baud where a failed load gives 300, keeps
    // the results file and never calls the modified callback.
    model.clear();
    EXPECT_EQ(model.verifier(), QString());
    EXPECT_EQ(model.systemNumber(), QString());
    EXPECT_EQ(model.additionalInfo(), QString());
    EXPECT_EQ(model.pressureUnit(), 0);
    EXPECT_EQ(model.linkSettings(), (LinkSettings{QStringLiteral("COM1"), 9600, 1}));
    EXPECT_EQ(model.tempCorrect(), 5);
    EXPECT_EQ(model.saveTime(), 1);
    EXPECT_FALSE(model.periodicSave());
    EXPECT_EQ(model.resultsFile(), QStringLiteral("r.txt"));
    EXPECT_EQ(modifiedCount, 0);
}

TEST_F(SettingsModelTest, ClearKeepsContinuousSaveWhenThePeriodicBoxWasClear)
{
    model.clickSaveBox(SaveBox::Continuous, true);
    // Only the continuous box was ticked, and clear leaves it ticked.
    model.clear();
    EXPECT_TRUE(model.continuousSave());
}

struct ClickCase {
    const char* name;
    std::vector<std::pair<SaveBox, bool>> clicks;
    bool periodic;
    bool continuous;
};

class SaveModeTest : public SettingsModelTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SaveModeTest, AtMostOneBoxAndThePeriodOnlyWithThePeriodicBox)
{
    for (const auto& [box, ticked] : GetParam().clicks) {
        model.clickSaveBox(box, ticked);
    }
    EXPECT_EQ(model.periodicSave(), GetParam().periodic);
    EXPECT_EQ(model.continuousSave(), GetParam().continuous);
    // The save time field is enabled exactly when the periodic box is ticked.
    EXPECT_EQ(model.saveTimeEnabled(), GetParam().periodic);
}

// Ticking one box clears the other, and unticking either box, even one already clear, leaves both
// clear.
INSTANTIATE_TEST_SUITE_P(
    Clicks, SaveModeTest,
    ::testing::Values(
        ClickCase{"Periodic", {{SaveBox::Periodic, true}}, true, false},
        ClickCase{"Continuous", {{SaveBox::Continuous, true}}, false, true},
        ClickCase{"PeriodicClearsContinuous", {{SaveBox::Continuous, true}, {SaveBox::Periodic, true}}, true, false},
        ClickCase{"ContinuousClearsPeriodic", {{SaveBox::Periodic, true}, {SaveBox::Continuous, true}}, false, true},
        ClickCase{
            "UntickingEitherClearsBoth", {{SaveBox::Periodic, true}, {SaveBox::Continuous, false}}, false, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SettingsModelTest, LoadingTheBoxAppliesTheRuleOnlyWhenItChanges)
{
    model.clickSaveBox(SaveBox::Continuous, true);
    // AutoSave=0 matches the clear periodic box, so loading changes nothing and continuous stays
    // ticked.
    ASSERT_TRUE(model.load(fileWith("AutoSave=0\r\n")));
    EXPECT_TRUE(model.continuousSave());  // unchanged box: nothing else changes
    // AutoSave=1 ticks the periodic box, which clears continuous by the same rule as a click.
    ASSERT_TRUE(model.load(fileWith("AutoSave=1\r\n")));
    EXPECT_TRUE(model.periodicSave());
    EXPECT_FALSE(model.continuousSave());
}

struct LinesCase {
    const char* name;
    QString text;
    QStringList lines;
};

class AdditionalInfoTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(AdditionalInfoTest, StoredTextAndLinesCorrespond)
{
    // lines and text are inverses on these cases: every line follows a bar and the text ends with
    // one, and an empty text has no lines.
    EXPECT_EQ(additional_info::lines(GetParam().text), GetParam().lines);
    EXPECT_EQ(additional_info::text(GetParam().lines), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AdditionalInfoTest,
    ::testing::Values(LinesCase{"NoLines", QString(), {}},
                      LinesCase{"LineAndEmptyLine", QStringLiteral("|a||"), {QStringLiteral("a"), QString()}},
                      LinesCase{"TwoLines", QStringLiteral("|a|b|"), {QStringLiteral("a"), QStringLiteral("b")}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(AdditionalInfoLines, ATextWithoutSeparatorOrItsTailGivesNoLine)
{
    // Only text between two bars makes a line: abc has none, and in x|a|b the leading x and the
    // trailing b are dropped.
    EXPECT_EQ(additional_info::lines(QStringLiteral("abc")), QStringList());
    EXPECT_EQ(additional_info::lines(QStringLiteral("x|a|b")), QStringList({QStringLiteral("a")}));
}

TEST_F(SettingsModelTest, AdditionalInfoRefusesTheSeparatorAndMarksOnlyAChange)
{
    // A line holding the separator is refused with a message quoting it, and nothing is stored or
    // marked.
    const OpResult refused = model.editAdditionalInfo({QStringLiteral("a|b")});
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("\"|\"")));
    EXPECT_EQ(model.additionalInfo(), QString());
    EXPECT_EQ(modifiedCount, 0);

    ASSERT_TRUE(model.editAdditionalInfo({QStringLiteral("a"), QString()}));
    EXPECT_EQ(model.additionalInfo(), QStringLiteral("|a||"));
    EXPECT_EQ(modifiedCount, 1);
    // The same lines give the same text, so there is no second mark.
    ASSERT_TRUE(model.editAdditionalInfo({QStringLiteral("a"), QString()}));
    EXPECT_EQ(modifiedCount, 1);
}

using ModelChange = std::function<void(SettingsModel&, const PortixFunctions&)>;

struct FlagCase {
    const char* name;
    ModelChange change;
    bool keepsFlag;
    // before runs ahead of setting the flag, so its own link changes do not count; change is the
    // step under test.
    ModelChange before = [](SettingsModel&, const PortixFunctions&) {};
};

class InitializedFlagTest : public SettingsModelTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(InitializedFlagTest, ClearedExactlyWhenPortOrAddressChanges)
{
    GetParam().before(model, portix);
    initialized = true;
    GetParam().change(model, portix);
    EXPECT_EQ(initialized.load(), GetParam().keepsFlag);
}

// editPort and editAddress clear the flag, while baud and text edits keep it, and so does choosing
// index 0, the port already selected. clear and prepareNewProject clear it only when they move the
// link off the port or address set beforehand by editPort(2), editAddress(9) or editPort(1).
INSTANTIATE_TEST_SUITE_P(
    Changes, InitializedFlagTest,
    ::testing::Values(
        FlagCase{"OperatorPort", [](SettingsModel& m, const PortixFunctions&) { m.editPort(1); }, false},
        FlagCase{"OperatorAddress", [](SettingsModel& m, const PortixFunctions&) { m.editAddress(2); }, false},
        FlagCase{"OperatorBaud", [](SettingsModel& m, const PortixFunctions&) { m.editBaud(0); }, true},
        FlagCase{"OperatorText",
                 [](SettingsModel& m, const PortixFunctions&) { m.editText(CommonField::Verifier, "x"); }, true},
        FlagCase{"SamePortAgain", [](SettingsModel& m, const PortixFunctions&) { m.editPort(0); }, true},
        FlagCase{"ClearFromAnotherPort", [](SettingsModel& m, const PortixFunctions&) { m.clear(); }, false,
                 [](SettingsModel& m, const PortixFunctions&) { m.editPort(2); }},
        FlagCase{"ClearFromAnotherAddress", [](SettingsModel& m, const PortixFunctions&) { m.clear(); }, false,
                 [](SettingsModel& m, const PortixFunctions&) { m.editAddress(9); }},
        FlagCase{"ClearOnTheSameLink", [](SettingsModel& m, const PortixFunctions&) { m.clear(); }, true},
        FlagCase{"RescanSameFirstPort", [](SettingsModel& m, const PortixFunctions& p) { m.prepareNewProject(p); },
                 true},
        FlagCase{"RescanFromAnotherPort", [](SettingsModel& m, const PortixFunctions& p) { m.prepareNewProject(p); },
                 false, [](SettingsModel& m, const PortixFunctions&) { m.editPort(1); }}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SettingsModelTest, LoadingAnotherPortOrAddressClearsTheFlag)
{
    initialized = true;
    // COM1 at address 1 is the link already in use, so the flag stays; address 4 changes it.
    ASSERT_TRUE(model.load(fileWith("COMPort=COM1\r\nAddress=1\r\n")));
    EXPECT_TRUE(initialized);
    ASSERT_TRUE(model.load(fileWith("COMPort=COM1\r\nAddress=4\r\n")));
    EXPECT_FALSE(initialized);
    initialized = true;
    ASSERT_TRUE(model.load(fileWith("COMPort=COM3\r\nAddress=4\r\n")));
    EXPECT_FALSE(initialized);
}

TEST_F(SettingsModelTest, AFailingSearchKeepsThePortsAndFreesThePortObject)
{
    model.editPort(2);
    // A nonzero search result makes fillPortLists fail.
    PortSearch::result = -99;
    EXPECT_FALSE(model.fillPortLists(portix));
    EXPECT_EQ(model.ports(), kPorts);
    EXPECT_EQ(model.portIndex(), 2);
    // After the failed fill the port list and selection are those from before, and the baud index
    // is kNewProjectBaudIndex.
    EXPECT_EQ(model.baudIndex(), SettingsModel::kNewProjectBaudIndex);
    // The scripted search counts port objects created and freed; equal counts show none is left
    // over.
    EXPECT_EQ(PortSearch::freed, PortSearch::created);
}

TEST_F(SettingsModelTest, NewProjectScansAgainAndEmptiesTheLinkFields)
{
    model.setCheckResult(LinkResult::failure(-5));
    model.setInitResult(LinkResult::success());
    model.adoptFactoryNumber(QStringLiteral("1001"));
    PortSearch::found = "COM3;";
    // A new project scans again, now finding only COM3, sets the system type and empties both
    // results and the factory number, while the system number taken from it stays.
    model.prepareNewProject(portix);
    EXPECT_EQ(model.ports(), QStringList({QStringLiteral("COM3")}));
    EXPECT_EQ(model.systemType(), QStringLiteral("VESK"));
    EXPECT_EQ(model.checkResult(), LinkResult());
    EXPECT_EQ(model.initResult(), LinkResult());
    EXPECT_EQ(model.factoryNumber(), QString());
    EXPECT_EQ(model.systemNumber(), QStringLiteral("1001"));
}

TEST_F(SettingsModelTest, FactoryNumberMarksOnlyWhenItChangesTheSystemNumber)
{
    model.adoptFactoryNumber(QStringLiteral("1001"));
    // The second call leaves the system number unchanged, so the modified callback runs only once.
    model.adoptFactoryNumber(QStringLiteral("1001"));
    EXPECT_EQ(modifiedCount, 1);
    model.clearFactoryNumber();
    EXPECT_EQ(model.systemNumber(), QStringLiteral("1001"));
}

TEST_F(SettingsModelTest, ResultsFileFolderIsTheFilesFolderWhenItExists)
{
    const QString programDir = QStringLiteral("/opt/vesk/");
    // No results file yet, so the program folder is returned.
    EXPECT_EQ(model.resultsFileFolder(programDir), programDir);
    model.editResultsFile(dir.filePath(QStringLiteral("r.txt")));
    EXPECT_EQ(model.resultsFileFolder(programDir), dir.path() + QLatin1Char('/'));
    // The folder gone does not exist, so the program folder is returned again.
    model.editResultsFile(dir.filePath(QStringLiteral("gone/r.txt")));
    EXPECT_EQ(model.resultsFileFolder(programDir), programDir);
}

TEST_F(SettingsModelTest, StartUpReadsCommonOfTheProgramIni)
{
    ASSERT_TRUE(testing::writeFixture(dir.filePath(QStringLiteral("vesk.ini")), "[Common]\r\nTempCorrect=9\r\n"));
    model.loadFromProgramIni(ProgramIni(dir.path() + QLatin1Char('/')));
    EXPECT_EQ(model.tempCorrect(), 9);
    // With no ini in an absent folder, tempCorrect reads as its default 5.
    model.loadFromProgramIni(ProgramIni(dir.filePath(QStringLiteral("absent/"))));
    EXPECT_EQ(model.tempCorrect(), 5);
}

}  // namespace
}  // namespace workstation
