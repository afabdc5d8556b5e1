#include <gtest/gtest.h>

#include <functional>

#include "core/measurement/measurement_table.h"

namespace workstation {
namespace {

std::array<ChannelRowText, kChannelCount> channelTable()
{
    std::array<ChannelRowText, kChannelCount> rows{};
    rows[0] = {true, {}, QStringLiteral("123"), QStringLiteral("Pt100")};
    rows[2] = {true, QStringLiteral("T1"), {}, {}};
    rows[4] = {true, QStringLiteral("T2"), {}, {}};
    return rows;
}

TEST(MeasurementTable, RowsFromTheChannelTableAndTheReferenceItems)
{
    MeasurementTable table;
    const QStringList items = table.refreshChannels(channelTable());

    EXPECT_EQ(items,
              (QStringList{QStringLiteral("Реперная темп-ра"), QStringLiteral("T1 (03)"), QStringLiteral("T2 (05)")}));
    EXPECT_TRUE(table.rowTicked(1));
    EXPECT_TRUE(table.row(1).active);
    EXPECT_EQ(table.cellText(1, MeasurementTable::SerialColumn), QStringLiteral("123"));
    EXPECT_FALSE(table.row(2).hasCheckBox) << "a channel without a sensor cannot be ticked";
    EXPECT_FALSE(table.row(2).active);
    EXPECT_TRUE(table.row(3).merged);
    EXPECT_EQ(table.cellText(3, MeasurementTable::NshColumn), QStringLiteral("T1"));
    EXPECT_EQ(table.cellText(16, MeasurementTable::ChannelColumn), QStringLiteral("16"));
}

TEST(MeasurementTable, TheHeaderUnticksEveryRowAndTheHostsLeaveTheReferenceItems)
{
    MeasurementTable table;
    table.refreshChannels(channelTable());
    table.toggleHeader();
    EXPECT_EQ(table.refreshChannels(channelTable()), QStringList{MeasurementTable::kFixedReferenceItem});
    EXPECT_FALSE(table.rowTicked(1));
    EXPECT_FALSE(table.row(1).active);
    table.toggleHeader();
    EXPECT_EQ(table.refreshChannels(channelTable()).size(), 3);
}

TEST(MeasurementTable, ShownFiguresAndWhatATickChangeEmpties)
{
    MeasurementTable table;
    table.refreshChannels(channelTable());
    table.showRow({.row = 1, .value = 119.4L, .deviation = kNoValue, .drift = -0.000004L, .settled = true});
    EXPECT_EQ(table.cellText(1, MeasurementTable::ValueColumn), QStringLiteral("119.40000"));
    EXPECT_EQ(table.cellText(1, MeasurementTable::DeviationColumn), QStringLiteral("-"));
    EXPECT_EQ(table.cellText(1, MeasurementTable::DriftColumn), QStringLiteral("0.00000"));
    EXPECT_TRUE(table.holdsFigure(1, MeasurementTable::ValueColumn));
    EXPECT_FALSE(table.holdsFigure(1, MeasurementTable::DeviationColumn)) << "no popup on \"-\"";
    EXPECT_TRUE(table.row(1).settled);

    EXPECT_TRUE(table.toggleRow(1));
    EXPECT_FALSE(table.rowTicked(1));
    EXPECT_TRUE(table.cellText(1, MeasurementTable::ValueColumn).isEmpty());
    EXPECT_FALSE(table.toggleRow(2));
    EXPECT_EQ(referenceNumberText(20.123456789L), QStringLiteral("20.12346"));
    EXPECT_EQ(referenceNumberText(kNoValue), QStringLiteral("-"));
}

TEST(MeasurementTable, ARowMadeActiveIsNotReadyUntilItIsMeasuredAgain)
{
    struct Case {
        const char* how;
        std::function<void(MeasurementTable&)> activate;
    };
    const Case cases[] = {
        {"a rebuild", [](MeasurementTable& table) { table.refreshChannels(channelTable()); }},
        {"a tick read from a project", [](MeasurementTable& table) { table.setRowTicked(1, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        MeasurementTable table;
        table.refreshChannels(channelTable());
        table.showRow({.row = 1, .value = 119.4L, .deviation = 0.1L, .drift = 0.0L, .settled = true});
        c.activate(table);
        EXPECT_TRUE(table.row(1).active);
        EXPECT_FALSE(table.row(1).settled);
        EXPECT_EQ(table.cellText(1, MeasurementTable::ValueColumn), QStringLiteral("119.40000")) << "the figures stay";
    }
}

}  // namespace
}  // namespace workstation
