/*
 * Checks the table rows that ShownChannelRows builds from the program state's channels. A channel
 * whose host name matches a ticked library thermometer shows that thermometer's name across merged
 * cells starting at the type column, together with the thermometer's resistor, current and cable.
 * The fixtures build rows from state.channelData(run) and only change the state afterwards, so
 * each row reflects the state at the time of the call. Rows are asked for by channel number, which
 * is one above the index into state.channels.
 */
#include <gtest/gtest.h>

#include <functional>

#include "channels/ticked_thermometer.h"
#include "core/channels/shown_channel_rows.h"
#include "core/program/program_state.h"
#include "core/testing/settable_run_record.h"

namespace workstation {
namespace {

struct HostCase {
    const char* name;
    int kind;
    std::function<void(ProgramState&, Thermometer&)> setUp;
    // Expected merged spans; the first span's start and count also bound the columns that must
    // repeat the name.
    QList<CellSpan> spans;
    QString resistor;
    QString current;
    QString cable;
};

class HostRows : public ::testing::Test, public ::testing::WithParamInterface<HostCase> {
protected:
    testing::SettableRunRecord run;
    ProgramState state{QStringLiteral("/tmp/")};
    // Members are built in declaration order, so run and state exist before rows takes the state's
    // channel data.
    const ShownChannelRows rows{state.channelData(run)};
};

// The thermometer gives its name, kind, resistor, current and cable; what the channel holds of its
// own (a project's older values) is not shown.
TEST_P(HostRows, MergeTheThermometersNameAndShowItsParameters)
{
    // The helper ticks the thermometer with resistor 1, current 3 and cable "07"; the next lines
    // overwrite these so the row must show the new values.
    const int p = tickThermometer(state, QStringLiteral("Эталон"), GetParam().kind);
    Thermometer& t = state.thermometers.at(p);
    t.refResistor = 2;
    t.measCurrent = 1;
    t.cable = QStringLiteral("03");
    Channel& ch = state.channels[4];
    // The host name differs from the thermometer's only in case, so the match ignores case; the
    // channel's own resistor, current and cable are set to values the row must not show.
    ch.hostName = QStringLiteral("ЭТАЛОН");
    ch.refResistor = 0;
    ch.measCurrent = 0;
    ch.cable = QStringLiteral("01");
    GetParam().setUp(state, t);

    // Row 5 is channels[4].
    const ShownRow row = rows.shown(5);
    EXPECT_EQ(row.host, p);
    EXPECT_EQ(row.spans, GetParam().spans);
    EXPECT_EQ(row.cells[ColNumber], QStringLiteral("05"));
    EXPECT_EQ(row.cells[ColType], QStringLiteral("Эталон (") + kTermKindNames[GetParam().kind] + QLatin1Char(')'));
    const CellSpan merged = GetParam().spans.first();
    // Every column from the designation to the end of the merged span repeats the name and reports
    // the type column as its span start.
    for (int c = ColDesignation; c < merged.start + merged.count; ++c) {
        EXPECT_EQ(row.cells.at(static_cast<size_t>(c)), QStringLiteral("Эталон")) << c;
        EXPECT_EQ(rows.spanStart(5, c), ColType) << c;
    }
    EXPECT_EQ(row.cells[ColResistor], GetParam().resistor);
    EXPECT_EQ(row.cells[ColCurrent], GetParam().current);
    EXPECT_EQ(row.cells[ColCable], GetParam().cable);
    // The cable column belongs to the span only when the span reaches past it; otherwise the
    // column is its own start.
    EXPECT_EQ(rows.spanStart(5, ColCable), merged.start + merged.count > ColCable ? ColType : ColCable);
}

// Used by cases that need nothing beyond the shared set-up.
void noSetUp(ProgramState&, Thermometer&)
{
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostRows,
    ::testing::Values(
        HostCase{"resistance", KindResistance, noSetUp, {{ColType, 8}}, "1000 Ом", "0.2 мА", ""},
        HostCase{"thermocouple", KindThermocouple, noSetUp, {{ColType, 11}}, "Эталон", "Эталон", "Эталон"},
        HostCase{"current_output_with_its_cable",
                 KindCurrentOutput,
                 [](ProgramState& s, Thermometer&) {
                     // The list offers "03", so the cable cell shows it with its prefix.
                     s.lists.loadCableLists({"01", "03"});
                 },
                 {{ColType, 10}},
                 "Эталон",
                 "Эталон",
                 "каб. 03"},
        HostCase{"current_output_cable_not_in_list",
                 KindCurrentOutput,
                 [](ProgramState& s, Thermometer&) {
                     // The thermometer's cable "03" is not in this list, so the cable cell stays
                     // empty.
                     s.lists.loadCableLists({"01", "02"});
                 },
                 {{ColType, 10}},
                 "Эталон",
                 "Эталон",
                 ""},
        HostCase{"current_output_without_cables", KindCurrentOutput, noSetUp, {{ColType, 10}}, "Эталон", "Эталон", ""}),
    [](const auto& param) { return std::string(param.param.name); });

class ShownChannelRowsTest : public ::testing::Test {
protected:
    testing::SettableRunRecord run;
    ProgramState state{QStringLiteral("/tmp/")};
    const ShownChannelRows rows{state.channelData(run)};
};

TEST_F(ShownChannelRowsTest, ASensorRowMergesNoCellsEvenWhereNeighboursAreEqual)
{
    // Neighbouring cells holding the same "0" are still not merged on a row whose host name is
    // empty.
    state.channels[1].loadFromString(QStringLiteral("|3|0|0|0|0|0|0|0|0|0|0|0|0|0|0|-1|-1|00||"));
    EXPECT_EQ(rows.cell(2, ColTmin), QStringLiteral("0"));
    EXPECT_EQ(rows.cell(2, ColLength), QStringLiteral("0"));
    EXPECT_TRUE(rows.spans(2).isEmpty());
    // With no span, each column is its own span start.
    EXPECT_EQ(rows.spanStart(2, ColTmax), ColTmax);
}

TEST_F(ShownChannelRowsTest, AThermometerNoLongerInTheLibraryShowsTheChannelsOwnSetUp)
{
    // The host name matches no thermometer in the library, so hostPosition gives -1 and the row is
    // built from the channel's own sensor type, characteristic and class.
    state.channels[6].loadFromString(QStringLiteral("|5|ИП|4|1|0|0|1|0|2|-1|-1|2|4|20|0|-1|-1|07|Ушедший|"));
    EXPECT_EQ(rows.hostPosition(7), -1);
    const ShownRow row = rows.shown(7);
    EXPECT_EQ(row.host, -1);
    EXPECT_TRUE(row.spans.isEmpty());
    EXPECT_EQ(row.cells[ColType], QStringLiteral("ток"));
    EXPECT_EQ(row.cells[ColCharacteristic], QStringLiteral("4-20мА"));
    EXPECT_EQ(row.cells[ColClass], QStringLiteral("0.50%"));
    EXPECT_EQ(row.cells[ColCable], QString()) << "no cable list offers cable 07";
}

}  // namespace
}  // namespace workstation
