/*
 * Exercises the channel table that edits the per-channel set-up held in a shared program state,
 * through direct calls and through its item-model view. Each fixture builds the table, the rule
 * and row helpers from the same `channelData(run)` view, so an edit made through the table is read
 * back through the others and through `state.channels`. A change listener collects each reported
 * row and cause, so tests can assert exactly which edits count as changes. Further fixtures add
 * the measurement inputs, the point source and the journal, to check that a set-up change clears
 * the row's figures for every reader. Others load and save the channels section of a project file.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <set>

#include "channels/ticked_thermometer.h"
#include "core/channels/channel_rules.h"
#include "core/channels/channel_sections.h"
#include "core/channels/channel_table.h"
#include "core/channels/shown_channel_rows.h"
#include "core/measurement/channel_row_texts.h"
#include "core/measurement/program_measurement_inputs.h"
#include "core/points/program_point_source.h"
#include "core/program/program_ini.h"
#include "core/program/program_state.h"
#include "core/results/program_journal.h"
#include "core/testing/fixed_clock.h"
#include "core/testing/settable_run_record.h"
#include "core/text/ini_document.h"

namespace workstation {
namespace {

// Shared fixture: rows are numbered from 1 in every table call, while `state.channels` is indexed
// from 0, so table row 4 is `state.channels[3]`.
class ChannelTableTest : public ::testing::Test {
protected:
    ChannelTableTest()
    {
        // Records every change the table reports, in order, so a test can count them or check the
        // last one's row and cause.
        table.addChangeListener([this](int row, ChangeCause cause) { changes.push_back({row, cause}); });
    }

    // Gathers the cells from `ColType` through `ColCable`; the expected lists below show this
    // gives 11 texts per row.
    QStringList row(int r) const
    {
        QStringList cells;
        // Relies on the column constants being consecutive between `ColType` and `ColCable`.
        for (int c = ColType; c <= ColCable; ++c)
            cells.append(table.cell(r, c));
        return cells;
    }

    // Returns the thermometer's position, which tests pass to `state.thermometers.at` and compare
    // with what the thermometer listener receives.
    int addThermometer(const QString& name, int kind) { return tickThermometer(state, name, kind); }

    // Setting `run.on` to true marks a run as in progress, which locks type editing and the menu
    // in the tests below.
    testing::SettableRunRecord run;
    ProgramState state{QStringLiteral("/tmp/")};
    // The table, the rules and the shown rows all view the same channel data, so `rules` and
    // `rows` see each edit made through `table` with no copying step.
    ChannelTable table{state.channelData(run)};
    const ChannelRules rules{state.channelData(run)};
    const ShownChannelRows rows{state.channelData(run)};
    std::vector<std::pair<int, ChangeCause>> changes;
};

TEST_F(ChannelTableTest, AFreshResistanceChannelGetsItsDefaults)
{
    // Choosing a resistance type on an empty row fills the defaults shown in the next check:
    // `10M1`, class A, 15 Ом and 2.0 мА, stored as current index 5.
    table.choose(4, ColType, QStringLiteral("сопрот.3xW"));
    EXPECT_EQ(row(4),
              (QStringList{"сопрот.3xW", "Demo 4", "004", "10M1", "класс A", "0", "0", "0", "15 Ом", "2.0 мА", ""}));
    EXPECT_EQ(state.channels[3].sensorType, SensorRtd3Wire);
    EXPECT_EQ(state.channels[3].measCurrent, 5);

    // Setting the characteristic before switching to 4-wire shows that a type change keeps a
    // chosen resistance characteristic and moves the resistor to match it (Pt100 gives 150 Ом and
    // 1.0 мА).
    table.choose(4, ColCharacteristic, QStringLiteral("Pt100"));
    table.choose(4, ColType, QStringLiteral("сопрот.4xW"));
    EXPECT_EQ(row(4),
              (QStringList{"сопрот.4xW", "Demo 4", "004", "Pt100", "класс A", "0", "0", "0", "150 Ом", "1.0 мА", ""}));

    // A thermocouple type brings its own default characteristic and leaves the resistor cell
    // empty.
    table.choose(4, ColType, QStringLiteral("термопара"));
    EXPECT_EQ(table.cell(4, ColCharacteristic), QStringLiteral("ХА(K)"));
    EXPECT_EQ(table.cell(4, ColResistor), QString());
    // Switching back to a resistance type brings back the Pt100 characteristic and its 150 Ом
    // resistor, so the table remembers the resistance set-up across a thermocouple detour.
    table.choose(4, ColType, QStringLiteral("сопрот.3xW"));
    EXPECT_EQ(table.cell(4, ColCharacteristic), QStringLiteral("Pt100"));
    EXPECT_EQ(table.cell(4, ColResistor), QStringLiteral("150 Ом"));
}

// One characteristic case: `classBefore` is chosen first when non-empty, and `classAfter` is what
// the class cell must then show; an empty resistor and current mean the cell shows nothing.
struct DefaultCase {
    const char* name;
    QString type;
    QString characteristic;
    QString classBefore;
    QString classAfter;
    QString resistor;
    QString current;
};

class ChannelDefaults : public ChannelTableTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(ChannelDefaults, ACharacteristicBringsItsClassResistorAndCurrent)
{
    // All cases use row 2; the type is chosen first so that the characteristic is one the type
    // offers.
    table.choose(2, ColType, GetParam().type);
    // An empty `classBefore` skips the class pick, so the case checks only the default class the
    // characteristic brings.
    if (!GetParam().classBefore.isEmpty()) table.choose(2, ColClass, GetParam().classBefore);
    table.choose(2, ColCharacteristic, GetParam().characteristic);
    EXPECT_EQ(table.cell(2, ColCharacteristic), GetParam().characteristic);
    EXPECT_EQ(table.cell(2, ColClass), GetParam().classAfter);
    EXPECT_EQ(table.cell(2, ColResistor), GetParam().resistor);
    EXPECT_EQ(table.cell(2, ColCurrent), GetParam().current);
}

// The first three cases show a chosen class that the new characteristic does not allow being
// replaced (A1 turns class 1 into class 2, J turns class 3 into class 1), while an allowed class
// stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelDefaults,
    ::testing::Values(DefaultCase{"a1_drops_class_1", "термопара", "ВР(A1)", "класс 1", "класс 2", "", ""},
                      DefaultCase{"a1_keeps_class_2", "термопара", "ВР(A1)", "класс 2", "класс 2", "", ""},
                      DefaultCase{"j_drops_class_3", "термопара 0", "ЖК(J)", "класс 3", "класс 1", "", ""},
                      DefaultCase{"pt500", "сопрот.4xW", "Pt500", "", "класс A", "1000 Ом", "0.2 мА"},
                      DefaultCase{"100p", "сопрот.4xW", "100П", "", "класс A", "150 Ом", "1.0 мА"},
                      DefaultCase{"pt10", "сопрот.3xW", "Pt10", "", "класс A", "15 Ом", "2.0 мА"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ChannelTableTest, WhatEachCellOffers)
{
    // On an empty row only the type cell is editable and there is nothing to clear.
    EXPECT_TRUE(table.canEdit(1, ColType));
    for (int c = ColDesignation; c <= ColCable; ++c)
        EXPECT_FALSE(table.canEdit(1, c)) << c;
    EXPECT_FALSE(table.canClear(1));

    table.choose(3, ColType, QStringLiteral("термопара"));
    table.choose(3, ColCharacteristic, QStringLiteral("ХК(L)"));
    // ХК(L) offers only classes 2 and 3, so the class list depends on the characteristic, not only
    // on the type.
    EXPECT_EQ(rules.choices(3, ColClass), (QStringList{"класс 2", "класс 3"}));
    EXPECT_FALSE(table.canEdit(3, ColResistor));
    // A typed range cell offers no choice list at all, which differs from a list cell that offers
    // an empty list.
    EXPECT_FALSE(rules.choices(3, ColTmin));

    table.choose(5, ColType, QStringLiteral("ток"));
    // With no cable list loaded, a current row's cable cell is blank but still editable, and it
    // offers an empty list.
    EXPECT_EQ(table.cell(5, ColCable), QString());
    EXPECT_TRUE(table.canEdit(5, ColCable));
    EXPECT_EQ(rules.choices(5, ColCable), QStringList());

    // While a run is on, even a set-up row's type cell is locked and the context menu is refused.
    run.on = true;
    EXPECT_FALSE(table.canEdit(3, ColType));
    EXPECT_FALSE(table.menuAllowed());
}

TEST_F(ChannelTableTest, OnlyAChangedStoredTextCountsAsAChange)
{
    // Choosing a type on an empty row changes its stored text, so exactly one `CellEdit` change is
    // reported.
    table.choose(6, ColType, QStringLiteral("напряжение"));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(6, ChangeCause::CellEdit));
    // `Demo 6` is the default designation a fresh row gets (row 4 shows `Demo 4` above), so
    // committing it stores the same text and reports nothing.
    EXPECT_TRUE(table.commitText(6, ColDesignation, QStringLiteral("Demo 6")).ok);
    // Choosing the same type again likewise leaves the stored text as it was, so the count stays
    // at 1.
    table.choose(6, ColType, QStringLiteral("напряжение"));
    EXPECT_EQ(changes.size(), 1u);
    // A designation that differs from the stored one is a real change and is reported.
    EXPECT_TRUE(table.commitText(6, ColDesignation, QStringLiteral("Вольтметр")).ok);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(state.channels[5].designation, QStringLiteral("Вольтметр"));
}

TEST_F(ChannelTableTest, TheOperatorsDesignationSerialAndCableOutliveADashAndAMissingCableList)
{
    // Loading the list with `03` lets the cable cell show `каб. 03` for a current row; the stored
    // value keeps only `03`.
    state.lists.loadCableLists({QStringLiteral("03")});
    table.choose(4, ColType, QStringLiteral("ток"));
    ASSERT_TRUE(table.commitText(4, ColDesignation, QStringLiteral("ИП-7")).ok);
    ASSERT_TRUE(table.commitText(4, ColSerial, QStringLiteral("1542")).ok);
    // The `-` type hides the row's cells, so the measurement table's row text shows no serial even
    // though the operator's serial is still held.
    table.choose(4, ColType, QStringLiteral("-"));
    EXPECT_EQ(channelRowTexts(state.channels, table)[3].serial, QString())
        << "the measurement table shows the hidden cell";
    // Returning to `ток` brings back the designation and serial typed before the dash.
    table.choose(4, ColType, QStringLiteral("ток"));
    EXPECT_EQ(row(4).mid(0, 3), (QStringList{"ток", "ИП-7", "1542"}));
    EXPECT_EQ(table.cell(4, ColCable), QStringLiteral("каб. 03"));

    // With an empty cable list the cell shows nothing, yet `setupOf` still reports the stored
    // `03`, so the value is kept for the run and the file.
    state.lists.loadCableLists({});
    table.choose(4, ColType, QStringLiteral("ток"));
    EXPECT_EQ(table.cell(4, ColCable), QString()) << "a cable shows once the list offers it";
    EXPECT_EQ(table.setupOf(4).cable, QStringLiteral("03"));
}

struct EditCase {
    const char* name;
    std::function<void(ChannelTable&)> edit;
};

class EditedRows : public ChannelTableTest, public ::testing::WithParamInterface<EditCase> {};

// The figures of the last run belong to the set-up they were measured with.
TEST_P(EditedRows, AnEditClearsThatRowsFiguresInTheMeasurementTable)
{
    // Rows 2 and 3 both get a resistance type and finished figures; only row 3 is edited, so row 2
    // is the control that must keep its figures.
    for (int r : {2, 3}) {
        table.choose(r, ColType, QStringLiteral("сопрот.4xW"));
        state.channels[r - 1].figures = {
            .measured = true, .value = 101.5L, .deviation = 0.25L, .drift = 0.001L, .ready = true};
    }
    // Each case edits row 3 alone: a typed serial, a chosen class, or a new type.
    GetParam().edit(table);
    const MeasurementTable& shown = state.measurementTable;
    // Value, deviation and drift of row 3 must all read as empty strings after the edit.
    EXPECT_EQ(QStringList({shown.cellText(3, MeasurementTable::ValueColumn),
                           shown.cellText(3, MeasurementTable::DeviationColumn),
                           shown.cellText(3, MeasurementTable::DriftColumn)}),
              QStringList({"", "", ""}));
    EXPECT_FALSE(shown.figures(3).ready);
    // Row 2's figures stay ready and shown, proving the clearing is per row.
    EXPECT_TRUE(shown.figures(2).ready);
    EXPECT_FALSE(shown.cellText(2, MeasurementTable::ValueColumn).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditedRows,
    ::testing::Values(
        EditCase{"typed_serial", [](ChannelTable& table) { table.commitText(3, ColSerial, QStringLiteral("77")); }},
        EditCase{"chosen_class", [](ChannelTable& table) { table.choose(3, ColClass, QStringLiteral("класс B")); }},
        EditCase{"chosen_type", [](ChannelTable& table) { table.choose(3, ColType, QStringLiteral("термопара")); }}),
    [](const auto& param) { return std::string(param.param.name); });

// One way of changing row 3's set-up; it gets the state as well, so a case can add a thermometer
// before choosing it.
struct SetUpCase {
    const char* name;
    std::function<void(ProgramState&, ChannelTable&)> change;
};

class SetUpChanges : public ChannelTableTest, public ::testing::WithParamInterface<SetUpCase> {
protected:
    SetUpChanges()
    {
        // Row 1 is a thermocouple so that the paste case has a different set-up to copy onto row
        // 3.
        table.choose(1, ColType, QStringLiteral("термопара"));
        for (int r : {2, 3}) {
            table.choose(r, ColType, QStringLiteral("сопрот.3xW"));
            table.choose(r, ColCharacteristic, QStringLiteral("Pt100"));
            // Figures go in through the measurement inputs, the path a measurement takes, rather
            // than by writing the channel directly, so every reader sees them as measured.
            inputs.storeFigures(r - 1, {.measured = true,
                                        .value = 107.80633L,
                                        .temperature = 20.01L,
                                        .deviation = 0.03L,
                                        .refTemperature = 19.98L,
                                        .ready = true});
        }
        // Clears the changes made while setting up, so each case counts only the change it makes.
        changes.clear();
    }

    // The inputs, the point source and the journal all read the same state; the journal also gets
    // the fixed clock so its snapshot does not depend on the current time.
    ProgramMeasurementInputs inputs{state.channels, state.measurementTable, state.measuring};
    ProgramPointSource points{state.liveReadings(), table};
    testing::FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(12, 0))};
    ProgramJournal journal{state.liveReadings(), state.settings, clock};
};

// A point, the results file and the measurement table read one store: the figures measured with
// the old set-up are gone from all of them, and only from the changed row.
TEST_P(SetUpChanges, TheChangedRowsFiguresAreNoValueForEveryReader)
{
    // Each case changes only row 3's set-up.
    GetParam().change(state, table);
    // Every kind of change, including paste, clear and load, reports exactly one change, and it is
    // for row 3.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, 3);

    // The point read for row 3 after the change gives `kNoValue` for value, temperature and
    // deviation rather than the figures stored in set-up.
    const ChannelReading recorded = points.readChannel(3);
    EXPECT_EQ(QList<double>({recorded.value, recorded.temperature, recorded.deviation}),
              QList<double>({kNoValue, kNoValue, kNoValue}));
    // Journal rows are indexed from 0, so `journalRows[2]` is channel 3 and `journalRows[1]` is
    // channel 2.
    const QList<JournalRow> journalRows = journal.journalSnapshot().rows;
    EXPECT_EQ(journalRows[2].refTemperature, kNoValue) << "the results file's reference";
    EXPECT_EQ(state.measurementTable.cellText(3, MeasurementTable::ValueColumn), QString());
    EXPECT_FALSE(state.measurementTable.figures(3).ready);

    // Row 2 keeps 107.80633 everywhere, and the measurement table shows it as that same text.
    EXPECT_DOUBLE_EQ(points.readChannel(2).value, 107.80633);
    EXPECT_DOUBLE_EQ(journalRows[1].refTemperature, 19.98);
    EXPECT_EQ(state.measurementTable.cellText(2, MeasurementTable::ValueColumn), QStringLiteral("107.80633"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetUpChanges,
    ::testing::Values(
        SetUpCase{"typed_length",
                  [](ProgramState&, ChannelTable& table) { table.commitText(3, ColLength, QStringLiteral("250")); }},
        SetUpCase{"chosen_resistor",
                  [](ProgramState&, ChannelTable& table) { table.choose(3, ColResistor, QStringLiteral("1000 Ом")); }},
        SetUpCase{"chosen_thermometer",
                  [](ProgramState& state, ChannelTable& table) {
                      // The thermometer is ticked first so that `ТП-1` is a type row 3 can choose.
                      tickThermometer(state, QStringLiteral("ТП-1"), KindThermocouple);
                      table.choose(3, ColType, QStringLiteral("ТП-1"));
                  }},
        SetUpCase{"pasted_thermocouple",
                  [](ProgramState&, ChannelTable& table) {
                      // Copies the thermocouple set-up of row 1 and pastes it over row 3's
                      // resistance set-up.
                      table.copyChannel(1);
                      table.pasteChannel(3);
                  }},
        SetUpCase{"cleared", [](ProgramState&, ChannelTable& table) { table.clearChannel(3); }},
        SetUpCase{"loaded",
                  [](ProgramState& state, ChannelTable& table) {
                      // Starts from an empty document, then writes each channel's current string,
                      // except channel 3, which gets the default string, so loading changes row 3
                      // alone.
                      IniDocument file = IniDocument::parsed(QStringLiteral("/tmp/p.prj"), "");
                      for (int r = 1; r <= kChannelCount; ++r) {
                          const QString text = r == 3 ? kDefaultChannelString : state.channels[r - 1].toString();
                          ASSERT_TRUE(
                              file.writeText(project_sections::kChannels, QStringLiteral("Chan%1").arg(r), text));
                      }
                      // Loading the section replaces every channel from the file; only row 3
                      // differs, and that is the only change expected.
                      ChannelsSection(table).load(file);
                  }}),
    [](const auto& param) { return std::string(param.param.name); });

// A text typed into row 1: `accepted` says whether `commitText` must take it.
struct TextCase {
    const char* name;
    int column;
    QString text;
    bool accepted;
};

class TypedTexts : public ChannelTableTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TypedTexts, RefusedTextsLeaveTheCell)
{
    // A resistance type makes the designation, serial, length and range cells all editable for the
    // cases.
    table.choose(1, ColType, QStringLiteral("сопрот.3xW"));
    // Read before the commit, so a refused text can be checked to leave the cell exactly as it
    // was.
    const QString before = table.cell(1, GetParam().column);
    const OpResult result = table.commitText(1, GetParam().column, GetParam().text);
    EXPECT_EQ(result.ok, GetParam().accepted);
    // An accepted text must show as typed; a refused one must leave the old cell text.
    EXPECT_EQ(table.cell(1, GetParam().column), GetParam().accepted ? GetParam().text : before);
    if (!result.ok) {
        // A refusal always carries a non-empty reason.
        EXPECT_FALSE(result.error.isEmpty());
    }
}

// Refused: a bar, a line break, a character outside cp1251 and letters in a range cell. Accepted:
// a comma decimal, an empty range and free text in the length cell.
INSTANTIATE_TEST_SUITE_P(Cases, TypedTexts,
                         ::testing::Values(TextCase{"bar", ColDesignation, "a|b", false},
                                           TextCase{"line_break", ColSerial, "1\n2", false},
                                           TextCase{"not_cp1251", ColLength, QStringLiteral("\u4e2d"), false},
                                           TextCase{"letters_as_range", ColTmin, "abc", false},
                                           TextCase{"comma_range", ColTmax, "1,5", true},
                                           TextCase{"empty_range", ColTmin, "", true},
                                           TextCase{"length_any_text", ColLength, "320 мм", true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ChannelTableTest, AHostedThermocoupleIsOneMergedCell)
{
    // Ticking a thermocouple makes its name a type choice for the rows.
    addThermometer(QStringLiteral("ТП-1"), KindThermocouple);
    table.choose(2, ColType, QStringLiteral("ТП-1"));
    // A row hosting a thermocouple shows one cell spanning all 11 columns from `ColType`.
    EXPECT_EQ(table.spans(2), (QList<CellSpan>{{ColType, 11}}));
    EXPECT_EQ(table.cell(2, ColType), QStringLiteral("ТП-1 (образцовый термометр - термопара ТП)"));
    EXPECT_EQ(state.channels[1].hostName, QStringLiteral("ТП-1"));
    // Any column inside the merged cell maps back to `ColType` as its start, and the class
    // column's current choice is the host's name.
    EXPECT_EQ(rows.spanStart(2, ColClass), ColType);
    EXPECT_EQ(rules.currentChoice(2, ColClass), QStringLiteral("ТП-1"));
}

TEST_F(ChannelTableTest, AResistorChosenInOneHostRowGoesToTheThermometerAndItsOtherRows)
{
    // A resistance thermometer; its position `p` is what the thermometer listener must receive.
    const int p = addThermometer(QStringLiteral("ТС"), KindResistance);
    std::vector<int> pushed;
    table.setThermometerListener([&](int position) { pushed.push_back(position); });
    table.choose(3, ColType, QStringLiteral("ТС"));
    // Row 7 names the thermometer in lower case and still reads its resistor, so host names match
    // regardless of letter case.
    table.choose(7, ColType, QStringLiteral("тс"));
    EXPECT_EQ(table.cell(7, ColResistor), QStringLiteral("150 Ом"));
    // A host row's cable belongs to the thermometer, so the row's cable cell is locked.
    EXPECT_FALSE(table.canEdit(3, ColCable));
    // Reset here so the check below proves the resistor choice itself marks the thermometer
    // modified.
    state.thermometers.at(p).modified = false;

    // A resistor chosen in one host row is written to the thermometer, where 1000 Ом is stored as
    // index 2, so every row hosting it follows.
    table.choose(3, ColResistor, QStringLiteral("1000 Ом"));
    EXPECT_EQ(state.thermometers.at(p).refResistor, 2);
    EXPECT_TRUE(state.thermometers.at(p).modified);
    EXPECT_EQ(table.cell(7, ColResistor), QStringLiteral("1000 Ом"));
    EXPECT_EQ(table.setupOf(7).refResistor, 2);
    // The thermometer listener is told once, with the thermometer's position.
    EXPECT_EQ(pushed, std::vector<int>{p});

    // Lets go of the rows that name `ТС` exactly; row 3 falls back to `-`, and the last reported
    // change is row 7's with the `Command` cause.
    table.resetHostsExactly(QStringLiteral("ТС"));
    EXPECT_EQ(table.cell(3, ColType), QStringLiteral("-"));
    EXPECT_EQ(changes.back(), std::make_pair(7, ChangeCause::Command));
}

// A project read since the library was: the channel's own resistor, current and cable are older
// than its thermometer's (named in other letter case). The row and the channel string show the
// thermometer's, also after it changes.
TEST_F(ChannelTableTest, AHostIsReadWithItsThermometersParametersNeverAnOlderCopy)
{
    const int p = addThermometer(QStringLiteral("ТС"), KindResistance);
    // The stored tail `2|1|02` is older than the thermometer's; the read row and its string give
    // the thermometer's `1|3|07` instead.
    table.replaceChannel(5, QStringLiteral("|0|||-1|0|0|0|0|-1|-1|-1|-1||||2|1|02|тс|"));
    EXPECT_EQ(table.cell(5, ColResistor), QStringLiteral("150 Ом"));
    EXPECT_EQ(table.channelString(5), QStringLiteral("|0|||-1|0|0|0|0|-1|-1|-1|-1||||1|3|07|тс|"));

    // The row reads the thermometer live: changing its current to index 5 shows as 2.0 мА in the
    // cell and as `5` in the channel string.
    state.thermometers.at(p).measCurrent = 5;
    EXPECT_EQ(table.cell(5, ColCurrent), QStringLiteral("2.0 мА"));
    EXPECT_EQ(table.channelString(5), QStringLiteral("|0|||-1|0|0|0|0|-1|-1|-1|-1||||1|5|07|тс|"));
}

// A current output's cable that the list does not offer shows no entry in its row and stays the
// thermometer's for the run and the file, as it does in the thermometer editor.
TEST_F(ChannelTableTest, AHostsUnofferedCableShowsNoEntryAndStaysItsOwn)
{
    state.lists.loadCableLists({QStringLiteral("01")});
    // A current-output thermometer whose own cable `03` is not in the loaded list, which offers
    // only `01`.
    const int p = addThermometer(QStringLiteral("ИП"), KindCurrentOutput);
    state.thermometers.at(p).cable = QStringLiteral("03");
    table.choose(4, ColType, QStringLiteral("ИП"));
    EXPECT_EQ(table.cell(4, ColCable), QString());
    EXPECT_EQ(table.setupOf(4).cable, QStringLiteral("03"));
    // The string holds `-1` for resistor and current, since a current output has neither, and
    // keeps the thermometer's cable `03`.
    EXPECT_EQ(table.channelString(4), QStringLiteral("|0|||-1|0|0|0|0|-1|-1|-1|-1||||-1|-1|03|ИП|"));
}

struct HostKindCase {
    const char* name;
    int kind;
    QString stored;  // the tail of the channel string: resistor, current, cable and host
    QString resistor;
    QString current;  // in the row once "сопрот.3xW" replaces the thermometer
};

class HostKinds : public ChannelTableTest, public ::testing::WithParamInterface<HostKindCase> {};

// Only a resistance thermometer is measured through a reference resistor and current; a row that
// hosts another kind keeps none, and a resistance type chosen later brings the defaults.
TEST_P(HostKinds, OnlyAResistanceThermometerLendsTheRowItsResistorAndCurrent)
{
    state.lists.loadCableLists({QStringLiteral("01"), QStringLiteral("07")});
    addThermometer(QStringLiteral("Эталон"), GetParam().kind);
    table.choose(10, ColType, QStringLiteral("Эталон"));
    // The stored tail follows the kind: only the resistance thermometer lends `1|3`; the others
    // write `-1|-1`, and all keep the cable `07`.
    EXPECT_EQ(table.channelString(10), QStringLiteral("|0|||-1|0|0|0|0|-1|-1|-1|-1||||") + GetParam().stored);

    // After the thermometer is replaced by a resistance type, the resistance host's `1` and `3`
    // show as 150 Ом and 1.0 мА, while the others fall back to the 15 Ом and 2.0 мА defaults.
    table.choose(10, ColType, QStringLiteral("сопрот.3xW"));
    EXPECT_EQ(table.cell(10, ColResistor), GetParam().resistor);
    EXPECT_EQ(table.cell(10, ColCurrent), GetParam().current);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostKinds,
    ::testing::Values(HostKindCase{"resistance", KindResistance, "1|3|07|Эталон|", "150 Ом", "1.0 мА"},
                      HostKindCase{"thermocouple", KindThermocouple, "-1|-1|07|Эталон|", "15 Ом", "2.0 мА"},
                      HostKindCase{"current_output", KindCurrentOutput, "-1|-1|07|Эталон|", "15 Ом", "2.0 мА"}),
    [](const auto& param) { return std::string(param.param.name); });

struct MissingHostCase {
    const char* name;
    QString stored;  // channel 3 of a project, naming a thermometer the library does not have
    QString type;    // what the row shows
    bool sensor;     // the measurement table ticks it
};

class MissingHosts : public ChannelTableTest, public ::testing::WithParamInterface<MissingHostCase> {};

// A thermometer deleted or renamed since the project was written: the row reads as its own type
// for every reader, and the name is not written back.
TEST_P(MissingHosts, AreDroppedWhenTheProjectIsRead)
{
    // A thermometer with another name is in the library, so the stored name `Удалённый` matches
    // none.
    addThermometer(QStringLiteral("ТС"), KindResistance);
    IniDocument file = IniDocument::parsed(QStringLiteral("/tmp/p.prj"), "");
    ASSERT_TRUE(file.writeText(project_sections::kChannels, QStringLiteral("Chan3"), GetParam().stored));
    // Only `Chan3` is written; loading applies it to row 3.
    ChannelsSection(table).load(file);

    EXPECT_EQ(table.cell(3, ColType), GetParam().type);
    EXPECT_EQ(state.channels[2].hostName, QString());
    QString withoutHost = GetParam().stored;
    // The expected string is the stored one with only the host name emptied; every other field
    // must survive the load.
    withoutHost.replace(QStringLiteral("|Удалённый|"), QStringLiteral("||"));
    EXPECT_EQ(table.channelString(3), withoutHost);
    const ChannelRowText shown = channelRowTexts(state.channels, table)[2];
    EXPECT_EQ(shown.hostName, QString());
    EXPECT_EQ(shown.hasSensor, GetParam().sensor);
    // With the host dropped, refreshing the measurement table's channels yields only the fixed
    // reference item.
    EXPECT_EQ(state.measurementTable.refreshChannels(channelRowTexts(state.channels, table)),
              QStringList{MeasurementTable::kFixedReferenceItem});
    // The measurement table ticks row 3 exactly when the row's own type is a sensor, here a
    // thermocouple.
    EXPECT_EQ(state.measurementTable.rowTicked(3), GetParam().sensor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingHosts,
    ::testing::Values(MissingHostCase{"no_sensor", "|0|||-1|0|0|0|0|-1|-1|-1|-1||||1|3|00|Удалённый|", "-", false},
                      MissingHostCase{"thermocouple", "|3|ТП|44|0|0|0|0|0|0|-1|0|-1|0|500|0|-1|-1|00|Удалённый|",
                                      "термопара", true}),
    [](const auto& param) { return std::string(param.param.name); });

// A rename lets go only the rows that name the thermometer exactly; a row naming it in other letter
// case then hosts nothing for every reader.
TEST_F(ChannelTableTest, ARowLeftNamingARenamedThermometerHostsNothing)
{
    const int p = addThermometer(QStringLiteral("ТС"), KindResistance);
    // Row 5 names the thermometer in lower case, so the exact-name reset below does not let it go.
    table.replaceChannel(5, QStringLiteral("|0|||-1|0|0|0|0|-1|-1|-1|-1||||1|3|07|тс|"));
    table.resetHostsExactly(QStringLiteral("ТС"));
    // After the rename, no thermometer is called `тс`, so row 5 now names nothing in the library.
    state.thermometers.rename(p, QStringLiteral("ТС-2"));

    EXPECT_EQ(table.cell(5, ColType), QStringLiteral("-"));
    // The row shows `-`, and its string loses only the host name; resistor, current and cable are
    // kept.
    EXPECT_EQ(table.channelString(5), QStringLiteral("|0|||-1|0|0|0|0|-1|-1|-1|-1||||1|3|07||"));
    const ChannelRowText shown = channelRowTexts(state.channels, table)[4];
    EXPECT_FALSE(shown.hasSensor);
    EXPECT_EQ(shown.hostName, QString());
}

// Taking a thermometer into a row, or letting it go, changes the channel string only in its host
// name; the change is still the operator's and is reported.
TEST_F(ChannelTableTest, EveryHostChoiceIsReportedAsTheOperatorsChange)
{
    tickThermometer(state, QStringLiteral("ТП-1"), KindThermocouple);
    tickThermometer(state, QStringLiteral("ТП-2"), KindThermocouple);
    const QStringList picks = {QStringLiteral("ТП-1"), QStringLiteral("ТП-2"), QStringLiteral("-")};
    // Picks two thermometers in turn and then `-`; each pick must report exactly one `CellEdit`
    // change for row 8, even though only the host name differs.
    for (const QString& pick : picks) {
        changes.clear();
        table.choose(8, ColType, pick);
        EXPECT_EQ(changes, (std::vector<std::pair<int, ChangeCause>>{{8, ChangeCause::CellEdit}}))
            << pick.toStdString();
    }
    EXPECT_EQ(state.channels[7].hostName, QString());
}

TEST_F(ChannelTableTest, CopyPasteAndClear)
{
    table.choose(1, ColType, QStringLiteral("термопара"));
    // `canPaste` becomes true only once a row has been copied.
    table.copyChannel(1);
    ASSERT_TRUE(table.canPaste());
    table.pasteChannel(9);
    // The pasted row shows every cell as in row 1, and the paste is reported as a `Command`, not
    // as a cell edit.
    EXPECT_EQ(row(9), row(1));
    EXPECT_EQ(changes.back(), std::make_pair(9, ChangeCause::Command));
    // Clearing returns the row to `-` and resets its stored fields, as `tcNsh` returning to 0
    // shows.
    table.clearChannel(9);
    EXPECT_EQ(table.cell(9, ColType), QStringLiteral("-"));
    EXPECT_EQ(state.channels[8].tcNsh, 0);
}

// The grid's view over the table: what each index shows, offers and takes.
class ChannelTableModelTest : public ChannelTableTest {
protected:
    ChannelTableModelTest()
    {
        // The model's rows start at 0, so each changed range is stored as channel numbers from 1
        // to match the table calls.
        QObject::connect(&table, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& first, const QModelIndex& last) {
                             for (int r = first.row(); r <= last.row(); ++r)
                                 changedRows.insert(r + 1);
                         });
        // Collects each reason the table gives for refusing typed text through the model.
        QObject::connect(&table, &ChannelTable::textRefused, [this](const QString& reason) { refusals << reason; });
    }

    // Channel 1..16 and a column.
    QModelIndex at(int row, int column) const { return table.index(row - 1, column); }

    std::set<int> changedRows;
    QStringList refusals;
};

TEST_F(ChannelTableModelTest, ShowsWhatTheChannelsHoldAndTellsTheViewOfEveryChange)
{
    // The number column shows the channel number as text.
    EXPECT_EQ(at(12, ColNumber).data().toString(), QStringLiteral("12"));
    EXPECT_EQ(table.headerData(ColClass, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Класс доп."));
    table.choose(3, ColType, QStringLiteral("термопара"));
    // Choosing a type through the table also emits `dataChanged` for that row alone, so a view
    // redraws it.
    EXPECT_EQ(changedRows, std::set<int>{3});
    EXPECT_EQ(at(3, ColCharacteristic).data().toString(), QStringLiteral("ХА(K)"));

    changedRows.clear();
    // Setting the range writes both limits and reports a single row change.
    table.setRange(3, QStringLiteral("-50"), QStringLiteral("450"));
    EXPECT_EQ(changedRows, std::set<int>{3});
    EXPECT_EQ(state.channels[2].tmin, QStringLiteral("-50"));
    EXPECT_EQ(at(3, ColTmax).data().toString(), QStringLiteral("450"));

    changedRows.clear();
    // Resetting every channel reports all 16 rows to the view.
    table.resetAll();
    EXPECT_EQ(changedRows.size(), 16u);
    EXPECT_EQ(at(3, ColType).data().toString(), QStringLiteral("-"));
}

TEST_F(ChannelTableModelTest, AnEditThroughTheModelIsChosenOrCheckedAsTheCellOffers)
{
    // The choices role gives a list for a list cell and an invalid value for a typed cell.
    EXPECT_TRUE(at(2, ColType).data(ChannelTable::kChoicesRole).toStringList().contains(QStringLiteral("ток")));
    EXPECT_FALSE(at(2, ColDesignation).data(ChannelTable::kChoicesRole).isValid()) << "a text cell offers no list";
    // `setData` on a list cell chooses the text and returns true once it is stored.
    EXPECT_TRUE(table.setData(at(2, ColType), QStringLiteral("сопрот.4xW")));
    EXPECT_EQ(state.channels[1].sensorType, SensorRtd4Wire);

    // A refused text makes `setData` return false, emits `textRefused` with a reason that quotes
    // the text, and leaves the cell at `0`.
    EXPECT_FALSE(table.setData(at(2, ColTmin), QStringLiteral("abc")));
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals.first().contains(QStringLiteral("abc")));
    EXPECT_EQ(at(2, ColTmin).data().toString(), QStringLiteral("0"));
    // An accepted text emits no refusal, so the count stays at 1.
    EXPECT_TRUE(table.setData(at(2, ColTmin), QStringLiteral("-20")));
    EXPECT_EQ(state.channels[1].tmin, QStringLiteral("-20"));
    EXPECT_EQ(refusals.size(), 1);
}

TEST_F(ChannelTableModelTest, OnlyACellTheOperatorMayChangeNowIsEditable)
{
    // The number column is never editable; other cells are editable only while the table would
    // accept an edit.
    EXPECT_FALSE(table.flags(at(1, ColNumber)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(table.flags(at(1, ColType)).testFlag(Qt::ItemIsEditable));
    // With no sensor type the serial cell is locked; a thermocouple type unlocks it.
    EXPECT_FALSE(table.flags(at(1, ColSerial)).testFlag(Qt::ItemIsEditable)) << "no sensor, no serial";
    table.choose(1, ColType, QStringLiteral("термопара"));
    EXPECT_TRUE(table.flags(at(1, ColSerial)).testFlag(Qt::ItemIsEditable));
    // A run in progress takes editability away even from the type cell.
    run.on = true;
    EXPECT_FALSE(table.flags(at(1, ColType)).testFlag(Qt::ItemIsEditable));
}

TEST_F(ChannelTableModelTest, AHostedThermometerOpensOnItsNameAndAReaderKeepsACableTheListDoesNotOffer)
{
    addThermometer(QStringLiteral("ТП-1"), KindThermocouple);
    table.choose(5, ColType, QStringLiteral("ТП-1"));
    // The edit role gives the bare host name, so an editor opens on `ТП-1` rather than on the
    // composed display label.
    EXPECT_EQ(at(5, ColType).data(Qt::EditRole).toString(), QStringLiteral("ТП-1"));

    state.lists.loadCableLists({QStringLiteral("01"), QStringLiteral("03")});
    table.choose(6, ColType, QStringLiteral("ток"));
    // Written straight into the state, as a project read under another cable list would leave it,
    // bypassing the table.
    state.channels[5].cable = QStringLiteral("07");  // as a project written with another cable list holds it
    // The list offers no `07`, so the cell shows nothing while the stored cable stays `07`.
    EXPECT_EQ(at(6, ColCable).data().toString(), QString());
    EXPECT_EQ(table.setupOf(6).cable, QStringLiteral("07"));
    // Choosing a listed cable stores it without the `каб.` prefix.
    table.choose(6, ColCable, QStringLiteral("каб. 03"));
    EXPECT_EQ(state.channels[5].cable, QStringLiteral("03"));
}

TEST_F(ChannelTableTest, TheSectionKeepsEveryChannelAndAMissingKeyGivesTheEmptyString)
{
    // A temporary directory gives the saved file a place of its own for this test.
    QTemporaryDir dir;
    const ProgramIni ini(dir.path() + QLatin1Char('/'));
    table.choose(5, ColType, QStringLiteral("ток"));
    table.choose(6, ColType, QStringLiteral("термопара"));
    IniDocument file = ini.open();
    // Saves every channel, then deletes `Chan5` so loading must handle a missing key.
    ASSERT_TRUE(ChannelsSection(table).save(file));
    file.deleteKey(project_sections::kChannels, QStringLiteral("Chan5"));
    ASSERT_TRUE(file.save());

    // A second state and table over the same directory read the file back independently of the
    // first.
    ProgramState other(dir.path() + QLatin1Char('/'));
    ChannelTable loaded(other.channelData(run));
    ChannelsSection(loaded).load(ini.open());
    // Channel 6, a thermocouple, survives the round trip: its string equals the original.
    EXPECT_EQ(other.channels[5].toString(), state.channels[5].toString());
    // The missing `Chan5` is read as the empty string, which gives no sensor, a cable of `-1` and
    // `curNsh` of -1.
    EXPECT_EQ(other.channels[4].sensorType, SensorNone);
    EXPECT_EQ(other.channels[4].cable, QStringLiteral("-1"));
    EXPECT_EQ(other.channels[4].curNsh, -1);
}

}  // namespace
}  // namespace workstation
