/*
 * Checks saveResultsToTextFile, which writes a journal in CP1251 with CRLF line ends: an
 * eleven-line header, then for each save a time line and the ticked rows. An existing file is
 * appended to only when it reads as a journal, in CP1251 or UTF-16 with any line ends, and the
 * whole file comes back in CP1251 with CRLF ends. Anything else is refused byte for byte, and a
 * new reference line goes in after the earlier ones. Row layout, header fields taken from the
 * settings model, and buildProtocolHeader's reference lines are checked as well.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <optional>

#include "core/results/results_file.h"
#include "core/settings/settings_model.h"
#include "core/text/cp1251_text.h"
#include "core/vocabulary/vocabulary.h"
#include "temp_file.h"

namespace workstation {
namespace {

// This time is written as 9:07:03, with no leading zero on the hour, and the date as 05.03.2026.
const QDateTime kNow(QDate(2026, 3, 5), QTime(9, 7, 3));
// The rule line that marks a journal is 81 dashes. A file whose rules are 80 dashes is refused.
const QString kRule(81, u'-');
const QString kTitles =
    QStringLiteral(" Обознач. Зав. №     НСХ  Температура     Значение Откл. от НСХ  Tmin  Tmax Длина");

// The values in HeaderFields member order. headerLines shows where each one appears.
HeaderFields fields()
{
    return {QStringLiteral("Петров П.П."), QStringLiteral("УПТ-1"),     QStringLiteral("VESK"),
            QStringLiteral("0.01"),        QStringLiteral("12"),        QStringLiteral("21"),
            QStringLiteral("750"),         QStringLiteral("мм.рт.ст."), QStringLiteral("55")};
}

// A ticked sensor row. Its reference temperature is written with five decimals, as 20.12345 in
// kSensorLine.
JournalRow sensorRow(const QString& designation)
{
    JournalRow row;
    row.ticked = true;
    row.designation = designation;
    row.serial = QStringLiteral("123");
    row.nsh = QStringLiteral("Pt100");
    row.refTemperature = 20.12345;
    row.value = QStringLiteral("107.79000");
    row.deviation = QStringLiteral("0.02000");
    row.tmin = QStringLiteral("-50");
    row.tmax = QStringLiteral("450");
    row.length = QStringLiteral("250");
    return row;
}

// A ticked row whose thermometer is in the snapshot's list. It is printed only when no sensor row
// is ticked.
JournalRow referenceRow()
{
    JournalRow row;
    row.ticked = true;
    row.thermometerName = QStringLiteral("ЭТС-100");
    row.refTemperature = 20.5;
    row.value = QStringLiteral("20.50000");
    return row;
}

// The fixed entry gives the header line Реперная температура. Each thermometer entry holds two
// names, a number and a class, as the header line built from it shows.
JournalSnapshot snapshot(const QString& entry = QStringLiteral("Реперная темп-ра"))
{
    JournalSnapshot s;
    s.fields = fields();
    s.thermometers = {{QStringLiteral("ЭТС-100"), QStringLiteral("ЭТС-100"), QStringLiteral("17"), QStringLiteral("2")},
                      {QStringLiteral("ПТС-10"), QStringLiteral("ПТС-10"), QStringLiteral("3"), QStringLiteral("1")}};
    s.referenceEntry = entry;
    s.rows = {sensorRow(QStringLiteral("ТСП")), referenceRow()};
    return s;
}

// The row line: D, then the fields right-aligned in fixed widths. The default designation ТСП is
// padded to seven characters.
const QString kSensorLine =
    QStringLiteral("D     ТСП    123   Pt100     20.12345    107.79000      0.02000   -50   450   250");

class ResultsFileTest : public ::testing::Test {
protected:
    // A missing file reads as no lines. The piece after the final CRLF is dropped, so a file that
    // ends with CRLF gives exactly its lines.
    QStringList lines() const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList result = fromCp1251(bytes.toStdString()).split(QStringLiteral("\r\n"));
        result.removeLast();
        return result;
    }
    OpResult save(const JournalSnapshot& s) { return saveResultsToTextFile(path, s, kNow); }

    QTemporaryDir dir;
    // Initialized after dir, which is declared first, so the temporary folder exists before its
    // path is taken.
    QString path = dir.filePath(QStringLiteral("journal.txt"));
};

// The eleven lines that begin a journal, under this reference line.
QStringList headerLines(const QString& referenceLine)
{
    return {QStringLiteral("05.03.2026"),
            QStringLiteral("ФИО поверителя: Петров П.П."),
            QStringLiteral("Тип установки: УПТ-1"),
            referenceLine,
            QStringLiteral("Измерительная система VESK класс 0.01 номер 12"),
            QStringLiteral("Температура окружающей среды 21 °C"),
            QStringLiteral("Атмосферное давление 750 мм.рт.ст."),
            QStringLiteral("Относительная влажность 55 %"),
            kRule,
            kTitles,
            kRule};
}

TEST_F(ResultsFileTest, ANewFileBeginsWithTheHeaderThenTheTimeAndTheSensorRows)
{
    ASSERT_TRUE(save(snapshot()).ok);
    // Only the sensor line follows the time, because the reference row is left out whenever a
    // sensor row is ticked.
    const QStringList block{QStringLiteral("9:07:03"), kSensorLine};
    EXPECT_EQ(lines(), headerLines(QStringLiteral("Реперная температура.")) + block);
}

TEST_F(ResultsFileTest, ANewReferenceIsInsertedAfterTheEarlierOnesAndAKnownOneIsNot)
{
    ASSERT_TRUE(save(snapshot()).ok);
    // The second save adds the ЭТС-100 line. The third names the same thermometer in lower case
    // and the fourth repeats the fixed entry, and neither adds a line, so 11 header lines plus 1
    // plus four two-line blocks make 20.
    ASSERT_TRUE(save(snapshot(QStringLiteral("ЭТС-100 (03)"))).ok);
    ASSERT_TRUE(save(snapshot(QStringLiteral("этс-100 (05)"))).ok);
    ASSERT_TRUE(save(snapshot()).ok);
    const QStringList got = lines();
    ASSERT_GE(got.size(), 12);
    EXPECT_EQ(got[3], QStringLiteral("Реперная температура."));
    EXPECT_EQ(got[4], QStringLiteral("Образцовый термометр ЭТС-100, №17, 2-го разряда"));
    EXPECT_EQ(got[5], QStringLiteral("Измерительная система VESK класс 0.01 номер 12"));
    EXPECT_EQ(got.count(QStringLiteral("9:07:03")), 4);
    EXPECT_EQ(got.size(), 12 + 4 * 2);
}

// An existing file under the journal's name: appended to when it is empty or a journal, else refused
// and left byte for byte.
struct TargetCase {
    // bytes is the file written before the save, and before is what the accepted file must read as
    // ahead of the new time and row lines.
    const char* name;
    std::optional<QByteArray> bytes;    // nothing: no such file
    std::optional<QStringList> before;  // the lines in front of the appended block; nothing: refused
};

class ResultsFileTargets : public ResultsFileTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ResultsFileTargets, AreAppendedToOnlyWhenTheyReadAsAJournal)
{
    const TargetCase& c = GetParam();
    if (c.bytes) {
        ASSERT_TRUE(testing::writeFixture(path, *c.bytes));
    }
    // The ПТС-10 entry makes the save insert the reference line kHeadWithReference[4] into an
    // accepted journal.
    const OpResult saved = save(snapshot(QStringLiteral("ПТС-10 (01)")));
    // The comparison reads the whole file as CP1251 with CRLF ends, so lone LF or CR ends and
    // UTF-16 text are rewritten, not kept.
    if (c.before) {
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        const QStringList block{QStringLiteral("9:07:03"), kSensorLine};
        EXPECT_EQ(lines(), *c.before + block);
        return;
    }
    // A refused file keeps its exact bytes, and the folder must still hold only journal.txt.
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.error, QStringLiteral("Файл %1 не является файлом результатов и оставлен без изменений").arg(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), *c.bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("journal.txt")});
}

QByteArray utf16(const QString& text, QStringEncoder::Encoding encoding)
{
    // The byte order mark is written in front of the text.
    return QStringEncoder(encoding, QStringEncoder::Flag::WriteBom).encode(text);
}

// Eight lines above the first rule, as many as a header with one reference line has. The test
// checks only that their text is kept.
const QStringList kHeadAboveTheRule = {"d", "v", "i", "r", "m", "a", "p", "h"};

QString joined(const QStringList& lines, const QString& lineEnd)
{
    return lines.join(lineEnd) + lineEnd;
}

// The head of a journal that has one reference line, with these line ends.
QString journalHead(const QString& lineEnd)
{
    return joined(kHeadAboveTheRule + QStringList{kRule, kTitles, kRule}, lineEnd);
}

QByteArray inCp1251(const QString& text)
{
    return QByteArray::fromStdString(toCp1251(text));
}

// The head's lines after the save inserted the new reference line above its last four.
const QStringList kHeadWithReference = {
    "d", "v",   "i",     "r",  QStringLiteral("Образцовый термометр ПТС-10, №3, 1-го разряда"), "m", "a", "p",
    "h", kRule, kTitles, kRule};

const QByteArray kEmptyZip("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

// Line ends are read as CRLF, LF or lone CR. In the CR-only case, the head's last \r followed by
// \rc gives an empty line and then c. Any NUL, an odd byte left over in UTF-16, a dash line that
// is not the exact rule, a rule without the exact title line and second rule, and too few lines
// above the rule are all refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsFileTargets,
    ::testing::Values(
        TargetCase{"Missing", std::nullopt, headerLines(kHeadWithReference[4])},
        TargetCase{"Empty", QByteArray(), headerLines(kHeadWithReference[4])},
        TargetCase{"JournalWithCrLf", inCp1251(journalHead("\r\n")), kHeadWithReference},
        TargetCase{"JournalWithLoneLineFeeds", inCp1251(journalHead("\n")) + "c",
                   kHeadWithReference + QStringList{"c"}},
        TargetCase{"JournalWithCarriageReturnsOnly", inCp1251(journalHead("\r")) + "\rc",
                   kHeadWithReference + QStringList{"", "c"}},
        TargetCase{"Utf16LittleEndian",
                   utf16(journalHead("\r\n") + QStringLiteral("Дата\r\n"), QStringEncoder::Utf16LE),
                   kHeadWithReference + QStringList{QStringLiteral("Дата")}},
        TargetCase{"Utf16BigEndian", utf16(journalHead("\n") + QStringLiteral("строка"), QStringEncoder::Utf16BE),
                   kHeadWithReference + QStringList{QStringLiteral("строка")}},
        TargetCase{"ShellScriptWithLineFeeds", "#!/bin/sh\nset -e\necho ok\n", std::nullopt},
        TargetCase{"Workbook", kEmptyZip, std::nullopt},
        TargetCase{"JournalWithANul", inCp1251(journalHead("\r\n")) + QByteArray("D a\0b\r\n", 7), std::nullopt},
        TargetCase{"Utf16WithANul", utf16(journalHead("\r\n") + QChar(u'\0'), QStringEncoder::Utf16LE), std::nullopt},
        TargetCase{"Utf16CutInAHalfCharacter", utf16(journalHead("\r\n"), QStringEncoder::Utf16LE) + "d", std::nullopt},
        TargetCase{"TextWithoutARule", "a\r\nb\r\n", std::nullopt},
        TargetCase{"RuleWithoutRoomForTheHeaderAboveIt", "a\r\nb\r\n---\r\nc\r\nd\r\n", std::nullopt},
        TargetCase{"JournalsRuleAmongTheFirstFourLines",
                   inCp1251(joined({"d", "v", "i", kRule, kTitles, kRule}, "\r\n")), std::nullopt},
        TargetCase{"FirstDashLineIsNoRule",
                   inCp1251(joined(kHeadAboveTheRule + QStringList{"- item", kRule, kTitles, kRule}, "\r\n")),
                   std::nullopt},
        TargetCase{"MarkdownFrontMatter",
                   "---\ntitle: Notes\ndate: 2026-03-05\ntags: [a, b]\nlayout: post\n---\n# Notes\n\ntext\n",
                   std::nullopt},
        TargetCase{"MarkdownThematicBreak", "# Notes\n\nfirst\nsecond\n\n---\n\nthird\n", std::nullopt},
        TargetCase{"YamlDocuments", "a: 1\nb: 2\nc: 3\nd: 4\n---\ne: 5\n", std::nullopt},
        TargetCase{"RuleOfAnotherWidth",
                   inCp1251(joined(kHeadAboveTheRule + QStringList{kRule.mid(1), kTitles, kRule.mid(1)}, "\r\n")),
                   std::nullopt},
        TargetCase{"RuleWithoutTheTitleLine",
                   inCp1251(joined(kHeadAboveTheRule + QStringList{kRule, "9:07:03", kSensorLine}, "\r\n")),
                   std::nullopt},
        TargetCase{"TitleLineWithoutTheSecondRule",
                   inCp1251(joined(kHeadAboveTheRule + QStringList{kRule, kTitles, "9:07:03"}, "\r\n")), std::nullopt},
        TargetCase{"AnotherTitleLine",
                   inCp1251(joined(kHeadAboveTheRule + QStringList{kRule, kTitles.toUpper(), kRule}, "\r\n")),
                   std::nullopt}),
    [](const ::testing::TestParamInfo<TargetCase>& caseInfo) { return std::string(caseInfo.param.name); });

struct RowCase {
    const char* name;
    std::function<void(QList<JournalRow>&)> change;
    QStringList rows;
};

class ResultsFileRows : public ResultsFileTest, public ::testing::WithParamInterface<RowCase> {};

// Skips the eleven header lines and the time line, leaving only the row lines.
TEST_P(ResultsFileRows, AreRightAlignedAndNeverCut)
{
    JournalSnapshot s = snapshot();
    GetParam().change(s.rows);
    ASSERT_TRUE(save(s).ok);
    EXPECT_EQ(lines().mid(12), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsFileRows,
    ::testing::Values(
        RowCase{"SevenCharactersFillTheFirstColumn",
                [](QList<JournalRow>& rows) { rows[0].designation = QStringLiteral("ТСП-100"); },
                {QStringLiteral("D ТСП-100    123   Pt100     20.12345    107.79000      0.02000   -50   450   250")}},
        RowCase{
            "NineCharactersShiftTheRestByTwo",
            [](QList<JournalRow>& rows) { rows[0].designation = QStringLiteral("ТСП-100/1"); },
            {QStringLiteral("D ТСП-100/1    123   Pt100     20.12345    107.79000      0.02000   -50   450   250")}},
        RowCase{"NoValueAndEmptyCellsAreDashes",
                [](QList<JournalRow>& rows) {
                    // kNoValue and an empty field both print as a dash in their column.
                    rows[0].refTemperature = kNoValue;
                    rows[0].deviation.clear();
                },
                {QStringLiteral("D     ТСП    123   Pt100            -    107.79000            -   -50   450   250")}},
        RowCase{"ReferenceRowsOnlyWithoutSensorRows",
                [](QList<JournalRow>& rows) { rows[0].ticked = false; },
                {QStringLiteral("D ЭТС-100                    20.50000     20.50000            -")}},
        RowCase{"AHostMissingFromTheListMakesASensorRow",
                [](QList<JournalRow>& rows) {
                    // A row whose thermometer name is not in the list is printed as a sensor row.
                    rows[0].ticked = false;
                    rows[1] = sensorRow(QStringLiteral("ТСП"));
                    rows[1].thermometerName = QStringLiteral("ЭТС-200");
                },
                {kSensorLine}},
        RowCase{"UntickedRowsAreLeftOut",
                [](QList<JournalRow>& rows) {
                    rows[0].ticked = false;
                    rows[1].ticked = false;
                },
                {}},
        RowCase{"LineBreaksBecomeBlanks",
                [](QList<JournalRow>& rows) {
                    // CR and LF each become one blank, so a\r\n-b turns into a, two blanks, then
                    // -b.
                    rows[0].designation = QStringLiteral("a\r\n-b");
                    rows[0].serial = QStringLiteral("1\n2");
                },
                {QStringLiteral("D   a  -b    1 2   Pt100     20.12345    107.79000      0.02000   -50   450   250")}}),
    [](const ::testing::TestParamInfo<RowCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ResultsFileTest, LineBreaksInTheHeaderFieldsBecomeBlanks)
{
    JournalSnapshot s = snapshot();
    // Header fields follow the same rule as rows: \r\n gives two blanks and \n gives one.
    s.fields.verifier = QStringLiteral("Петров\r\n-П.П.");
    s.fields.installationType = QStringLiteral("УПТ\n1");
    ASSERT_TRUE(save(s).ok);
    const QStringList got = lines();
    EXPECT_EQ(got[1], QStringLiteral("ФИО поверителя: Петров  -П.П."));
    EXPECT_EQ(got[2], QStringLiteral("Тип установки: УПТ 1"));
    EXPECT_EQ(got[8], kRule);
}

TEST_F(ResultsFileTest, AFailureSaysWhyAndLeavesTheFileAsItWas)
{
    const QByteArray old = "old\r\n";
    ASSERT_TRUE(testing::writeFixture(path, old));
    // Owner and group may only read, so the write fails and the old bytes must survive.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    const OpResult readOnly = save(snapshot());
    EXPECT_FALSE(readOnly.ok);
    EXPECT_TRUE(readOnly.error.contains(path)) << readOnly.error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);

    // A folder path and a path in a missing folder both fail.
    EXPECT_FALSE(saveResultsToTextFile(dir.path(), snapshot(), kNow).ok) << "a folder cannot be read";
    EXPECT_FALSE(saveResultsToTextFile(dir.filePath(QStringLiteral("none/j.txt")), snapshot(), kNow).ok);
}

TEST(HeaderFields, AreTheSettingsPagesFieldsAsTyped)
{
    std::atomic<bool> initialized{false};
    SettingsModel settings(initialized);
    // Surrounding blanks are kept as typed.
    settings.editText(CommonField::Verifier, QStringLiteral(" Петров "));
    settings.editText(CommonField::Installation, QStringLiteral("УПТ-1"));
    settings.editText(CommonField::SystemType, QStringLiteral("VESK"));
    settings.editText(CommonField::SystemClass, QStringLiteral("0.01"));
    settings.editSystemNumber(QStringLiteral("12"));
    settings.editText(CommonField::Temperature, QStringLiteral("21"));
    settings.editText(CommonField::Pressure, QStringLiteral("101"));
    // Pressure unit index 1 is expected to come out as кПа.
    settings.editPressureUnit(1);
    settings.editText(CommonField::Humidity, QStringLiteral("55"));
    const HeaderFields fields = headerFieldsOf(settings);
    EXPECT_EQ(fields.verifier, QStringLiteral(" Петров "));
    EXPECT_EQ(fields.installationType, QStringLiteral("УПТ-1"));
    EXPECT_EQ(fields.measuringSystem, QStringLiteral("VESK"));
    EXPECT_EQ(fields.systemClass, QStringLiteral("0.01"));
    EXPECT_EQ(fields.systemNumber, QStringLiteral("12"));
    EXPECT_EQ(fields.ambientTemperature, QStringLiteral("21"));
    EXPECT_EQ(fields.pressure, QStringLiteral("101"));
    EXPECT_EQ(fields.pressureUnit, QStringLiteral("кПа"));
    EXPECT_EQ(fields.humidity, QStringLiteral("55"));
}

struct HeaderCase {
    const char* name;
    int index;
    const char* line;
};

class ProtocolHeaderLines : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ProtocolHeaderLines, NameTheReferenceOrStayEmpty)
{
    // The list of 300 is used only for indexes of 255 and above. Entry 256 equals entry 255, yet
    // index 256 still yields an empty line, so that index is refused even though the list holds
    // it.
    QList<ReferenceThermometer> many(300);
    many[0] = {QStringLiteral("A"), QStringLiteral("ЭТС-100"), QStringLiteral("17"), QStringLiteral("2")};
    many[255] = {QStringLiteral("B"), QStringLiteral("ПТС-10"), QStringLiteral("3"), QStringLiteral("1")};
    many[256] = many[255];
    // The first two entries. The second is default-constructed, so index 2 is past the list.
    const QList<ReferenceThermometer> two = many.mid(0, 2);
    const ProtocolHeader header =
        buildProtocolHeader(fields(), GetParam().index >= 255 ? many : two, {GetParam().index, GetParam().index}, kNow);
    ASSERT_EQ(header.referenceLines.size(), 2);
    EXPECT_EQ(header.referenceLines[0], QString::fromUtf8(GetParam().line));
    EXPECT_EQ(header.verifier, QStringLiteral("Петров П.П."));
    EXPECT_EQ(header.pressure, QStringLiteral("Атмосферное давление 750 мм.рт.ст."));
    EXPECT_EQ(header.date, QStringLiteral("05.03.2026"));
    EXPECT_EQ(header.time, QStringLiteral("9:07:03"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProtocolHeaderLines,
                         ::testing::Values(HeaderCase{"Fixed", -1, "Реперная температура."},
                                           HeaderCase{"First", 0, "Образцовый термометр ЭТС-100, №17, 2-го разряда"},
                                           HeaderCase{"PastTheList", 2, ""},
                                           HeaderCase{"Highest", 255, "Образцовый термометр ПТС-10, №3, 1-го разряда"},
                                           HeaderCase{"PastAByte", 256, ""}, HeaderCase{"BelowFixed", -2, ""}),
                         [](const ::testing::TestParamInfo<HeaderCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

}  // namespace
}  // namespace workstation
