/*
 * Tests PointCommands, the operator commands over a PointList. The record combo lists one entry
 * per point plus a trailing new-record entry, and recording either appends a point from the
 * FakePointSource or overwrites the selected one. Deleting frees a point number for the next new
 * point, and the channel choice is shared by all points. Only operator commands call the modified
 * callback, not reset or loading stored points. Points loaded from stored strings are captured
 * from the source first and then overwritten by the string.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/points/point_commands.h"
#include "core/testing/fake_point_source.h"

namespace workstation {
namespace {

class PointCommandsTest : public ::testing::Test {
protected:
    QStringList names() const
    {
        // The entry list ends with the new-record entry; dropping it leaves only the point names.
        QStringList result = model.recordEntries();
        result.removeLast();
        return result;
    }
    void recordNew(double value)
    {
        // Sets channel 1's reading to value, then selects the new-record entry, whose index equals
        // the point count, so record appends a point.
        source.measure(1, 1, value, 20, 0.1);
        model.selectRecordEntry(points.count());
        model.record();
    }

    testing::FakePointSource source;
    PointList points;
    int modifiedMarks = 0;
    // Declared last, since it is built from points, source and a lambda that increments
    // modifiedMarks.
    PointCommands model{points, source, [this] { ++modifiedMarks; }};
};

TEST_F(PointCommandsTest, StartsWithOnlyTheNewRecordSelected)
{
    EXPECT_EQ(model.recordEntries(), QStringList{QStringLiteral("Новая запись")});
    EXPECT_EQ(model.recordSelection(), 0);
    EXPECT_FALSE(model.deleteEnabled());
    // With no points nothing is shown, reported as -1.
    EXPECT_EQ(model.shownPoint(), -1);
}

TEST_F(PointCommandsTest, ADeletedPointsNumberIsUsedAgainAndTheNewPointGoesLast)
{
    recordNew(1);
    recordNew(2);
    recordNew(3);
    model.selectRecordEntry(1);
    EXPECT_TRUE(model.deleteEnabled());
    // Deleting point 2 leaves its number free; the next new point takes that number although it is
    // placed last.
    model.deleteSelected();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Точка №1"), QStringLiteral("Точка №3")}));
    EXPECT_EQ(model.recordSelection(), 2) << "Новая запись is selected after a deletion";
    EXPECT_EQ(model.shownPoint(), 0);

    recordNew(4);
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("Точка №1"), QStringLiteral("Точка №3"), QStringLiteral("Точка №2")}));
    EXPECT_DOUBLE_EQ(points.at(2).channels[0].value, 4);
    EXPECT_EQ(model.shownPoint(), 2);
}

TEST_F(PointCommandsTest, RecordingOverASelectedPointKeepsNameTickAndChoice)
{
    recordNew(1);
    recordNew(2);
    model.setTicked(0, true);
    model.setChannelChoice(1, true);
    source.measure(1, 1, 9, 20, 0.1);
    model.selectRecordEntry(0);
    // Recording over point 0 replaces its readings only. The name, tick and channel choice stay,
    // and the selection returns to the new-record entry at index 2.
    model.record();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Точка №1"), QStringLiteral("Точка №2")}));
    EXPECT_DOUBLE_EQ(points.at(0).channels[0].value, 9);
    EXPECT_TRUE(points.ticked(0));
    EXPECT_TRUE(points.at(0).channels[0].selected);
    EXPECT_EQ(model.recordSelection(), 2);
    EXPECT_EQ(model.shownPoint(), 0);
}

TEST_F(PointCommandsTest, TheChannelChoiceIsEqualInEveryPointAndInherited)
{
    recordNew(1);
    recordNew(2);
    // Channel numbers are 1-based here: channel 5 is channels[4], and the choice is set in every
    // point at once.
    model.setChannelChoice(5, true);
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(points.at(k).channels[4].selected);
        EXPECT_FALSE(points.at(k).channels[3].selected);
    }
    recordNew(3);
    EXPECT_TRUE(points.at(2).channels[4].selected);

    // The first point recorded over takes the choice from the second.
    points.at(0).channels[4].selected = false;
    model.selectRecordEntry(0);
    model.record();
    EXPECT_TRUE(points.at(0).channels[4].selected);
}

TEST_F(PointCommandsTest, NoSelectionCountsAsNewRecord)
{
    recordNew(1);
    // -1 means no selection. Delete is off and does nothing, and record appends a point as the
    // new-record entry would.
    model.selectRecordEntry(-1);
    EXPECT_EQ(model.recordSelection(), -1);
    EXPECT_FALSE(model.deleteEnabled());
    model.deleteSelected();
    EXPECT_EQ(points.count(), 1);
    model.record();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Точка №1"), QStringLiteral("Точка №2")}));
}

struct CommandCase {
    const char* name;
    std::function<void(PointCommands&)> run;
    bool marks;
};

class PointCommandsMarks : public PointCommandsTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(PointCommandsMarks, OnlyTheOperatorsCommandsMarkTheProjectModified)
{
    recordNew(1);
    recordNew(2);
    model.selectRecordEntry(0);
    // Zeroed after the setup recordings, which mark too, so only the command under test is
    // counted.
    modifiedMarks = 0;
    GetParam().run(model);
    EXPECT_EQ(modifiedMarks > 0, GetParam().marks);
}

// Every operator command marks, even showing a point. Reset does not mark, and neither does
// loadStored, with or without its Ktpr flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointCommandsMarks,
    ::testing::Values(CommandCase{"Record", [](PointCommands& m) { m.record(); }, true},
                      CommandCase{"Delete", [](PointCommands& m) { m.deleteSelected(); }, true},
                      CommandCase{"Clear", [](PointCommands& m) { m.clearAll(); }, true},
                      CommandCase{"Show", [](PointCommands& m) { m.showPoint(1); }, true},
                      CommandCase{"Tick", [](PointCommands& m) { m.setTicked(1, true); }, true},
                      CommandCase{"TickAll", [](PointCommands& m) { m.setAllTicked(true); }, true},
                      CommandCase{"UntickAll", [](PointCommands& m) { m.setAllTicked(false); }, true},
                      CommandCase{"Ktpr", [](PointCommands& m) { m.setProtocolKtpr(true); }, true},
                      CommandCase{"ChannelChoice", [](PointCommands& m) { m.setChannelChoice(3, true); }, true},
                      CommandCase{"Reset", [](PointCommands& m) { m.reset(); }, false},
                      CommandCase{"LoadStored",
                                  [](PointCommands& m) {
                                      m.loadStored({{QStringLiteral("|1|-1|"), true}}, false);
                                  },
                                  false},
                      CommandCase{"KtprFromFile", [](PointCommands& m) { m.loadStored({}, true); }, false}),
    [](const ::testing::TestParamInfo<CommandCase>& caseInfo) { return std::string(caseInfo.param.name); });

struct ClearingCase {
    const char* name;
    std::function<void(PointCommands&)> clear;
};

class PointCommandsClearing : public PointCommandsTest, public ::testing::WithParamInterface<ClearingCase> {};

// The Ktpr flag survives both clearAll and reset, so points recorded afterwards still carry it.
TEST_P(PointCommandsClearing, KeepsTheKtprBoxForTheNextPoints)
{
    recordNew(1);
    model.setProtocolKtpr(true);
    GetParam().clear(model);
    EXPECT_TRUE(points.isEmpty());
    recordNew(2);
    recordNew(3);
    EXPECT_TRUE(points.protocolKtpr);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointCommandsClearing,
                         ::testing::Values(ClearingCase{"ClearAll", [](PointCommands& m) { m.clearAll(); }},
                                           ClearingCase{"CloseProject", [](PointCommands& m) { m.reset(); }}),
                         [](const ::testing::TestParamInfo<ClearingCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(PointCommandsTest, AStoredPointIsCapturedThenOverwrittenByItsString)
{
    // The point is captured from the source first, so a field the stored string lacks, such as the
    // serial, keeps the source's value, while the value 105 comes from the string.
    source.measure(1, 1, 5, 6, 7);
    source.rows[0].channel.serial = QStringLiteral("now");
    model.loadStored({{QStringLiteral("|20|-1|1;1;1;105;26;0.5|"), true}}, false);
    ASSERT_EQ(points.count(), 1);
    EXPECT_EQ(points.at(0).name, QStringLiteral("Точка №1"));
    EXPECT_EQ(points.at(0).channels[0].serial, QStringLiteral("now"));
    EXPECT_DOUBLE_EQ(points.at(0).channels[0].value, 105);
    EXPECT_TRUE(points.ticked(0));
    // After the one loaded point, the selection lands on the new-record entry.
    EXPECT_EQ(model.recordSelection(), 1);
}

}  // namespace
}  // namespace workstation
