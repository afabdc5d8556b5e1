// The four protocol sheets written through the real device library and read back at the
// addresses where the operator finds them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/report/protocol_messages.h"
#include "platform/sheet/workbook_check.h"
#include "protocol_harness.h"

namespace workstation::testing {
namespace {

// These are the conclusion texts the sheets write after "Зав. №<serial> - "; the cases append them
// to that prefix to get a conclusion cell's full text.
const QString kClassA = QStringLiteral("удовлетворяет заданному классу допуска/удовлетворяет классу A");
const QString kOnlyB = QStringLiteral("не удовлетворяет заданному классу допуска/удовлетворяет классу B");
const QString kTcClass1 = QStringLiteral("удовлетворяет заданному классу допуска/удовлетворяет классу 1");
const QString kCurrent010 = QStringLiteral("удовлетворяет заданному классу допуска/удовлетворяет классу 0.10 %.");
const QString kPairMet = QStringLiteral("основная погрешность КТПР удовлетворяет заданным погрешностям");
const QString kCalcError = QStringLiteral("ошибка в вычислениях.");
// kStars is the text expected where the sheet has no figure to show: in the cases whose readings
// or reference temperature are kNoValue, and in the refused lists.
const QString kStars = QStringLiteral("**********");

// Type K thermo-emf in mV at 100, 200, ... 800 °C.
const long double kTypeK[] = {4.096L, 8.138L, 12.209L, 16.397L, 20.644L, 24.905L, 29.129L, 33.275L};

// Builds a thermocouple on the given channel, with serial "K<channel>" and range 0..1000, reading
// the first points entries of kTypeK. points must not exceed the table's eight entries, so the
// 258-point case replaces the readings with withValues.
Transducer typeK(int channel, int points)
{
    Transducer t;
    t.channel = channel;
    t.sensorType = SensorThermocouple;
    // Serials differ by channel, so the conclusion rows "Зав. №K0" and "Зав. №K1" tell two
    // thermocouples apart.
    t.serial = QStringLiteral("K%1").arg(channel);
    t.nshIndex = 0;
    t.classIndex = 0;
    t.tmin = QStringLiteral("0");
    t.tmax = QStringLiteral("1000");
    // For points 2 this gives {4.096, 8.138}, which typeKTemperatures(2) pairs with 100 and 200
    // °C; ThermocoupleTwoPoints expects them in D25 and D29 as "4.0960000" and "8.1380000".
    t.values.assign(kTypeK, kTypeK + points);
    return t;
}

// Builds the reference temperatures 100, 200, ... 100·points °C, so entry j matches kTypeK[j].
std::vector<long double> typeKTemperatures(int points)
{
    std::vector<long double> trefs;
    for (int j = 1; j <= points; ++j)
        trefs.push_back(100.0L * j);
    return trefs;
}

// Builds a current transducer with serial "I<channel>" over 0..100, reading 4, 12 and 20 at three
// points. With trefs {0, 50, 100}, each reading lies on the straight line from 4 to 20 over the
// range.
Transducer current420(int channel)
{
    Transducer t;
    t.channel = channel;
    t.sensorType = SensorCurrent;
    t.serial = QStringLiteral("I%1").arg(channel);
    t.nshIndex = 1;
    t.classIndex = 0;
    t.tmin = QStringLiteral("0");
    t.tmax = QStringLiteral("100");
    t.values = {4.0L, 12.0L, 20.0L};
    return t;
}

// A Pt100 at 0, 100 and 50 °C.
Transducer ktprArm(int channel, const QString& serial)
{
    Transducer t = pt100(channel, serial);
    // Replaces the readings with three, for trefs given in the order 0, 100, 50, as the KTPR cases
    // give them.
    t.values = {100.0L, 138.5055L, 119.397125L};
    return t;
}

// Builds the table the KTPR dialog hands over: row r has tx 20·(r+1), dT 10 and deviation 0.5,
// except that row 1 has no deviation. In KtprFiveRows the rows start at 34, so the fifth row's tx
// 100 is expected in B38 and the missing deviation as kStars in F35.
report::KtprHandOver ktprTable(bool firstHot, int rows)
{
    report::KtprHandOver handOver;
    handOver.firstHot = firstHot;
    handOver.cableR = 0.0L;
    for (int r = 0; r < rows; ++r) {
        handOver.tx.push_back(20.0L * (r + 1));
        handOver.dT.push_back(10.0L);
        // Row index 1 is the second row, so a table of one row has no missing deviation:
        // KtprOneRow expects "0.50000" in F34.
        handOver.deviation.push_back(r == 1 ? kNoValue : 0.5L);
    }
    return handOver;
}

// withValue and the three helpers below take the transducer by value and return the changed copy,
// so a case can chain them on pt100(...) or typeK(...) inline. withValue needs point to lie within
// values.
Transducer withValue(Transducer t, std::size_t point, long double value)
{
    t.values[point] = value;
    return t;
}

Transducer withValues(Transducer t, std::vector<long double> values)
{
    t.values = std::move(values);
    return t;
}

// Sets the list choices. In the cases, an index the lists do not offer, such as 255, is expected
// to leave the sheet's cell empty and the conclusion at kCalcError.
Transducer withIndices(Transducer t, int nshIndex, int classIndex)
{
    t.nshIndex = nshIndex;
    t.classIndex = classIndex;
    return t;
}

// Sets the range texts as typed; CurrentRangeWithDecimalCommas shows they reach F6 with their
// commas, as "-50,5..49,5".
Transducer withRange(Transducer t, const QString& tmin, const QString& tmax)
{
    t.tmin = tmin;
    t.tmax = tmax;
    return t;
}

// Holds one parameterised case: the Verification the request is made from, the table the KTPR
// dialog answers with (nullopt when there is none), the expected cell texts, the cells expected
// bold, and the cells listed in texts.
struct SheetCase {
    const char* name;
    Verification verification;
    std::optional<report::KtprHandOver> ktpr;
    // Each cell's shown text; a figure among them is a number cell that holds that figure, unless
    // the cell is one of the texts.
    std::vector<std::pair<const char*, QString>> cells;
    std::vector<const char*> boldCells = {};
    // Lists cells whose text reads as a figure but must be stored as text.
    // ResistanceOneThermometer lists C6 "101" and G6 "120" here, so neither may hold a number.
    std::vector<std::string> texts = {};
};

// Each SheetCase runs as its own test, named after its name field by the lambda that ends the
// instantiation.
class ProtocolSheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(ProtocolSheetTest, CellsReadBackWhereTheOperatorLooks)
{
    ProtocolHarness harness;
    // The dialog's answer is set before run, so it is in place when the request runs; the non-KTPR
    // cases set nullopt.
    harness.ktprDialog.answer = GetParam().ktpr;
    const QString path = harness.run(makeRequest(GetParam().verification));
    // An empty path means nothing was saved; the prompter's collected texts are then printed with
    // the failure.
    ASSERT_FALSE(path.isEmpty()) << harness.prompter.texts().join(QLatin1Char('\n')).toStdString();
    // A successful run must also leave the prompter silent, and checkWorkbook must find no problem
    // in the saved file.
    EXPECT_EQ(harness.prompter.texts(), QStringList());
    EXPECT_EQ(platform::sheet::checkWorkbook(path.toStdString()), std::vector<std::string>{});

    SavedProtocol saved(path);
    ASSERT_TRUE(saved.ok());
    const auto& texts = GetParam().texts;
    // The cell name is streamed into each failure, so a mismatch points at its sheet address.
    for (const auto& [cell, text] : GetParam().cells) {
        EXPECT_EQ(saved.text(cell), text) << cell;
        bool figure = false;
        const double value = text.toDouble(&figure);
        figure = figure && std::find(texts.begin(), texts.end(), cell) == texts.end();
        EXPECT_EQ(saved.number(cell), figure ? std::optional<double>(value) : std::nullopt) << cell;
    }
    for (const char* cell : GetParam().boldCells) {
        // parseCellName turns a name such as "B22" into the row and column that isBold takes.
        auto ref = platform::sheet::parseCellName(cell);
        EXPECT_TRUE(saved.isBold(ref->row, ref->column)) << cell;
    }
}

// Rows shift with the request. A second reference thermometer and two information lines push the
// date from B39 to B44. Each further thermocouple point takes four rows, so the sixth point, at
// 600 °C, stands at C24 + 4·5 = C44, and with 258 points the last stands at C1052 = 24 + 4·257.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ProtocolSheetTest,
    ::testing::Values(
        SheetCase{"ResistanceOneThermometer",
                  {{0, 100}, {pt100(0, "101")}},
                  std::nullopt,
                  {{"B6", "ТС-1"},
                   {"C6", "101"},
                   {"D6", "Pt100"},
                   {"E6", "класс A"},
                   {"F6", "-50..200"},
                   {"G6", "120"},
                   {"B12", "Тип установки: УП-1"},
                   {"B13", "Эталон 0"},
                   {"B14", "Измерительная система ИС класс 0.01 номер 7"},
                   {"B15", ""},
                   {"B16", "Условия поверки:"},
                   {"B17", "Температура окружающей среды 21 °C"},
                   {"B19", "Относительная влажность 45 %"},
                   {"C23", "Образцовый термометр"},
                   {"D23", "Зав. №101"},
                   {"C24", "0.0000000"},
                   {"C26", "100.0000000"},
                   {"D25", "100.0000000"},
                   {"D27", "138.5055000"},
                   {"D29", "100.0000000"},
                   {"D32", "1.3850"},
                   {"B36", "Зав. №101 - " + kClassA},
                   {"B39", "Дата: 14.12.2026"},
                   {"E39", "Поверитель: Иванов И.И."},
                   {"E42", ""}},
                  {},
                  {"C6", "G6"}},
        SheetCase{"ResistanceFourThermometers",
                  {{0, 100}, {pt100(0, "1"), pt100(3, "4", 0.08L), pt100(7, "8"), withIndices(pt100(9, "10"), 14, 1)}},
                  std::nullopt,
                  {{"B9", "ТС-10"},
                   {"E9", "класс B"},
                   {"G23", "Зав. №10"},
                   {"E27", "138.5855000"},
                   {"B36", "Зав. №1 - " + kClassA},
                   {"B37", "Зав. №4 - " + kOnlyB},
                   {"B39", "Зав. №10 - " + kClassA},
                   {"B42", "Дата: 14.12.2026"},
                   {"E42", "Поверитель: Иванов И.И."}}},
        SheetCase{"ResistanceTwoReferencesAndTwoInfoLines",
                  {{0, 100}, {pt100(0, "1")}, false, QStringLiteral("|первая строка|вторая строка|"), {0, 1}},
                  std::nullopt,
                  {{"B13", "Эталон 0"},
                   {"B14", "Эталон 1"},
                   {"B15", "Измерительная система ИС класс 0.01 номер 7"},
                   {"B16", ""},
                   {"B17", "Условия поверки:"},
                   {"B18", "Температура окружающей среды 21 °C"},
                   {"B20", "Относительная влажность 45 %"},
                   {"B22", "Дополнительные сведения:"},
                   {"B23", "первая строка"},
                   {"B24", "вторая строка"},
                   {"C28", "Образцовый термометр"},
                   {"C29", "0.0000000"},
                   {"B41", "Зав. №1 - " + kClassA},
                   {"B44", "Дата: 14.12.2026"},
                   {"E44", "Поверитель: Иванов И.И."},
                   {"E47", ""}},
                  {"B22"}},
        SheetCase{"ResistanceRefusedAndUnsetLists",
                  {{0, 100},
                   {withIndices(pt100(0, "1"), 255, 255), withIndices(pt100(1, "2"), 14, 255),
                    withValue(pt100(2, "3"), 1, kNoValue)}},
                  std::nullopt,
                  {{"D6", ""},
                   {"E6", ""},
                   {"D7", "Pt100"},
                   {"E7", ""},
                   {"D28", "0.0000000"},
                   {"D32", "0.0000"},
                   {"B36", "Зав. №1 - " + kCalcError},
                   {"B37", "Зав. №2 - " + kCalcError},
                   {"F27", kStars},
                   {"F28", kStars},
                   {"F32", kStars},
                   {"B38", "Зав. №3 - " + kCalcError}}},
        SheetCase{"ResistanceFiguresBeyondTheFormatsDigits",
                  {{0, 100},
                   {withValues(pt100(0, "1"), {138.50551234567L, 2.5e15L}),
                    withValues(pt100(1, "2"), {-0.00000004L, 1e400L})}},
                  std::nullopt,
                  {{"D25", "138.5055123"}, {"D27", "2.50000000000E+15"}, {"E25", "0.0000000"}, {"E27", "1E400"}}},
        SheetCase{"ResistanceWithoutReferenceTemperature",
                  {{0, kNoValue}, {pt100(0, "1")}},
                  std::nullopt,
                  {{"C26", "9999.0000000"}, {"D28", kStars}, {"D33", kStars}, {"B36", "Зав. №1 - " + kCalcError}}},
        SheetCase{"ThermocoupleTwoPoints",
                  {typeKTemperatures(2), {typeK(0, 2)}},
                  std::nullopt,
                  {{"D6", "ХА(K)"},
                   {"E6", "класс 1"},
                   {"C24", "100.0000000"},
                   {"D25", "4.0960000"},
                   {"C28", "200.0000000"},
                   {"D29", "8.1380000"},
                   {"B34", "Зав. №K0 - " + kTcClass1},
                   {"B37", "Дата: 14.12.2026"},
                   {"E37", "Поверитель: Иванов И.И."},
                   {"E40", ""}}},
        SheetCase{"ThermocoupleSixPoints",
                  {typeKTemperatures(6), {typeK(0, 6), typeK(1, 6)}},
                  std::nullopt,
                  {{"C44", "600.0000000"},
                   {"E45", "24.9050000"},
                   {"B50", "Зав. №K0 - " + kTcClass1},
                   {"B51", "Зав. №K1 - " + kTcClass1},
                   {"B54", "Дата: 14.12.2026"},
                   {"E54", "Поверитель: Иванов И.И."}}},
        SheetCase{"ThermocoupleEightPoints",
                  {typeKTemperatures(8), {typeK(0, 8)}},
                  std::nullopt,
                  {{"C48", "700.0000000"},
                   {"C52", "800.0000000"},
                   {"D53", "33.2750000"},
                   {"B57", "Заключение:"},
                   {"B58", "Зав. №K0 - " + kTcClass1},
                   {"B61", "Дата: 14.12.2026"},
                   {"E61", "Поверитель: Иванов И.И."}}},
        SheetCase{"ThermocoupleWithoutAValue",
                  {typeKTemperatures(2), {withValue(typeK(0, 2), 1, kNoValue)}},
                  std::nullopt,
                  {{"D29", kStars}, {"D26", kStars}, {"D31", kStars}, {"B34", "Зав. №K0 - " + kCalcError}}},
        SheetCase{
            "ThermocoupleMorePointsThanACountByteHolds",
            {std::vector<long double>(258, 100.0L), {withValues(typeK(0, 1), std::vector<long double>(258, 4.096L))}},
            std::nullopt,
            {{"C1052", "100.0000000"},
             {"D1053", "4.0960000"},
             {"D1054", kStars},
             {"B1058", "Зав. №K0 - " + kCalcError}}},
        SheetCase{"CurrentThreePoints",
                  {{0, 50, 100}, {current420(0)}},
                  std::nullopt,
                  {{"D6", "4-20мА"},
                   {"E6", "0.10%"},
                   {"C32", "100.0000000"},
                   {"D33", "20.0000000"},
                   {"D26", "0.0000000"},
                   {"D35", "0.1000000"},
                   {"B38", "Зав. №I0 - " + kCurrent010},
                   {"B41", "Дата: 14.12.2026"}}},
        SheetCase{"CurrentRangeWithDecimalCommas",
                  {{-50.5, -0.5, 49.5}, {withRange(current420(0), "-50,5", "49,5")}},
                  std::nullopt,
                  {{"F6", "-50,5..49,5"},
                   {"C24", "-50.5000000"},
                   {"D26", "0.0000000"},
                   {"B38", "Зав. №I0 - " + kCurrent010}}},
        SheetCase{"CurrentRefused",
                  {{0, 50, 100}, {withIndices(current420(0), 7, 0)}},
                  std::nullopt,
                  {{"D6", ""}, {"D26", "0.0000000"}, {"D35", "0.0000000"}, {"B38", "Зав. №I0 - " + kCalcError}}},
        SheetCase{"CurrentWithoutAValue",
                  {{0, 50, 100}, {withValue(current420(0), 1, kNoValue)}},
                  std::nullopt,
                  {{"D29", kStars}, {"D26", kStars}, {"D35", kStars}, {"B38", "Зав. №I0 - " + kCalcError}}},
        SheetCase{"KtprFirstHotThreePointsThreeRows",
                  {{0, 100, 50}, {ktprArm(0, "H"), ktprArm(1, "C")}, true},
                  ktprTable(true, 3),
                  {{"H6", "горячий"},
                   {"H7", "холодный"},
                   {"D21", "Зав. №C"},
                   {"F21", "Зав. №H"},
                   {"C22", "0.0000000"},
                   {"C26", "50.0000000"},
                   {"D27", "119.3971250"},
                   {"D28", "100.0000000"},
                   {"B35", "Tг, °C"},
                   {"D35", "Осн. погр., °C"},
                   {"B36", "20.00000"},
                   {"F37", kStars},
                   {"B42", "Зав. №C - " + kClassA},
                   {"B43", "Зав. №H - " + kClassA},
                   {"B44", "КТПР - " + kPairMet},
                   {"B47", "Дата: 14.12.2026"},
                   {"E47", "Поверитель: Иванов И.И."}}},
        SheetCase{"KtprNoTableRows",
                  {{0, 100}, {ktprArm(0, "C"), ktprArm(1, "H")}, true},
                  ktprTable(false, 0),
                  {{"H6", "холодный"},
                   {"D21", "Зав. №C"},
                   {"B33", ""},
                   {"B35", "Зав. №C - " + kClassA},
                   {"B37", "КТПР - " + report::messages::kPairNotJudged},
                   {"B40", "Дата: 14.12.2026"}}},
        SheetCase{"KtprOneRow",
                  {{0, 100}, {ktprArm(0, "C"), ktprArm(1, "H")}, true},
                  ktprTable(false, 1),
                  {{"B34", "20.00000"},
                   {"C34", "10.00000"},
                   {"F34", "0.50000"},
                   {"B38", "Зав. №C - " + kClassA},
                   {"B40", "КТПР - " + kPairMet},
                   {"B43", "Дата: 14.12.2026"}}},
        SheetCase{
            "KtprFiveRows",
            {{0, 100}, {ktprArm(0, "C"), ktprArm(1, "H")}, true},
            ktprTable(false, 5),
            {{"B38", "100.00000"}, {"F35", kStars}, {"B42", "Зав. №C - " + kClassA}, {"B47", "Дата: 14.12.2026"}}},
        SheetCase{"KtprWithoutAValue",
                  {{0, 100}, {withValue(ktprArm(0, "C"), 0, kNoValue), ktprArm(1, "H")}, true},
                  ktprTable(false, 1),
                  {{"D23", kStars},
                   {"D26", kStars},
                   {"B38", "Зав. №C - "},
                   {"B39", "Зав. №H - "},
                   {"B40", "КТПР - " + kCalcError}}}),
    [](const ::testing::TestParamInfo<SheetCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace workstation::testing
