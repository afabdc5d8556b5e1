/*
 * Pins down the fixed tables of sensor names, characteristics, classes and device settings. Also
 * covered are the mapping from a sensor type and list position to a library record code, the
 * shared lists built from those tables, and the text helpers that split lists and read and show
 * numbers. Most checks are parameterised tables of input against expected output. Each PrintTo
 * gives gtest a short readable label for a failing case instead of a byte dump.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/chart/chart_navigator.h"
#include "core/text/text_helpers.h"
#include "core/vocabulary/shared_lists.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation {
namespace {

// Sensor type and zero-based position in its list, with the record code nshCode should return; 0
// means no record.
struct CodeCase {
    int sensorType;
    int position;
    int code;
};

void PrintTo(const CodeCase& c, std::ostream* os)
{
    *os << "type " << c.sensorType << " position " << c.position;
}

class NshCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(NshCodeTest, PositionBecomesTheLibraryRecord)
{
    const CodeCase c = GetParam();
    EXPECT_EQ(nshCode(c.sensorType, c.position), c.code);
}

// The codes run on across types: RTD positions 0..16 give 1..17 for either wiring, and
// thermocouples start at 18 (position 11 of the no-junction type gives 29). Current starts at 30
// and voltage at 33. SensorNone, RTD position 17 and a negative position all give 0.
INSTANTIATE_TEST_SUITE_P(Codes, NshCodeTest,
                         ::testing::Values(CodeCase{SensorRtd3Wire, 0, 1}, CodeCase{SensorRtd4Wire, 5, 6},
                                           CodeCase{SensorRtd3Wire, 8, 9}, CodeCase{SensorRtd4Wire, 16, 17},
                                           CodeCase{SensorThermocouple, 0, 18},
                                           CodeCase{SensorThermocoupleNoJunction, 11, 29},
                                           CodeCase{SensorCurrent, 0, 30}, CodeCase{SensorCurrent, 2, 32},
                                           CodeCase{SensorVoltage, 0, 33}, CodeCase{SensorNone, 0, 0},
                                           CodeCase{SensorRtd3Wire, 17, 0}, CodeCase{SensorCurrent, -1, 0}));

// Counts and chosen entries are checked by index, so inserting or reordering a table entry breaks
// this test. The baud rates are compared as one comma-joined string.
TEST(Vocabulary, TablesHoldTheirEntriesInOrder)
{
    EXPECT_EQ(kSensorTypeNames.size(), 7);
    EXPECT_EQ(kSensorTypeNames[1], QStringLiteral("сопрот.3xW"));
    EXPECT_EQ(kSensorTypeNames[6], QStringLiteral("напряжение"));
    EXPECT_EQ(kRtdCharacteristics[5], QStringLiteral("гр.23"));
    EXPECT_EQ(kRtdCharacteristics[8], QStringLiteral("гр.21"));
    EXPECT_EQ(kTcCharacteristics.size(), 12);
    EXPECT_EQ(kCurrentClasses.size(), 6);
    EXPECT_EQ(kMeasuringCurrents.size(), 8);
    EXPECT_EQ(kBaudRateNames.join(QLatin1Char(',')), QStringLiteral("300,600,1200,2400,4800,9600,19200"));
    EXPECT_EQ(kAdcPresetCaptions.size(), 8);
    EXPECT_EQ(kAdcMenuItems.size(), 8);
}

TEST(Vocabulary, LatinAndCyrillicLettersAreThoseOfTheTable)
{
    // "M" of 10M1 and "A" of "класс A" are Latin; "П" of 10П and "ХА" of the K type are Cyrillic.
    EXPECT_EQ(kRtdCharacteristics[0].at(2).unicode(), u'M');
    EXPECT_EQ(kRtdClasses[0].back().unicode(), u'A');
    // 0x041F and 0x0425 are the Cyrillic code points, compared as numbers so a look-alike Latin
    // letter fails.
    EXPECT_EQ(kRtdCharacteristics[7].at(2).unicode(), 0x041F);
    EXPECT_EQ(kTcCharacteristics[0].at(0).unicode(), 0x0425);
    EXPECT_EQ(kTcCharacteristics[0].at(3).unicode(), u'K');
}

TEST(Vocabulary, ThermocoupleClassExclusions)
{
    // Each entry is the zero-based index of the class a thermocouple characteristic leaves out, or
    // kAllClassesOffered when it offers every class.
    EXPECT_EQ(kTcClassExclusions[0], kAllClassesOffered);  // ХА(K)
    EXPECT_EQ(kTcClassExclusions[1], 0);                   // ХК(L) without class 1
    EXPECT_EQ(kTcClassExclusions[2], 2);                   // ЖК(J) without class 3
    EXPECT_EQ(kTcClassExclusions[10], 0);                  // ПР(B) without class 1
    EXPECT_EQ(kTcClassExclusions[11], kAllClassesOffered);
}

TEST(Vocabulary, ClosingPackIsAWellFormedPackText)
{
    const QString pack = QString::fromLatin1(kClosingAdcPack);
    ASSERT_TRUE(pack.startsWith(QLatin1Char('|')) && pack.endsWith(QLatin1Char('|')));
    // Cutting off the outer bars before splitting keeps empty fields at the ends out of the 64.
    const QStringList numbers = pack.mid(1, pack.size() - 2).split(QLatin1Char('|'));
    EXPECT_EQ(numbers.size(), 64);
    EXPECT_LE(pack.size(), 241);
    // The binary pack (from the eighth number) ends with its additive checksum, LSB first.
    int sum = 0;
    for (int i = 7; i < 62; ++i)
        sum += numbers[i].toInt();
    // Example: a sum of 1000 is 3*256 + 232, so numbers[62] must be 232 and numbers[63] must be 3.
    EXPECT_EQ(sum % 65536, numbers[62].toInt() + 256 * numbers[63].toInt());
}

TEST(Vocabulary, MainCaptionAndTitle)
{
    EXPECT_EQ(kMainCaption, QStringLiteral("Ostra (версия 3.06)"));
    EXPECT_EQ(kApplicationTitle, QStringLiteral("Ostra - версия 3.06"));
    EXPECT_EQ(kChannelCount, 16);
    EXPECT_EQ(kDefaultChannelColors[0], 0xFF0000u);
    EXPECT_EQ(kChartTimeWindows.back(), 43200);
}

// A rebuild appends the given names after the seven sensor types and keeps duplicates, so two
// equal names give nine entries. An empty list gives back exactly kSensorTypeNames, so each
// rebuild starts again from the sensor types.
TEST(SharedLists, ChannelTypesAreTheSensorTypesThenTheTickedThermometers)
{
    SharedLists lists;
    EXPECT_EQ(lists.ChanTypeList, kSensorTypeNames);
    lists.rebuildChanTypeList({QStringLiteral("Эталон"), QStringLiteral("Эталон")});
    ASSERT_EQ(lists.ChanTypeList.size(), 9);
    EXPECT_EQ(lists.ChanTypeList[7], QStringLiteral("Эталон"));
    lists.rebuildChanTypeList({});
    EXPECT_EQ(lists.ChanTypeList, kSensorTypeNames);
}

// The numbers come out ordered (12, 03, 07 become 03, 07, 12) in both display forms. A later load
// replaces the earlier contents, and an empty one clears both lists.
TEST(SharedLists, CableListsAreSortedAndPrefixed)
{
    SharedLists lists;
    lists.loadCableLists({QStringLiteral("12"), QStringLiteral("03"), QStringLiteral("07")});
    EXPECT_EQ(lists.CableShortList,
              QStringList({QStringLiteral("каб. 03"), QStringLiteral("каб. 07"), QStringLiteral("каб. 12")}));
    EXPECT_EQ(lists.CableLongList.first(), QStringLiteral("токовый кабель № 03"));
    lists.loadCableLists({});
    EXPECT_TRUE(lists.CableShortList.isEmpty());
    EXPECT_TRUE(lists.CableLongList.isEmpty());
}

// indexOf ignores letter case, Cyrillic capitals included, and gives -1 when no entry matches;
// TCClassList has no class 4.
TEST(SharedLists, LookUpIgnoresLetterCaseCyrillicToo)
{
    SharedLists lists;
    EXPECT_EQ(SharedLists::indexOf(lists.RTDNSHList, QStringLiteral("ГР.21")), 8);
    EXPECT_EQ(SharedLists::indexOf(lists.TCClassList, QStringLiteral("КЛАСС 2")), 1);
    EXPECT_EQ(SharedLists::indexOf(lists.TCClassList, QStringLiteral("класс 4")), -1);
}

struct ExtractCase {
    const char* text;
    QStringList items;
};

void PrintTo(const ExtractCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class ExtractListTest : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractListTest, AppendsTheItems)
{
    // extractList appends rather than replaces, which the kept first entry proves.
    QStringList list{QStringLiteral("kept")};
    extractList(QString::fromUtf8(GetParam().text), list);
    EXPECT_EQ(list, QStringList{QStringLiteral("kept")} + GetParam().items);
}

// Items are split on semicolons, and a trailing semicolon or an empty text adds nothing. An empty
// field between two semicolons stays as an empty string.
INSTANTIATE_TEST_SUITE_P(Texts, ExtractListTest,
                         ::testing::Values(ExtractCase{"COM1;COM3;", {QStringLiteral("COM1"), QStringLiteral("COM3")}},
                                           ExtractCase{"COM2", {QStringLiteral("COM2")}}, ExtractCase{"", {}},
                                           ExtractCase{"a;;b", {QStringLiteral("a"), QString(), QStringLiteral("b")}}));

// Only spaces are removed: a tab stays, and all-space text becomes empty.
TEST(TextHelpers, DeleteSpacesRemovesBlanksOnly)
{
    EXPECT_EQ(deleteSpaces(QStringLiteral("  ")), QString());
    EXPECT_EQ(deleteSpaces(QStringLiteral("a b")), QStringLiteral("ab"));
    EXPECT_EQ(deleteSpaces(QStringLiteral("a\tb ")), QStringLiteral("a\tb"));
}

struct OperatorNumberCase {
    const char* text;
    std::optional<double> value;
};

void PrintTo(const OperatorNumberCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class OperatorNumberTest : public ::testing::TestWithParam<OperatorNumberCase> {};

TEST_P(OperatorNumberTest, ReadsPointOrComma)
{
    EXPECT_EQ(parseOperatorNumber(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// Surrounding blanks are trimmed, and either a point or a comma is taken as the decimal mark, with
// an exponent allowed. Empty or blank text, a mix of both marks, letters and values beyond double
// range give no value.
INSTANTIATE_TEST_SUITE_P(Texts, OperatorNumberTest,
                         ::testing::Values(OperatorNumberCase{"20.5", 20.5}, OperatorNumberCase{" -1,25 ", -1.25},
                                           OperatorNumberCase{"1E-3", 1e-3}, OperatorNumberCase{"0.00000", 0.0},
                                           OperatorNumberCase{"", std::nullopt}, OperatorNumberCase{"  ", std::nullopt},
                                           OperatorNumberCase{"1,2.3", std::nullopt},
                                           OperatorNumberCase{"abc", std::nullopt},
                                           OperatorNumberCase{"1e400", std::nullopt}));

// editNumberText shows at most five decimals and drops trailing zeros and a bare point, so
// 149.987654 shows as 149.98765 and 0.000004 as 0. Very large values use a capital E exponent.
TEST(TextHelpers, EditNumbersShowAtMostFiveDecimalsAndReadPointOnly)
{
    const std::vector<std::pair<double, const char*>> shown{{0.0, "0"},    {150.0, "150"}, {149.987654, "149.98765"},
                                                            {0.1, "0.1"},  {-2.5, "-2.5"}, {0.000004, "0"},
                                                            {1e20, "1E20"}};
    for (const auto& [value, text] : shown)
        EXPECT_EQ(editNumberText(value), QString::fromLatin1(text)) << value;
    EXPECT_EQ(parseStoredReal(QStringLiteral("100.25")), 100.25);
    // parseStoredReal accepts a point only. A comma, empty text or a value beyond double range
    // gives nothing.
    EXPECT_EQ(parseStoredReal(QStringLiteral("100,25")), std::nullopt);
    EXPECT_EQ(parseStoredReal(QString()), std::nullopt);
    EXPECT_EQ(parseStoredReal(QStringLiteral("1e400")), std::nullopt);
}

}  // namespace
}  // namespace workstation
