// The cable list and the calibration form sections over a real vesk.ini in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/calibration/cable_list.h"
#include "core/calibration/calibration_form.h"
#include "temp_file.h"

namespace workstation {
namespace {

// Builds a vesk.ini in a new temporary folder for each test. The ini and the cable list are built
// from that folder in member order, so dir must stay declared before ini, and ini before cables.
class CableListTest : public ::testing::Test {
protected:
    // An ASSERT in a void helper returns only from the helper: the test keeps running after a
    // failed write, but the failure is still recorded.
    void writeIni(const QByteArray& content) { ASSERT_TRUE(testing::writeFixture(iniPath(), content)); }
    QString iniPath() const { return dir.filePath(QStringLiteral("vesk.ini")); }
    // vesk.ini replaced by a folder: every write fails, even as root.
    void breakIni()
    {
        QFile::remove(iniPath());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("vesk.ini")));
    }
    QStringList iniKeys() const { return ini.keys(ini_sections::kCurrentCableValues); }

    QTemporaryDir dir;
    ProgramIni ini{dir.path() + QLatin1Char('/')};
    CableList cables{ini};
};

TEST_F(CableListTest, TheProposalIsTheSmallestFreeNumberAndNoneWhenAllAreTaken)
{
    struct Case {
        const char* name;
        QStringList shortList;
        std::optional<int> proposal;
    };
    // Numbers 01 to 99 are all taken here, so the list has no free number to propose.
    QStringList full;
    for (int n = 1; n <= 99; ++n)
        full << QStringLiteral("каб. ") + CableList::numberText(n);
    const std::vector<Case> cases{
        {"none known", {}, 1},
        {"01 and 07", {QStringLiteral("каб. 01"), QStringLiteral("каб. 07")}, 2},
        {"all taken", full, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // adopt replaces the known list each time, so each case is judged only on its own short
        // list: with 01 and 07 the smallest free number is 2.
        cables.adopt(c.shortList);
        EXPECT_EQ(cables.proposal(), c.proposal);
    }
}

TEST_F(CableListTest, AddingWritesTheNewCableFirstAndKeepsTheNumbersSorted)
{
    writeIni("[Current Cable Values]\r\n01=0.25\r\n07=0.5\r\n");
    cables.adopt({QStringLiteral("каб. 01"), QStringLiteral("каб. 07")});
    // 5 lands between 01 and 07 in the list, and its value is written to the ini as 0.00000.
    ASSERT_TRUE(cables.add(5));
    EXPECT_EQ(cables.numbers(), (QStringList{"01", "05", "07"}));
    EXPECT_EQ(ini.readText(ini_sections::kCurrentCableValues, QStringLiteral("05")), QStringLiteral("0.00000"));

    // A number already taken and the number 0 are each refused with their own text.
    EXPECT_EQ(cables.add(7).error, cable_texts::kNumberTaken);
    EXPECT_EQ(cables.add(0).error, cable_texts::kNumberMissing);

    // Once the ini cannot be written the add fails and the list still reads 01 05 07, so the list
    // changes only after its write succeeds.
    breakIni();
    EXPECT_EQ(cables.add(9).error, cable_texts::kAddFailed);
    EXPECT_EQ(cables.numbers(), (QStringList{"01", "05", "07"}));
}

TEST_F(CableListTest, DeletingAndSavingChangeTheListOnlyAfterTheirWrite)
{
    writeIni("[Current Cable Values]\r\n01=0.25\r\n07=0.5\r\n");
    cables.adopt({QStringLiteral("каб. 01"), QStringLiteral("каб. 07")});
    ASSERT_TRUE(cables.saveValue(QStringLiteral("07"), 0.123456));
    EXPECT_DOUBLE_EQ(cables.value(QStringLiteral("07")), 0.123456);
    // Nothing that is not a resistance is stored, nor a value for an unknown cable.
    for (double bad : {0.0, -0.5, std::nan("")})
        EXPECT_EQ(cables.saveValue(QStringLiteral("07"), bad).error, cable_texts::kSaveFailed);
    // 03 is not in the list, so saving a value for it fails. None of these refusals changes the
    // stored value of 07.
    EXPECT_FALSE(cables.saveValue(QStringLiteral("03"), 0.5));
    EXPECT_DOUBLE_EQ(cables.value(QStringLiteral("07")), 0.123456);

    // Removing 01 drops it from both the list and the ini section.
    ASSERT_TRUE(cables.remove(QStringLiteral("01")));
    EXPECT_EQ(cables.numbers(), QStringList{"07"});
    EXPECT_EQ(iniKeys(), QStringList{"07"});

    // With the ini broken, deleting and saving both fail, and 07 stays in the list.
    breakIni();
    EXPECT_EQ(cables.remove(QStringLiteral("07")).error, cable_texts::kDeleteFailed);
    EXPECT_EQ(cables.numbers(), QStringList{"07"});
    EXPECT_EQ(cables.saveValue(QStringLiteral("07"), 0.2).error, cable_texts::kSaveFailed);
}

TEST_F(CableListTest, TheRunAndTheDialogReadTheValuesThroughTheList)
{
    // The file holds a non-number for 01 and no key for 05, so both read as 0. 03 is in the file
    // but not in the list.
    writeIni("[Current Cable Values]\r\n07=0.5\r\n01=ohm\r\n03=2.25\r\n");
    cables.adopt({QStringLiteral("каб. 01"), QStringLiteral("каб. 05"), QStringLiteral("каб. 07")});
    // The list's own cables in its order; a missing value and one that is no number read as 0.
    EXPECT_EQ(cables.values(), std::optional<QList<double>>({0.0, 0.0, 0.5}));
    // Every cable of the file in file order, whether the list knows it or not.
    EXPECT_EQ(cables.storedNumbers(), (QStringList{"07", "01", "03"}));
    const std::vector<StoredCable> stored = cables.stored();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].number, QStringLiteral("07"));
    EXPECT_EQ(stored[0].ohm, 0.5);
    EXPECT_EQ(stored[1].ohm, 0.0);
    EXPECT_EQ(stored[2].ohm, 2.25);

    // An unreadable ini gives no list at all from values(), rather than zeros, and an empty result
    // from stored().
    breakIni();
    EXPECT_EQ(cables.values(), std::nullopt);
    EXPECT_TRUE(cables.stored().empty());
}

TEST_F(CableListTest, FormSectionsReadTheirDefaultsAndAChosenCableOutOfRangeAsTheFirst)
{
    struct Case {
        const char* name;
        QByteArray ini;
        CalibrationKind kind;
        int cableCount;
        CalibrationFormSettings expected;
    };
    // The expected triple is the stored value, Average and the chosen cable, with defaults of 0, 1
    // and 0. A cable index is kept only within 0..cableCount-1: with 3 cables, 2 stays, while 3,
    // -2 and a non-number fall back to 0.
    const std::vector<Case> cases{
        {"resistor defaults", "", CalibrationKind::Resistor, 0, {0, 1, 0}},
        {"resistor stored",
         "[Calibration Resistor]\r\nExemplaryResValue=100.01\r\nAverage=5\r\n",
         CalibrationKind::Resistor,
         0,
         {100.01, 5, 0}},
        {"voltage stored",
         "[Calibration Voltage]\r\nExemplaryVoltageValue=25\r\nAverage=3\r\n",
         CalibrationKind::Voltage,
         0,
         {25, 3, 0}},
        {"cable in range",
         "[Calibration Current Cable]\r\nCurrentCableActive=2\r\n",
         CalibrationKind::Cable,
         3,
         {0, 1, 2}},
        {"cable beyond",
         "[Calibration Current Cable]\r\nCurrentCableActive=3\r\n",
         CalibrationKind::Cable,
         3,
         {0, 1, 0}},
        {"cable negative",
         "[Calibration Current Cable]\r\nCurrentCableActive=-2\r\n",
         CalibrationKind::Cable,
         3,
         {0, 1, 0}},
        {"cable not a number",
         "[Calibration Current Cable]\r\nCurrentCableActive=x\r\n",
         CalibrationKind::Cable,
         3,
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeIni(c.ini);
        EXPECT_EQ(loadCalibrationForm(ini, c.kind, c.cableCount), c.expected);
    }
}

TEST_F(CableListTest, AFormSectionSavesInOneWriteAndReportsAFailure)
{
    // The stale key is gone after saving, so the save rewrites the whole section with only its two
    // keys.
    writeIni("[Calibration Resistor]\r\nStale=1\r\n");
    const CalibrationFormSettings form{99.5, 4, 0};
    ASSERT_TRUE(saveCalibrationForm(ini, CalibrationKind::Resistor, form));
    EXPECT_EQ(ini.keys(ini_sections::kCalibrationResistor), (QStringList{"ExemplaryResValue", "Average"}));
    EXPECT_EQ(loadCalibrationForm(ini, CalibrationKind::Resistor, 0), form);
    breakIni();
    // A failed save is reported through ok and not by throwing, and this holds for the cable
    // section too.
    EXPECT_FALSE(saveCalibrationForm(ini, CalibrationKind::Cable, {0, 2, 1}).ok);
}

}  // namespace
}  // namespace workstation
