/*
 * Tests the channel table's editing rules: which typed text each column refuses and why, what a
 * row shows when a type, characteristic or thermometer is chosen, and that reopening a cell
 * without a change edits nothing. Each test builds a fresh program state and derives the rules,
 * the shown rows and, for EveryCell, a table model from the same channel data, so all of them see
 * the same channels. Rows are numbered from 1 in the rules and from 0 in the model.
 */
#include <gtest/gtest.h>

#include <functional>

#include "channels/ticked_thermometer.h"
#include "core/channels/channel_rules.h"
#include "core/channels/channel_table.h"
#include "core/channels/shown_channel_rows.h"
#include "core/program/program_state.h"
#include "core/testing/settable_run_record.h"

namespace workstation {
namespace {

// run and state must stay declared before rules and rows, which are built from
// state.channelData(run) in declaration order.
class ChannelRulesTest : public ::testing::Test {
protected:
    // Maps a row number counted from 1 to its channel; at() throws for a row out of range.
    Channel& channel(int row) { return state.channels.at(static_cast<size_t>(row - 1)); }
    int tcPosition(const char* characteristic) const
    {
        return SharedLists::indexOf(state.lists.TCNSHList, QString::fromUtf8(characteristic));
    }

    testing::SettableRunRecord run;
    ProgramState state{QStringLiteral("/tmp/")};
    const ChannelRules rules{state.channelData(run)};
    const ShownChannelRows rows{state.channelData(run)};
};

struct TypedCase {
    const char* name;
    int column;
    QString text;
    QString refusal;  // empty when the text is taken
};

class TypedTextRefusals : public ChannelRulesTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedTextRefusals, AreTakenOrRefusedWithTheirReason)
{
    // A taken text yields no refusal, which value_or turns into an empty string to compare with
    // the case.
    EXPECT_EQ(ChannelRules::textRefusal(GetParam().column, GetParam().text).value_or(QString()), GetParam().refusal);
}

// A bar or line break is refused; range bounds must be numbers within 1.7e38 in magnitude, quoted
// as typed with a leading space; a comma decimal, a blank bound, and free text in length or serial
// are taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedTextRefusals,
    ::testing::Values(
        TypedCase{"bar", ColDesignation, "a|b", "Символ \"|\" недопустим в этом поле."},
        TypedCase{"line_break", ColSerial, "1\r2", "Перевод строки недопустим в этом поле."},
        TypedCase{"not_cp1251", ColLength, QStringLiteral("\u4e2d"),
                  "Текст содержит символы, которые нельзя сохранить в файле."},
        TypedCase{"letters_as_tmin", ColTmin, "abc", "Границы диапазона задаются числом: \"abc\" не число."},
        TypedCase{"unit_in_tmax", ColTmax, "450 C", "Границы диапазона задаются числом: \"450 C\" не число."},
        TypedCase{"bar_in_range", ColTmin, "1|2", "Символ \"|\" недопустим в этом поле."},
        TypedCase{"tmax_beyond_the_device", ColTmax, "1e39",
                  "Граница диапазона \"1e39\" слишком велика: прибор принимает числа не больше 1.7e38 по модулю."},
        TypedCase{"tmin_beyond_the_device", ColTmin, " -1e40",
                  "Граница диапазона \" -1e40\" слишком велика: прибор принимает числа не больше 1.7e38 по модулю."},
        TypedCase{"negative_tmin", ColTmin, "-50", ""}, TypedCase{"comma_tmax", ColTmax, "1,5", ""},
        TypedCase{"blank_range", ColTmax, "  ", ""}, TypedCase{"letters_as_length", ColLength, "320 мм", ""},
        TypedCase{"letters_as_serial", ColSerial, "abc", ""}),
    [](const auto& param) { return std::string(param.param.name); });

struct ChoiceCase {
    const char* name;
    std::function<void(ProgramState&)> setUp;  // of channel 4
    CellChoice choice;
    QStringList cells;  // type to cable
    bool hosts = false;
};

class ChosenRows : public ChannelRulesTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The rule fills the row; the channel keeps its set-up until it takes the row.
TEST_P(ChosenRows, FillTheRowWithTheDefaultsOfWhatWasChosen)
{
    GetParam().setUp(state);
    const QString before = channel(4).toString();
    // chosenRow only computes the row; the check that channel 4's string is unchanged shows it
    // writes nothing.
    const ShownRow chosen = rules.chosenRow(4, GetParam().choice);
    QStringList cells;
    for (int c = ColType; c <= ColCable; ++c)
        cells.append(chosen.cells.at(static_cast<size_t>(c)));
    EXPECT_EQ(cells, GetParam().cells);
    // A host index of 0 or more marks a row bound to a ticked thermometer.
    EXPECT_EQ(chosen.host >= 0, GetParam().hosts);
    EXPECT_EQ(channel(4).toString(), before);
}

void noSetUp(ProgramState&)
{
}

// Gives channel 4 a designation, serial, lower bound and thermocouple characteristic and class, so
// the cases can see which of them a new type keeps.
void rememberedThermocouple(ProgramState& state, const char* characteristic, int tcClass)
{
    Channel& ch = state.channels[3];
    ch.designation = QStringLiteral("ТП-К");
    ch.serial = QStringLiteral("12");
    ch.tmin = QStringLiteral("-40");
    ch.tcNsh = SharedLists::indexOf(state.lists.TCNSHList, QString::fromUtf8(characteristic));
    ch.tcClass = tcClass;
}

// Loads the cable list and sets channel 4's cable, which a chosen current row keeps only when the
// list has it.
void currentWithCable(ProgramState& state, const QStringList& cables, const QString& cable)
{
    state.lists.loadCableLists(cables);
    state.channels[3].cable = cable;
}

// Class indexes show one higher, so remembered class 1 appears as класс 2, while an excluded or
// missing class gives way to the one in the case; a current row keeps a listed cable, else takes
// the first, else none; the dash empties every cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChosenRows,
    ::testing::Values(
        ChoiceCase{"fresh_resistance",
                   noSetUp,
                   {ColType, "сопрот.3xW"},
                   {"сопрот.3xW", "Demo 4", "004", "10M1", "класс A", "0", "0", "0", "15 Ом", "2.0 мА", ""}},
        ChoiceCase{"remembered_class_the_type_allows",
                   [](ProgramState& s) { rememberedThermocouple(s, "ПП(S)", 1); },
                   {ColType, "термопара 0"},
                   {"термопара 0", "ТП-К", "12", "ПП(S)", "класс 2", "-40", "0", "0", "", "", ""}},
        ChoiceCase{"remembered_class_the_type_excludes",
                   [](ProgramState& s) { rememberedThermocouple(s, "ЖК(J)", 2); },
                   {ColType, "термопара"},
                   {"термопара", "ТП-К", "12", "ЖК(J)", "класс 1", "-40", "0", "0", "", "", ""}},
        ChoiceCase{"no_class_remembered_under_l",
                   [](ProgramState& s) { rememberedThermocouple(s, "ХК(L)", -1); },
                   {ColType, "термопара"},
                   {"термопара", "ТП-К", "12", "ХК(L)", "класс 2", "-40", "0", "0", "", "", ""}},
        ChoiceCase{"current_with_its_cable",
                   [](ProgramState& s) { currentWithCable(s, {"01", "03"}, "03"); },
                   {ColType, "ток"},
                   {"ток", "Demo 4", "004", "0-5мА", "0.10%", "0", "0", "0", "", "", "каб. 03"}},
        ChoiceCase{"current_cable_not_in_list",
                   [](ProgramState& s) { currentWithCable(s, {"01", "03"}, "05"); },
                   {ColType, "ток"},
                   {"ток", "Demo 4", "004", "0-5мА", "0.10%", "0", "0", "0", "", "", "каб. 01"}},
        ChoiceCase{"current_without_cables",
                   [](ProgramState& s) { currentWithCable(s, {}, "03"); },
                   {ColType, "ток"},
                   {"ток", "Demo 4", "004", "0-5мА", "0.10%", "0", "0", "0", "", "", ""}},
        ChoiceCase{"blank_range_is_none",
                   [](ProgramState& s) { s.channels[3].tmin = s.channels[3].tmax = QStringLiteral("  "); },
                   {ColType, "напряжение"},
                   {"напряжение", "Demo 4", "004", "0-300мВ", "", "0", "0", "0", "", "", ""}},
        ChoiceCase{"voltage",
                   noSetUp,
                   {ColType, "напряжение"},
                   {"напряжение", "Demo 4", "004", "0-300мВ", "", "0", "0", "0", "", "", ""}},
        ChoiceCase{"dash_hides_the_row",
                   [](ProgramState& s) { s.channels[3].loadFromString("|3|ТП|7|0|0|0|0|0|0|0|0|0|-50|450|100|-1|-1|00||"); },
                   {ColType, "-"},
                   {"-", "", "", "", "", "", "", "", "", "", ""}},
        ChoiceCase{"three_to_four_wire_keeps_the_row",
                   [](ProgramState& s) { s.channels[3].loadFromString("|1|ТС|9|14|14|0|0|0|1|1|-1|-1|5|6|7|2|1|00||"); },
                   {ColType, "сопрот.4xW"},
                   {"сопрот.4xW", "ТС", "9", "Pt100", "класс B", "5", "6", "7", "1000 Ом", "0.2 мА", ""}},
        ChoiceCase{"resistance_characteristic_brings_resistor_and_current",
                   [](ProgramState& s) { s.channels[3].loadFromString("|1|ТС|9|14|14|0|0|0|1|1|-1|-1|5|6|7|2|1|00||"); },
                   {ColCharacteristic, "10M2"},
                   {"сопрот.3xW", "ТС", "9", "10M2", "класс B", "5", "6", "7", "15 Ом", "2.0 мА", ""}},
        ChoiceCase{"thermocouple_characteristic_drops_an_excluded_class",
                   [](ProgramState& s) { s.channels[3].loadFromString("|3|ТП|7|0|0|0|0|0|0|0|0|0|-50|450|100|-1|-1|00||"); },
                   {ColCharacteristic, "ВР(A2)"},
                   {"термопара", "ТП", "7", "ВР(A2)", "класс 2", "-50", "450", "100", "", "", ""}},
        ChoiceCase{"resistance_thermometer",
                   [](ProgramState& s) { tickThermometer(s, "ТС-1", KindResistance); },
                   {ColType, "ТС-1"},
                   {"ТС-1 (образцовый термометр - сопротивление ТС)", "ТС-1", "ТС-1", "ТС-1", "ТС-1", "ТС-1",
                    "ТС-1", "ТС-1", "150 Ом", "1.0 мА", ""},
                   true},
        ChoiceCase{"current_output_thermometer",
                   [](ProgramState& s) {
                       // Cables are loaded before the tick, and the host row expects the second of
                       // them.
                       s.lists.loadCableLists({"02", "07"});
                       tickThermometer(s, "ИП-1", KindCurrentOutput);
                   },
                   {ColType, "ИП-1"},
                   {"ИП-1 (образцовый термометр - унифицированный токовый выход ИП)", "ИП-1", "ИП-1", "ИП-1", "ИП-1",
                    "ИП-1", "ИП-1", "ИП-1", "ИП-1", "ИП-1", "каб. 07"},
                   true}),
    [](const auto& param) { return std::string(param.param.name); });

// A cell of every kind of row: a sensor of each type and a host of each kind of thermometer.
class EveryCell : public ChannelRulesTest {
protected:
    // Puts one row of each sensor type on rows 2 to 7 and one row per thermometer kind on row kind
    // + 10, after ticking that thermometer, so every kind of row appears.
    EveryCell()
    {
        state.lists.loadCableLists({QStringLiteral("01"), QStringLiteral("07")});
        const QStringList types = {"сопрот.3xW", "сопрот.4xW", "термопара", "термопара 0", "ток", "напряжение"};
        for (int i = 0; i < types.size(); ++i)
            table.choose(i + 2, ColType, types[i]);
        const QStringList hosts = {"ТС-1", "ТП-1", "ИП-1"};
        for (int kind = KindResistance; kind <= KindCurrentOutput; ++kind) {
            tickThermometer(state, hosts[kind], kind);
            table.choose(kind + 10, ColType, hosts[kind]);
        }
    }

    // Built after the base members, so it reads the same state and run as rules and rows.
    ChannelTable table{state.channelData(run)};
};

// An editor opened on a cell and left without a choice or a typed character gives back what it
// opened on: no rule takes that as an edit.
TEST_F(EveryCell, OpenedAndLeftIsNoEdit)
{
    // Rules take rows from 1; every cell from type to cable is tried, whatever kind of row it is
    // on.
    for (int row = 1; row <= kChannelCount; ++row) {
        for (int column = ColType; column <= ColCable; ++column) {
            // Re-choosing the current choice and retyping the shown text must both count as no
            // change.
            EXPECT_FALSE(rules.choice(row, column, rules.currentChoice(row, column))) << row << "/" << column;
            EXPECT_FALSE(rules.takesText(row, column, rows.cell(row, column))) << row << "/" << column;
        }
    }
}

// The model is driven as an editor would be: each editable cell gets back its own edit-role data.
TEST_F(EveryCell, OpenedAndLeftThroughTheModelChangesNoChannel)
{
    std::vector<QString> before;
    for (const Channel& ch : state.channels)
        before.push_back(ch.toString());
    int changes = 0;
    // Counts change notifications of any cause; a single one would mean the model treated
    // unchanged data as an edit.
    table.addChangeListener([&changes](int, ChangeCause) { ++changes; });
    // The model's rows start at 0, unlike the rules' rows.
    for (int row = 0; row < kChannelCount; ++row) {
        for (int column = ColType; column <= ColCable; ++column) {
            const QModelIndex index = table.index(row, column);
            if (table.flags(index).testFlag(Qt::ItemIsEditable)) table.setData(index, index.data(Qt::EditRole));
        }
    }
    // Compares each channel's full string with the one taken before any edit.
    for (int row = 1; row <= kChannelCount; ++row)
        EXPECT_EQ(channel(row).toString(), before.at(static_cast<size_t>(row - 1))) << row;
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace workstation
