// The command's refusals and failures: each tells the operator why in a box without an icon under
// the application's title, writes no file and leaves the button enabled.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <filesystem>
#include <functional>

#include "core/report/protocol_messages.h"
#include "platform/sheet/package.h"
#include "protocol_harness.h"

namespace workstation::testing {
namespace {

namespace messages = report::messages;

// Returns a copy of the transducer with its sensor type and characteristic index replaced; leaving
// `nshIndex` out resets it to 0 rather than keeping the old value.
Transducer withType(Transducer t, int sensorType, int nshIndex = 0)
{
    t.sensorType = sensorType;
    t.nshIndex = nshIndex;
    return t;
}

Transducer thermocouple(int channel)
{
    // A thermocouple is a pt100 with its type swapped, so it keeps the pt100's two values; its
    // serial is "TC" plus the channel, e.g. "TC3" for channel 3.
    return withType(pt100(channel, QStringLiteral("TC%1").arg(channel)), SensorThermocouple);
}

// Builds `count` pt100s on channels 0, 1, … whose serials are the numbers from 100 up, e.g.
// pt100s(2) gives serials "100" and "101".
std::vector<Transducer> pt100s(int count)
{
    std::vector<Transducer> list;
    for (int i = 0; i < count; ++i)
        list.push_back(pt100(i, QStringLiteral("%1").arg(100 + i)));
    return list;
}

// One refusal: a test name, the selection given to the command and the exact text the operator
// must see.
struct RefusalCase {
    const char* name;
    Verification verification;
    QString message;
};

class ProtocolRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ProtocolRefusalTest, TellsWhyAndWritesNothing)
{
    ProtocolHarness harness;
    // A refused run returns an empty path instead of a saved file.
    EXPECT_EQ(harness.run(makeRequest(GetParam().verification)), QString());

    ASSERT_EQ(harness.prompter.shown().size(), 1);
    const Prompt& prompt = harness.prompter.shown().front();
    EXPECT_EQ(prompt.text, GetParam().message);
    EXPECT_EQ(prompt.title, kApplicationTitle);
    EXPECT_EQ(prompt.icon, PromptIcon::None);
    EXPECT_TRUE(prompt.buttons.has(Button::Ok));
    EXPECT_FALSE(prompt.buttons.has(Button::Cancel));
    // The button is turned off when the run starts and turned back on at the end, even though the
    // command stopped early.
    EXPECT_EQ(harness.button.states, (std::vector<bool>{false, true}));
    EXPECT_TRUE(harness.savedFiles().isEmpty());
    // Every refusal comes before the KTPR dialog would be shown.
    EXPECT_TRUE(harness.ktprDialog.shown.empty());
}

Transducer withTmax(const QString& tmax)
{
    Transducer t = pt100(0, QStringLiteral("4711"));
    t.tmax = tmax;
    return t;
}

// Each case's `name` becomes the gtest name through the last argument, so names must be unique
// identifiers; in each case the second brace group is the transducer list.
INSTANTIATE_TEST_SUITE_P(
    Messages, ProtocolRefusalTest,
    ::testing::Values(
        RefusalCase{"NothingTicked", {}, messages::kNoPoints},
        RefusalCase{"NothingTickedKtpr", {{}, {}, true}, messages::kKtprPointCount},
        RefusalCase{"TwoPointsNoTransducer", {{0, 100}, {}}, messages::kTransducerCount},
        RefusalCase{
            "ResistanceWithThermocouple", {{0, 100}, {pt100(0, "1"), thermocouple(1)}}, messages::kDifferentTypes},
        RefusalCase{"VoltageOutput", {{0, 100}, {withType(pt100(0, "1"), SensorVoltage)}}, messages::kVoltageOutput},
        RefusalCase{
            "KtprOfThermocouples", {{0, 100}, {thermocouple(0), thermocouple(1)}, true}, messages::kKtprOnlyResistance},
        RefusalCase{
            "KtprOfNoSensor", {{0, 100}, {withType(pt100(0, "1"), SensorNone)}, true}, messages::kKtprOnlyResistance},
        RefusalCase{"KtprFourPoints", {{0, 100, 50, 20}, pt100s(2), true}, messages::kKtprPointCount},
        RefusalCase{"KtprThreeTransducers", {{0, 100}, pt100s(3), true}, messages::kKtprTransducerCount},
        RefusalCase{"KtprDifferentCharacteristics",
                    {{0, 100}, {pt100(0, "1"), withType(pt100(1, "2"), SensorRtd3Wire, 13)}, true},
                    messages::kKtprDifferentNsh},
        RefusalCase{"ResistanceThreePoints", {{0, 100, 50}, pt100s(1)}, messages::kTwoPoints},
        RefusalCase{"ResistanceFiveTransducers", {{0, 100}, pt100s(5)}, messages::kTransducerCount},
        RefusalCase{"ThermocoupleOnePoint", {{100}, {thermocouple(0)}}, messages::kTwoOrMorePoints},
        RefusalCase{"FiveThermocouples",
                    {{100, 200},
                     {thermocouple(0), thermocouple(1), thermocouple(2), thermocouple(3),
                      withType(thermocouple(4), SensorThermocoupleNoJunction)}},
                    messages::kTransducerCount},
        RefusalCase{
            "FirstWithoutSensorType", {{0, 100}, {withType(pt100(0, "1"), SensorNone)}}, messages::kNoSensorType},
        RefusalCase{
            "EmptyTmax", {{0, 100}, {withTmax(QString())}}, messages::kBadRange.arg(QStringLiteral("4711"), QString())},
        RefusalCase{"BlankTmax",
                    {{0, 100}, {withTmax(QStringLiteral(" "))}},
                    messages::kBadRange.arg(QStringLiteral("4711"), QStringLiteral(" "))},
        RefusalCase{"TmaxBeyondTheDevice",
                    {{0, 100}, {withTmax(QStringLiteral("1e40"))}},
                    messages::kRangeBeyondDevice.arg(QStringLiteral("4711"), QStringLiteral("1e40"))}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

// Closing the KTPR dialog without a protocol is not an error, so no box is shown and nothing is
// saved.
TEST(ProtocolCommandTest, KtprDialogClosedWithoutProtocolEndsSilently)
{
    ProtocolHarness harness;
    // The pair's second serial is changed so the dialog's two serials can be told apart.
    Verification pair{{0, 100}, pt100s(2), true};
    pair.transducers[1].serial = QStringLiteral("B-2");
    EXPECT_EQ(harness.run(makeRequest(pair)), QString());

    ASSERT_EQ(harness.ktprDialog.shown.size(), 1u);
    // The first serial comes from pt100s: channel 0 gets "100".
    EXPECT_EQ(harness.ktprDialog.shown[0].serial1, QStringLiteral("100"));
    EXPECT_EQ(harness.ktprDialog.shown[0].serial2, QStringLiteral("B-2"));
    // No designation was given, so makeRequest names channel 1 "ТС-2" (channel + 1).
    EXPECT_EQ(harness.ktprDialog.shown[0].designation2, QStringLiteral("ТС-2"));
    EXPECT_TRUE(harness.prompter.shown().isEmpty());
    EXPECT_TRUE(harness.savedFiles().isEmpty());
    EXPECT_EQ(harness.button.states, (std::vector<bool>{false, true}));
}

// Running twice at the same clock time must not overwrite the first file, so each name ends with a
// running number after the timestamp.
TEST(ProtocolCommandTest, SavesANewFileEachTimeAndOpensIt)
{
    ProtocolHarness harness;
    const auto request = makeRequest({{0, 100}, pt100s(1)});
    const QString first = harness.run(request);
    const QString second = harness.run(request);

    EXPECT_NE(first, second);
    EXPECT_EQ(harness.savedFiles(), (QStringList{QStringLiteral("resistance-20261214-123005-1.xlsx"),
                                                 QStringLiteral("resistance-20261214-123005-2.xlsx")}));
    EXPECT_EQ(harness.opener.opened, (QStringList{first, second}));
    EXPECT_EQ(harness.prompter.texts(), QStringList());
    // Each run turns the button off and on again, so two runs give four states.
    EXPECT_EQ(harness.button.states, (std::vector<bool>{false, true, false, true}));
}

// When the spreadsheet application cannot be started, the protocol stays saved and the box names
// its path along with the opener's reason.
TEST(ProtocolCommandTest, AnOpenerFailureNamesTheSavedFile)
{
    ProtocolHarness harness;
    harness.opener.result = OpResult::failure(QStringLiteral("нет приложения для таблиц"));
    const QString path = harness.run(makeRequest({{0, 100}, pt100s(1)}));

    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(harness.prompter.texts(),
              QStringList{messages::kNotOpened.arg(path, QStringLiteral("нет приложения для таблиц"))});
    EXPECT_EQ(harness.button.states, (std::vector<bool>{false, true}));
}

// A program folder whose resistance template is made by `fill`.
class TemplateFolder {
public:
    // Always makes "plug-ins", so a null `fill` leaves only the template missing; the temporary
    // folder and its files go away with the object.
    explicit TemplateFolder(const std::function<void(const QString&)>& fill)
    {
        QDir(dir_.path()).mkpath(QStringLiteral("plug-ins"));
        if (fill) fill(dir_.filePath(QStringLiteral("plug-ins/resistance.xlsx")));
    }
    // The trailing slash matters because the tests join this path directly with "plug-ins/…".
    QString programDir() const { return dir_.path() + QLatin1Char('/'); }

private:
    QTemporaryDir dir_;
};

void renameSheet(const QString& path)
{
    // Starts from the built template and renames the first "Лист1" in workbook.xml, so the file
    // stays a readable workbook that lacks the sheet the command looks for.
    auto package = platform::sheet::readPackage(VESK_BIN_DIR "/plug-ins/resistance.xlsx").package;
    std::string& workbook = package->find("xl/workbook.xml")->bytes;
    workbook.replace(workbook.find("Лист1"), std::string("Лист1").size(), "Sheet1");
    ASSERT_EQ(platform::sheet::writePackageAsNew(*package, path.toStdString()), platform::sheet::FileError{});
}

TEST(ProtocolCommandTest, TemplateProblemsAreTold)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> fill;
        QString messageStart;
    };
    // Texts are matched as prefixes; kTemplateUnreadable is filled with an empty path and trimmed,
    // so the comparison does not depend on the temporary path or the reason after it.
    const Case cases[] = {
        {"Missing", nullptr, messages::kNoTemplate},
        {"NotAWorkbook",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("plain text");
         },
         messages::kTemplateUnreadable.arg(QString()).trimmed()},
        {"WithoutTheSheet", renameSheet, messages::kNoSheet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateFolder folder(c.fill);
        ProtocolHarness harness(folder.programDir());
        EXPECT_EQ(harness.run(makeRequest({{0, 100}, pt100s(1)})), QString());
        ASSERT_EQ(harness.prompter.shown().size(), 1);
        EXPECT_TRUE(harness.prompter.texts().front().startsWith(c.messageStart))
            << harness.prompter.texts().front().toStdString();
        EXPECT_TRUE(harness.savedFiles().isEmpty());
        EXPECT_EQ(harness.button.states, (std::vector<bool>{false, true}));
    }
}

// With the output folder deleted, the save fails after the template was read.
TEST(ProtocolCommandTest, AFailedSaveIsToldAndLeavesNoFile)
{
    ProtocolHarness harness;
    QDir(harness.outputDir()).removeRecursively();
    EXPECT_EQ(harness.run(makeRequest({{0, 100}, pt100s(1)})), QString());
    ASSERT_EQ(harness.prompter.shown().size(), 1);
    // Only the text before the folder's path is checked; the full text is compared in
    // AFailedSaveIsToldWhereAndWhy.
    EXPECT_TRUE(harness.prompter.texts().front().startsWith(messages::kSaveFailed.arg(QString())));
    // The opener is never called for a file that was not written.
    EXPECT_TRUE(harness.opener.opened.isEmpty());
    EXPECT_EQ(harness.button.states, (std::vector<bool>{false, true}));
}

// The built resistance template with its worksheet part edited.
std::function<void(const QString&)> editedSheet(std::string from, std::string to)
{
    // `from` and `to` are captured by value because the lambda is called after editedSheet has
    // returned.
    return [from, to](const QString& path) {
        auto package = platform::sheet::readPackage(VESK_BIN_DIR "/plug-ins/resistance.xlsx").package;
        std::string& sheet = package->find("xl/worksheets/sheet1.xml")->bytes;
        // Fails the case if the template no longer holds `from`, since otherwise the case would
        // test an unchanged template.
        ASSERT_NE(sheet.find(from), std::string::npos);
        sheet.replace(sheet.find(from), from.size(), to);
        ASSERT_EQ(platform::sheet::writePackageAsNew(*package, path.toStdString()), platform::sheet::FileError{});
    };
}

// Each says in the operator's words which file, which part of it and what is wrong.
TEST(ProtocolCommandTest, ATemplateThatDoesNotOpenIsToldWhereAndWhy)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> fill;
        QString reason;  // after the template's path
    };
    // Errors inside the workbook name the part between the file's path and the reason.
    const QString sheetPart = QStringLiteral(", часть xl/worksheets/sheet1.xml: ");
    // BrokenXml checks only up to "в позиции " because a position follows it; row 1048577 is one
    // past the last row a sheet can hold (1048576).
    const Case cases[] = {
        {"NotAWorkbook",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("plain text");
         },
         QStringLiteral(": файл не является книгой электронной таблицы (архивом zip)")},
        {"BrokenXml", editedSheet("</sheetData>", "</sheetDat>"),
         sheetPart + QStringLiteral("нарушена разметка XML в позиции ")},
        {"RowOutsideTheSheet", editedSheet("<row r=\"1\">", "<row r=\"1048577\">"),
         sheetPart + QStringLiteral("строка 1048577 повторена или лежит вне листа")},
        {"BadMergedRange", editedSheet("</sheetData>", "</sheetData><mergeCells><mergeCell ref=\"B\"/></mergeCells>"),
         sheetPart + QStringLiteral("неверный диапазон объединения \"B\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateFolder folder(c.fill);
        ProtocolHarness harness(folder.programDir());
        EXPECT_EQ(harness.run(makeRequest({{0, 100}, pt100s(1)})), QString());
        ASSERT_EQ(harness.prompter.texts().size(), 1);
        // The expected prefix is the full template path followed by the case's reason, put into
        // the message's single placeholder.
        const QString expected = messages::kTemplateUnreadable.arg(
            folder.programDir() + QStringLiteral("plug-ins/resistance.xlsx") + c.reason);
        EXPECT_TRUE(harness.prompter.texts().front().startsWith(expected))
            << harness.prompter.texts().front().toStdString();
    }
}

TEST(ProtocolCommandTest, AFailedSaveIsToldWhereAndWhy)
{
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> spoil;
        QString reason;  // after the output folder's path
    };
    // The spoiled folder is the harness's output folder; AFileInItsPlace puts an empty file at
    // that path, so saving into it fails because that part of the path is not a folder.
    const Case cases[] = {
        {"NoFolder", [](const QString& folder) { QDir(folder).removeRecursively(); },
         QStringLiteral(": нет такого файла или папки")},
        {"AFileInItsPlace",
         [](const QString& folder) {
             QDir(folder).removeRecursively();
             QFile file(folder);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         QStringLiteral(": часть пути не является папкой")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProtocolHarness harness;
        c.spoil(harness.outputDir());
        EXPECT_EQ(harness.run(makeRequest({{0, 100}, pt100s(1)})), QString());
        // The whole text is compared here, so the reason must end the message exactly.
        EXPECT_EQ(harness.prompter.texts(), QStringList{messages::kSaveFailed.arg(harness.outputDir() + c.reason)});
    }
}

}  // namespace
}  // namespace workstation::testing
