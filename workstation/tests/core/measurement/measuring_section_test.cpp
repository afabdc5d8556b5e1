/*
 * Tests how the Measuring and Measure Channels State sections of a project file move between disk
 * and the measuring model or the measurement table. Each load test writes UTF-8 text as cp1251
 * bytes, opens it as an IniDocument, loads it through the section and checks the model's values.
 * Save tests write through the section and compare the raw file bytes. A counter wired to the
 * model's mark callback tells loads and no-op edits apart from real changes.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/measurement/measurement_table.h"
#include "core/measurement/measurement_ticks_section.h"
#include "core/measurement/measuring_model.h"
#include "core/measurement/measuring_section.h"
#include "core/text/cp1251_text.h"
#include "temp_file.h"

namespace workstation {
namespace {

const QString kHosted = QStringLiteral("ЭТС-100 (03)");

// The bytes of a file as the program stores it, from a text written here in UTF-8.
QByteArray stored(const QByteArray& utf8)
{
    // Converts to cp1251 so fixtures and expected output match the bytes the program reads and
    // writes, Cyrillic thermometer names included.
    return QByteArray::fromStdString(toCp1251(QString::fromUtf8(utf8)));
}

class MeasuringSectionTest : public ::testing::Test {
protected:
    MeasuringSectionTest()
    {
        // Index 0 is the fixed-temperature item and index 1 the hosted thermometer, so loading
        // that thermometer's name gives reference index 1.
        model.setReferenceItems({MeasurementTable::kFixedReferenceItem, kHosted});
        model.onMarkModified([this] { ++marks; });
    }

    IniDocument fileWith(const QByteArray& bytes) const
    {
        // EXPECT rather than ASSERT, since gtest's fatal assertions cannot be used in a helper
        // that returns a value. After a failed write the file is still opened.
        EXPECT_TRUE(testing::writeFixture(path, stored(bytes)));
        return IniDocument::open(path);
    }

    QByteArray savedBytes() const
    {
        // Reopens what is on disk so the save merges into the fixture's other sections, then reads
        // back the bytes the IniDocument wrote.
        IniDocument file = IniDocument::open(path);
        EXPECT_TRUE(section.save(file).ok);
        EXPECT_TRUE(file.save().ok);
        QFile saved(path);
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }

    // Declared before path, whose initializer calls dir.filePath; members are built in declaration
    // order.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("p.prj"));
    MeasuringModel model;
    // Declared after model, so model is already built when the section is constructed from it.
    MeasuringSection section{model};
    int marks = 0;
};

struct LoadCase {
    const char* name;
    QByteArray lines;  // of section "Measuring"
    double drift;
    int wait;
    int averaging;
    bool averagingOn;
    int reference;
    // The fixed temperature as the model shows it, kept as text so its five decimals are checked.
    const char* fixed;
};

class MeasuringLoad : public MeasuringSectionTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(MeasuringLoad, TakesWhatFitsAndTheDefaultsOtherwise)
{
    const LoadCase& c = GetParam();
    ASSERT_TRUE(section.load(fileWith("[Measuring]\r\n" + c.lines)).ok);
    const MeasurementParameters& parameters = model.parameters();
    EXPECT_DOUBLE_EQ(static_cast<double>(parameters.driftLimit), c.drift);
    EXPECT_EQ(parameters.waitMinutes, c.wait);
    EXPECT_EQ(parameters.averaging, c.averaging);
    EXPECT_EQ(parameters.averagingOn, c.averagingOn);
    EXPECT_EQ(model.referenceIndex(), c.reference);
    EXPECT_EQ(model.fixedTemperature(), QString::fromUtf8(c.fixed));
    EXPECT_EQ(marks, 0) << "loading is no change of the operator's";
}

// Loading moves out-of-range values to the controls' limits: drift 0 to 9.999, wait 1 to 1000,
// averaging up to 1000000, fixed temperature -275 to 9999. It keeps the default for an unreadable,
// empty or comma-decimal value, and rounds drift to three decimals and the fixed temperature to
// five. AverageOn of 1 or 2 reads as on, and a thermometer is picked only on an exact,
// case-sensitive name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasuringLoad,
    ::testing::Values(
        LoadCase{"MissingKeys", "", 0.5, 1, 2, false, 0, "0.00000"},
        LoadCase{"EveryKey",
                 "Drift=0.25\r\nTimeWait=7\r\nAverage=20\r\nAverageOn=1\r\nTermometer=ЭТС-100 (03)\r\n"
                 "TemperConst=231.92800\r\n",
                 0.25, 7, 20, true, 1, "231.92800"},
        LoadCase{"Unreadable", "Drift=0,5x\r\nTimeWait=3.7\r\nAverage=many\r\nAverageOn=yes\r\nTemperConst=abc\r\n",
                 0.5, 1, 2, false, 0, "0.00000"},
        LoadCase{"AboveTheControls", "Drift=12\r\nTimeWait=5000\r\nAverage=2000000\r\nTemperConst=10000\r\n", 9.999,
                 1000, 1000000, false, 0, "9999.00000"},
        LoadCase{"BelowTheControls", "Drift=-1\r\nTimeWait=0\r\nAverage=1\r\nTemperConst=-300.5\r\n", 0.0, 1, 2, false,
                 0, "-275.00000"},
        LoadCase{"FixedTemperatureWithACommaIsNoStoredNumber", "TemperConst=25,5\r\n", 0.5, 1, 2, false, 0, "0.00000"},
        LoadCase{"FixedTemperatureBeyondFiveDecimals", "TemperConst=25.123456\r\n", 0.5, 1, 2, false, 0, "25.12346"},
        LoadCase{"DriftAsTheSpinBoxShowsIt", "Drift=0.1234\r\nAverageOn=2\r\n", 0.123, 1, 2, true, 0, "0.00000"},
        LoadCase{"ThermometerNoChannelHosts", "Termometer=ЭТС-100 (04)\r\n", 0.5, 1, 2, false, 0, "0.00000"},
        LoadCase{"ThermometerInOtherLetterCase", "Termometer=этс-100 (03)\r\n", 0.5, 1, 2, false, 0, "0.00000"},
        LoadCase{"EmptyFixedTemperatureTakesTheDefault", "TemperConst=\r\n", 0.5, 1, 2, false, 0, "0.00000"}),
    [](const ::testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.name); });

TEST_F(MeasuringSectionTest, SaveErasesTheSectionAndWritesTheKeysInOrder)
{
    // The Measuring section here holds an unknown key and a stale value, and the save must keep
    // neither.
    ASSERT_TRUE(testing::writeFixture(path, "[Measuring]\r\nOld=1\r\nDrift=7\r\n[Other]\r\nA=1\r\n"));
    model.editDriftLimit(0.25);
    model.editWaitMinutes(7);
    model.editAveraging(20);
    model.editAveragingOn(true);
    model.chooseReference(1);
    model.editFixedTemperature(-38.8344);
    // The rewritten section goes after Other, and -38.8344 comes out with five decimals.
    EXPECT_EQ(savedBytes(), stored("[Other]\r\nA=1\r\n[Measuring]\r\nDrift=0.25\r\nTimeWait=7\r\nAverage=20\r\n"
                                   "AverageOn=1\r\nTermometer=ЭТС-100 (03)\r\nTemperConst=-38.83440\r\n"));
}

TEST_F(MeasuringSectionTest, OnlyAnEditThatChangesAValueMarksTheProject)
{
    // Starts a new project first, so the later edits are compared with its values; by this test
    // those include an averaging of 10 and reference 0.
    model.prepareNewProject();
    model.editDriftLimit(0.0101);  // the spin box's three decimals: still 0.01
    model.editAveraging(10);
    model.chooseReference(0);
    // Index 5 lies beyond the two-entry list and marks nothing.
    model.chooseReference(5);
    model.editFixedTemperature(0.000004);  // the edit's five decimals: still 0
    EXPECT_EQ(marks, 0);
    model.editWaitMinutes(2);
    model.editFixedTemperature(1.0);
    // Only the wait and the fixed temperature changed, one mark each.
    EXPECT_EQ(marks, 2);
}

TEST_F(MeasuringSectionTest, ARebuiltSourceListKeepsTheChosenEntryOnlyWhileItIsThere)
{
    // The choice follows the entry's text. Chosen at index 1, it is found at index 2 once an entry
    // is inserted before it. Once it is dropped from the list, the fixed item is selected.
    model.chooseReference(1);
    model.setReferenceItems({MeasurementTable::kFixedReferenceItem, QStringLiteral("ПТС-10 (01)"), kHosted});
    EXPECT_EQ(model.referenceEntry(), kHosted);
    model.setReferenceItems({MeasurementTable::kFixedReferenceItem});
    EXPECT_TRUE(model.fixedReferenceSelected());
    model.setReferenceItems({MeasurementTable::kFixedReferenceItem, kHosted});
    EXPECT_TRUE(model.fixedReferenceSelected()) << "a lost entry does not come back by itself";
}

class MeasurementTicksTest : public ::testing::Test {
protected:
    MeasurementTicksTest()
    {
        // Channels 0, 2 and 4 get text and so become rows 1, 3 and 5 with a check box; the other
        // rows stay empty and boxless.
        std::array<ChannelRowText, kChannelCount> channels{};
        channels[0] = {true, {}, QStringLiteral("1001"), QStringLiteral("Pt100")};
        channels[2] = {true, QStringLiteral("ЭТС-100"), {}, {}};
        channels[4] = {true, {}, QStringLiteral("5005"), QStringLiteral("K")};
        table.refreshChannels(channels);
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("p.prj"));
    std::array<Channel, kChannelCount> programChannels{};
    MeasurementTable table{programChannels};
    MeasurementTicksSection section{table};
};

TEST_F(MeasurementTicksTest, SaveWritesAllSixteenRowsThoseWithoutACheckBoxAsUnticked)
{
    // Boxed rows are ticked after the refresh, so toggling row 5 unticks it and only rows 1 and 3
    // are saved ticked.
    table.toggleRow(5);
    IniDocument file = IniDocument::open(path);
    ASSERT_TRUE(section.save(file).ok);
    ASSERT_TRUE(file.save().ok);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QByteArray expected =
        "[Measure Channels State]\r\nChannel 1=1\r\nChannel 2=0\r\nChannel 3=1\r\nChannel 4=0\r\n"
        "Channel 5=0\r\n";
    // Boxless rows 6 to kChannelCount still get a key each, written as 0.
    for (int row = 6; row <= kChannelCount; ++row)
        expected += "Channel " + QByteArray::number(row) + "=0\r\n";
    EXPECT_EQ(saved.readAll(), expected);
}

TEST_F(MeasurementTicksTest, LoadTicksOnlyRowsWithACheckBoxAndAMissingKeyUnticks)
{
    // Rows 1 and 3 start ticked from the refresh, so the file must untick them; row 5 starts
    // unticked and must be ticked.
    ASSERT_TRUE(testing::writeFixture(path,
                                      "[Measure Channels State]\r\nChannel 1=0\r\nChannel 2=1\r\nChannel 3=x\r\n"
                                      "Channel 5=1\r\n"));
    ASSERT_TRUE(section.load(IniDocument::open(path)).ok);
    EXPECT_FALSE(table.rowTicked(1));
    // The tick drives active too: an unticked row is inactive and a ticked one active.
    EXPECT_FALSE(table.row(1).active);
    EXPECT_FALSE(table.row(2).hasCheckBox) << "a row without a sensor gets no box from the file";
    EXPECT_FALSE(table.rowTicked(3)) << "an unreadable tick reads as unticked";
    EXPECT_TRUE(table.rowTicked(5));
    EXPECT_TRUE(table.row(5).active);
}

}  // namespace
}  // namespace workstation
