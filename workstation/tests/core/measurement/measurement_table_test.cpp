/*
 * Checks MeasurementTable, which builds its rows from ChannelRowText entries and reads its cells
 * from the channel array it is given. channelTable ticks three rows: channel 0 with a serial
 * number and type, and channels 2 and 4 with names that become reference items. The tests cover
 * the reference items, the header tick and clear, cell formatting, ready after a row is activated,
 * and how emptying cells clears the channels' own figures.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/measurement/measurement_table.h"

namespace workstation {
namespace {

// Channels 1 and 3 are left default, so they carry no sensor.
std::array<ChannelRowText, kChannelCount> channelTable()
{
    std::array<ChannelRowText, kChannelCount> rows{};
    rows[0] = {true, {}, QStringLiteral("123"), QStringLiteral("Pt100")};
    rows[2] = {true, QStringLiteral("T1"), {}, {}};
    rows[4] = {true, QStringLiteral("T2"), {}, {}};
    return rows;
}

class MeasurementTableTest : public ::testing::Test {
protected:
    std::array<Channel, kChannelCount> channels{};
    // The table keeps the channels array given here; figures set on it later show up in its cells.
    MeasurementTable table{channels};
};

TEST_F(MeasurementTableTest, RowsFromTheChannelTableAndTheReferenceItems)
{
    const QStringList items = table.refreshChannels(channelTable());

    // The fixed reference comes first, then each named channel with its one-based number, e.g. T1
    // on index 2 gives "T1 (03)".
    EXPECT_EQ(items,
              (QStringList{QStringLiteral("Реперная темп-ра"), QStringLiteral("T1 (03)"), QStringLiteral("T2 (05)")}));
    EXPECT_TRUE(table.rowTicked(1));
    EXPECT_TRUE(table.row(1).active);
    EXPECT_EQ(table.cellText(1, MeasurementTable::SerialColumn), QStringLiteral("123"));
    EXPECT_FALSE(table.row(2).hasCheckBox) << "a channel without a sensor cannot be ticked";
    EXPECT_FALSE(table.row(2).active);
    EXPECT_TRUE(table.row(3).merged);
    EXPECT_EQ(table.cellText(3, MeasurementTable::NshColumn), QStringLiteral("T1"));
    // Row numbers are one-based and reach row 16.
    EXPECT_EQ(table.cellText(16, MeasurementTable::ChannelColumn), QStringLiteral("16"));
}

TEST_F(MeasurementTableTest, TheHeaderUnticksEveryRowAndTheHostsLeaveTheReferenceItems)
{
    table.refreshChannels(channelTable());
    // The header unticks every row, so the names no longer count as reference items.
    table.toggleHeader();
    EXPECT_EQ(table.refreshChannels(channelTable()), QStringList{MeasurementTable::kFixedReferenceItem});
    EXPECT_FALSE(table.rowTicked(1));
    EXPECT_FALSE(table.row(1).active);
    table.toggleHeader();
    EXPECT_EQ(table.refreshChannels(channelTable()).size(), 3);
}

TEST_F(MeasurementTableTest, ShownFiguresAndWhatATickChangeEmpties)
{
    table.refreshChannels(channelTable());
    channels[0].figures = {
        .measured = true, .value = 119.4L, .deviation = kNoValue, .drift = -0.000004L, .ready = true};
    // Five decimals are shown, e.g. 119.4 becomes "119.40000".
    EXPECT_EQ(table.cellText(1, MeasurementTable::ValueColumn), QStringLiteral("119.40000"));
    EXPECT_EQ(table.cellText(1, MeasurementTable::DeviationColumn), QStringLiteral("-"));
    // -0.000004 rounds to zero at five decimals and shows without a sign.
    EXPECT_EQ(table.cellText(1, MeasurementTable::DriftColumn), QStringLiteral("0.00000"));
    EXPECT_TRUE(table.holdsFigure(1, MeasurementTable::ValueColumn));
    EXPECT_FALSE(table.holdsFigure(1, MeasurementTable::DeviationColumn)) << "no popup on \"-\"";
    EXPECT_TRUE(table.figures(1).ready);

    // toggleRow returns whether the row could change; row 2 has no check box and returns false.
    EXPECT_TRUE(table.toggleRow(1));
    EXPECT_FALSE(table.rowTicked(1));
    EXPECT_TRUE(table.cellText(1, MeasurementTable::ValueColumn).isEmpty());
    EXPECT_FALSE(table.toggleRow(2));
    // A reference number is shown with five decimals, e.g. 20.123456789 gives "20.12346", and
    // kNoValue gives "-".
    EXPECT_EQ(referenceNumberText(20.123456789L), QStringLiteral("20.12346"));
    EXPECT_EQ(referenceNumberText(kNoValue), QStringLiteral("-"));
}

TEST(MeasurementTableActivation, ARowMadeActiveIsNotReadyUntilItIsMeasuredAgain)
{
    struct Case {
        const char* how;
        std::function<void(MeasurementTable&)> activate;
    };
    const Case cases[] = {
        {"a rebuild", [](MeasurementTable& table) { table.refreshChannels(channelTable()); }},
        {"a tick read from a project", [](MeasurementTable& table) { table.setRowTicked(1, true); }},
    };
    // Row 1 is already active when a case runs, yet each way of activating it again clears ready
    // while keeping the value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::array<Channel, kChannelCount> channels{};
        MeasurementTable table{channels};
        table.refreshChannels(channelTable());
        channels[0].figures = {.measured = true, .value = 119.4L, .deviation = 0.1L, .drift = 0.0L, .ready = true};
        c.activate(table);
        EXPECT_TRUE(table.row(1).active);
        EXPECT_FALSE(table.figures(1).ready);
        EXPECT_EQ(table.cellText(1, MeasurementTable::ValueColumn), QStringLiteral("119.40000")) << "the figures stay";
    }
}

// The cells are the channel's own figures: a pass that had none shows "-", a row whose figures went
// shows nothing, and every reader of the channel sees them gone too.
TEST_F(MeasurementTableTest, ThePassesFiguresAreTheCellsAndEmptyingTheCellsClearsThem)
{
    table.refreshChannels(channelTable());
    // Measured but with default figures, the cells show "-" rather than staying empty.
    channels[0].figures = {.measured = true};
    EXPECT_EQ(QStringList({table.cellText(1, MeasurementTable::ValueColumn),
                           table.cellText(1, MeasurementTable::DeviationColumn),
                           table.cellText(1, MeasurementTable::DriftColumn)}),
              QStringList({"-", "-", "-"}));

    struct Case {
        const char* how;
        int row;
        std::function<void(MeasurementTable&)> empty;
    };
    const Case cases[] = {
        {"a tick change", 1, [](MeasurementTable& t) { t.toggleRow(1); }},
        {"the header's clear", 1, [](MeasurementTable& t) { t.clearValues(); }},
        {"a rebuild of a hosting row", 3, [](MeasurementTable& t) { t.refreshChannels(channelTable()); }},
        {"a rebuild of a row without a sensor", 2, [](MeasurementTable& t) { t.refreshChannels(channelTable()); }},
    };
    // Each case emptying a row's cells must also reset the channel's value, temperature and
    // reference temperature to kNoValue, so every reader sees them gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        channels[c.row - 1].figures = {
            .measured = true, .value = 1.5L, .temperature = 20.0L, .deviation = 0.5L, .refTemperature = 19.5L};
        c.empty(table);
        EXPECT_TRUE(table.cellText(c.row, MeasurementTable::ValueColumn).isEmpty());
        const ChannelFigures& stored = channels[c.row - 1].figures;
        EXPECT_EQ(std::vector<long double>({stored.value, stored.temperature, stored.refTemperature}),
                  std::vector<long double>(3, kNoValue));
    }
}

}  // namespace
}  // namespace workstation
