/*
 * Tests that IniProjectStore reads a project file into each registered section owner and writes it
 * back. The tests cover a byte-for-byte round trip, refusal of files that are not projects while
 * the open project stays intact, and sections written in a fixed slot order whatever the
 * registration order. They also cover point renumbering, clamping of loaded values, resets between
 * loads, a refusing section, failed writes that leave the old file, and symbolic links.
 * ProjectFileTest registers only the points section over a fresh copy of the fixture in a
 * temporary folder, and WholeProjectTest adds every other owner and the row-rebuilding load steps.
 * The marks counter counts modification callbacks, so a test can check that opening a project
 * marks nothing as modified.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <functional>

#include "core/channels/channel_sections.h"
#include "core/channels/channel_table.h"
#include "core/chart/graph_section.h"
#include "core/measurement/channel_row_texts.h"
#include "core/measurement/measurement_ticks_section.h"
#include "core/measurement/measuring_section.h"
#include "core/points/point_commands.h"
#include "core/points/points_section.h"
#include "core/program/program_state.h"
#include "core/project/ini_project_store.h"
#include "core/testing/fake_point_source.h"
#include "core/testing/scripted_port_search.h"
#include "core/testing/settable_run_record.h"
#include "core/testing/stored_chart_settings.h"
#include "core/text/cp1251_text.h"
#include "latin_words.h"
#include "temp_file.h"

namespace workstation {
namespace {

using namespace project_sections;

// Returns an empty array when the file cannot be opened, so a target that does not exist reads the
// same before and after a failed save.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The hand-written project in the stored format: a comment and a foreign section, then every
// program section in the order and form the program writes them.
const QString kFixture = QStringLiteral(VESK_SOURCE_DIR "/workstation/tests/core/fixtures/project.prj");
// A project edited by hand (sections out of order, in other letter cases and twice, stale keys,
// comments, LF and CR LF), and the bytes that saving it wrote when each section was written key by
// key.
const QString kEditedFixture = QStringLiteral(VESK_SOURCE_DIR "/workstation/tests/core/fixtures/project_edited.prj");
const QString kEditedSaved =
    QStringLiteral(VESK_SOURCE_DIR "/workstation/tests/core/fixtures/project_edited_saved.prj");

// A section that reads and writes one key and can be told to refuse.
class KeySection : public ProjectSection {
public:
    // The log is held by reference and must outlive the section.
    KeySection(QString section, QStringList& log) : section_(std::move(section)), log_(log) {}
    // Erasing first leaves exactly one Owned key in the section, whatever the document held
    // before.
    OpResult save(IniDocument& file) const override
    {
        file.eraseSection(section_);
        return file.writeEntries(section_, {{QStringLiteral("Owned"), value}});
    }
    // The section name is logged before the refusal check, so the log records the load order even
    // for a section that refuses. The error text names the section and key, which the refusal test
    // searches for. A missing key reads as "default".
    OpResult load(const IniDocument& file) override
    {
        log_.append(section_);
        if (refuse) return OpResult::failure(QStringLiteral("[%1] Owned: не цвет").arg(section_));
        value = file.readText(section_, QStringLiteral("Owned"), QStringLiteral("default"));
        return OpResult::success();
    }
    // Written by save when nothing was loaded, which is why the registration-order test expects
    // "mine" in every section.
    QString value = QStringLiteral("mine");
    bool refuse = false;

private:
    QString section_;
    QStringList& log_;
};

class ProjectFileTest : public ::testing::Test {
protected:
    // The points owner goes in the Measure Results slot. The copy is made owner-writable so
    // saving, and the read-only case that removes write access, start from the same permissions
    // whatever the fixture's own are.
    void SetUp() override
    {
        store.addSection(kMeasureResults, pointsSection);
        ASSERT_TRUE(QFile::copy(kFixture, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    // A path beside the project in the temporary folder, deleted with it.
    QString other(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // Members are built in declaration order, so dir exists before path is computed, and points,
    // source and marks exist before the model that refers to them.
    QString path = dir.filePath(QStringLiteral("project.prj"));
    testing::FakePointSource source;
    PointList points;
    int marks = 0;
    // Counts the model's modification marks; loading must leave this at zero.
    PointCommands model{points, source, [this] { ++marks; }};
    PointsSection pointsSection{model};
    IniProjectStore store;
};

// The program's owners of every section, wired as the main window wires them.
class WholeProjectTest : public ProjectFileTest {
protected:
    // The scripted search reports COM1 and COM3 with result 0 before the port lists are filled, so
    // the fixture's COM1 is a known port. The two thermometers give the fixture's host and
    // reference names something to match. PortSearch keeps static state, so it is set again for
    // every test.
    WholeProjectTest()
    {
        PortSearch::found = "COM1;COM3;";
        PortSearch::result = 0;
        EXPECT_TRUE(state.settings.fillPortLists(portix));
        addThermometer(QStringLiteral("ЭТС-100"));
        addThermometer(QStringLiteral("ПТС-10"));
        store.addSection(kCommon, state.settings);
        store.addSection(kChannels, channelsSection);
        store.addSection(kGraph, graphSection);
        store.addSection(kExemplaryThermometers, ticksSection);
        store.addSection(kMeasuring, measuringSection);
        store.addSection(kMeasureChannelsState, measurementTicksSection);
        // Rows are rebuilt after Channels loads and again after Measure Results, so the reference
        // items offered to measuring follow the channels just read.
        store.addLoadStep(kChannels, [this] { rebuildRows(); });
        store.addLoadStep(kMeasureResults, [this] { rebuildRows(); });
        state.measuring.onMarkModified([this] { ++marks; });
        state.settings.onMarkModified([this] { ++marks; });
        // The window shows the page the file names.
        state.settings.setActivePageSource([this] { return store.activePage(); });
    }

    // Inserts at index count, which appends, then fills in a name, a reference resistor and a
    // measuring current.
    void addThermometer(const QString& name)
    {
        Thermometer& added = state.thermometers.at(state.thermometers.insert(state.thermometers.count()));
        added.name = name;
        added.refResistor = 1;
        added.measCurrent = 3;
    }
    // Builds row texts from the channels and the channel table, refreshes the measurement table
    // with them, and hands the rows it returns to measuring as reference items.
    void rebuildRows()
    {
        state.measuring.setReferenceItems(
            state.measurementTable.refreshChannels(channelRowTexts(state.channels, channelTable)));
    }

    using PortSearch = testing::ScriptedPortSearch;
    PortixFunctions portix = PortSearch::functions();
    // The folder is passed with a trailing slash.
    ProgramState state{dir.path() + QLatin1Char('/')};
    testing::SettableRunRecord run;
    ChannelTable channelTable{state.channelData(run)};
    ChannelsSection channelsSection{channelTable};
    testing::StoredChartSettings chart;
    GraphSection graphSection{chart};
    ThermometerTicksSection ticksSection{state.thermometers, state.lists};
    MeasuringSection measuringSection{state.measuring};
    MeasurementTicksSection measurementTicksSection{state.measurementTable};
};

// The original bytes are taken before loading, so saving under the same name must reproduce the
// comment, the foreign section and every program section exactly.
TEST_F(WholeProjectTest, EveryOwnerReadsItsValuesAndSavingUnderTheSameNameWritesTheSameBytes)
{
    const QByteArray original = bytesOf(path);
    ASSERT_TRUE(store.load(path).ok);
    // Page 4 comes from the fixture's Common section.
    EXPECT_EQ(store.activePage(), 4);

    EXPECT_EQ(state.settings.verifier(), QStringLiteral("Иванов И.И."));
    EXPECT_EQ(state.settings.additionalInfoLines(), QStringList{QStringLiteral("Поверка по МИ 1234")});
    EXPECT_EQ(state.settings.linkSettings().port, QStringLiteral("COM1"));
    EXPECT_EQ(state.settings.linkSettings().baud, 9600);
    EXPECT_EQ(state.settings.resultsFile(), QStringLiteral("journal.txt"));

    EXPECT_EQ(state.channels[0].sensorType, SensorRtd3Wire);
    EXPECT_EQ(state.channels[0].designation, QStringLiteral("ТСП-1"));
    EXPECT_EQ(state.channels[1].tmax, QStringLiteral("1000"));
    EXPECT_EQ(state.channels[2].hostName, QStringLiteral("ЭТС-100"));

    EXPECT_TRUE(chart.settings.legend);
    EXPECT_FALSE(chart.settings.threeD);
    EXPECT_EQ(chart.settings.colors[3], ChartColor{0x123456});
    EXPECT_TRUE(chart.settings.shown[1]);
    EXPECT_FALSE(chart.settings.shown[2]);

    EXPECT_TRUE(state.thermometers.at(0).ticked);
    EXPECT_FALSE(state.thermometers.at(1).ticked);

    EXPECT_DOUBLE_EQ(static_cast<double>(state.measuring.parameters().driftLimit), 0.5);
    EXPECT_EQ(state.measuring.parameters().waitMinutes, 3);
    EXPECT_EQ(state.measuring.parameters().averaging, 5);
    EXPECT_TRUE(state.measuring.parameters().averagingOn);
    EXPECT_EQ(state.measuring.referenceEntry(), QStringLiteral("ЭТС-100 (03)")) << "the host's entry, not the first";
    EXPECT_EQ(state.measuring.fixedTemperature(), QStringLiteral("231.92800"));

    EXPECT_TRUE(state.measurementTable.rowTicked(1));
    EXPECT_FALSE(state.measurementTable.rowTicked(2));
    EXPECT_TRUE(state.measurementTable.rowTicked(3));
    // Row 4 has no check box at all, unlike rows 1 to 3.
    EXPECT_FALSE(state.measurementTable.row(4).hasCheckBox);

    ASSERT_EQ(points.count(), 2);
    EXPECT_TRUE(points.protocolKtpr);
    EXPECT_TRUE(points.ticked(0));
    EXPECT_FALSE(points.ticked(1));
    EXPECT_EQ(points.at(1).refIndex, 0);
    // The first point is shown after loading.
    EXPECT_EQ(model.shownPoint(), 0);
    EXPECT_EQ(marks, 0) << "opening a project changes nothing of it";

    ASSERT_TRUE(store.save(path).ok);
    EXPECT_EQ(bytesOf(path), original);
}

// A thermometer named twice in other letter case gives its section one key twice: the first line
// stays and takes the later value.
TEST_F(WholeProjectTest, SavingAnEditedProjectWritesTheBytesThatKeyByKeyWritingGave)
{
    // Replaces the fixture copy with the hand-edited project before loading.
    ASSERT_TRUE(testing::writeFixture(path, bytesOf(kEditedFixture)));
    // Differs from the first thermometer only in letter case, so both write the same key.
    addThermometer(QStringLiteral("этс-100"));
    ASSERT_TRUE(store.load(path).ok);
    ASSERT_TRUE(state.thermometers.at(0).ticked);
    // Unticking the third thermometer gives that shared key its later value, which the first line
    // must take on saving.
    state.thermometers.at(2).ticked = false;
    ASSERT_TRUE(store.save(path).ok);
    EXPECT_EQ(bytesOf(path), bytesOf(kEditedSaved));
}

// Rewriting Channel 3=1 as Channel 3=0 unticks row 3, which must not move measuring's reference
// away from the fixed temperature.
TEST_F(WholeProjectTest, AnUntickedReferenceRowLeavesTheFixedTemperatureChosen)
{
    QByteArray changed = bytesOf(path);
    changed.replace("Channel 3=1", "Channel 3=0");
    ASSERT_TRUE(testing::writeFixture(path, changed));
    ASSERT_TRUE(store.load(path).ok);
    EXPECT_TRUE(state.measuring.fixedReferenceSelected());
    EXPECT_FALSE(state.measurementTable.rowTicked(3));
}

// A file that is not a project: its bytes made from the fixture's, and why it is refused.
struct NotAProjectCase {
    const char* name;
    std::function<QByteArray(const QByteArray& project)> bytes;
    const char* why;
};

// Ignores the project. A fixed seed gives the same 4096 bytes on every run, filled as 1024 32-bit
// words, and the expected reason is nul bytes.
QByteArray randomBytes(const QByteArray&)
{
    QRandomGenerator generator(19);
    QByteArray bytes(4096, Qt::Uninitialized);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes;
}

class NotAProject : public WholeProjectTest, public ::testing::WithParamInterface<NotAProjectCase> {};

// A valid project is loaded first so that the refusal can be shown to leave it untouched.
TEST_P(NotAProject, IsRefusedByNameAndTheOpenProjectStaysAsItWas)
{
    const QByteArray original = bytesOf(path);
    ASSERT_TRUE(store.load(path).ok);
    const QString bad = other(QStringLiteral("bad.prj"));
    ASSERT_TRUE(testing::writeFixture(bad, GetParam().bytes(original)));

    const QString refusal =
        QStringLiteral("Файл %1 не является проектом: %2").arg(bad, QString::fromUtf8(GetParam().why));
    // check gives the same refusal as load without loading anything.
    EXPECT_EQ(store.check(bad).error, refusal);
    const OpResult loaded = store.load(bad);
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.error, refusal);

    // Values, point count, page and marks all match the first load.
    EXPECT_EQ(state.settings.verifier(), QStringLiteral("Иванов И.И."));
    EXPECT_EQ(points.count(), 2);
    EXPECT_EQ(store.activePage(), 4);
    EXPECT_EQ(marks, 0);
    ASSERT_TRUE(store.save(path).ok);
    EXPECT_EQ(bytesOf(path), original) << "every value and every kept section of the open project is saved again";
}

// Shared by the empty, plain-text and foreign-only cases.
const char* const kNoSection = "в нем нет ни одного раздела проекта";

// The last argument turns each case's name into its test name suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotAProject,
    ::testing::Values(
        NotAProjectCase{"RandomBytes", randomBytes, "в нем есть нулевые байты"},
        NotAProjectCase{
            "NulInAValue",
            [](const QByteArray& project) { return QByteArray(project).replace("VESK", QByteArray("VE\0SK", 5)); },
            "в нем есть нулевые байты"},
        NotAProjectCase{"Utf16",
                        [](const QByteArray& project) {
                            // Decodes the project from CP1251, then writes it as little-endian
                            // UTF-16 with a byte order mark.
                            QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
                            const QByteArray encoded = utf16.encode(fromCp1251(project.toStdString()));
                            return encoded;
                        },
                        "он записан в Юникоде"},
        NotAProjectCase{
            "Utf8WithAMark",
            [](const QByteArray& project) { return "\xEF\xBB\xBF" + fromCp1251(project.toStdString()).toUtf8(); },
            "он записан в Юникоде"},
        NotAProjectCase{"CarriageReturnsOnly",
                        [](const QByteArray& project) { return QByteArray(project).replace("\r\n", "\r"); },
                        "его строки разделены одним символом CR"},
        NotAProjectCase{"Empty", [](const QByteArray&) { return QByteArray(); }, kNoSection},
        NotAProjectCase{"PlainText", [](const QByteArray&) { return QByteArray("#!/bin/sh\necho ok\n"); }, kNoSection},
        NotAProjectCase{"OnlyAForeignSection",
                        [](const QByteArray&) { return QByteArray("[Foreign Tool]\r\nKey=Value\r\n"); }, kNoSection}),
    [](const ::testing::TestParamInfo<NotAProjectCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Saving under another name keeps every program section's entries in kOrder order, including those
// without an owner here, but drops the foreign section.
TEST_F(ProjectFileTest, SaveAsCarriesTheSectionsWithoutOwnerInTheirOrder)
{
    ASSERT_TRUE(store.load(path).ok);
    const QString copy = other(QStringLiteral("copy.prj"));
    ASSERT_TRUE(store.save(copy).ok);
    const IniDocument original = IniDocument::open(path);
    const IniDocument saved = IniDocument::open(copy);
    for (const QString& section : kOrder) {
        EXPECT_EQ(saved.entries(section), original.entries(section)) << section.toStdString();
    }
    EXPECT_FALSE(saved.hasKey(QStringLiteral("Foreign Tool"), QStringLiteral("Key")))
        << "only the program's sections belong to a project";
    QStringList sectionLines;
    // Header lines are found by a leading bracket; trimming removes the CR left by splitting on
    // LF.
    for (const QByteArray& line : bytesOf(copy).split('\n')) {
        if (line.startsWith('[')) sectionLines.append(QString::fromLatin1(line.trimmed()));
    }
    QStringList expected;
    for (const QString& section : kOrder) {
        expected.append(QLatin1Char('[') + section + QLatin1Char(']'));
    }
    EXPECT_EQ(sectionLines, expected);
}

// Registered as Measuring, Common, Channels, yet saved and loaded in slot order Common, Channels,
// Measuring. The Channels load step runs right after Channels loads, before Measuring.
TEST_F(ProjectFileTest, SectionsGoIntoTheirSlotsWhateverTheOrderOfRegistration)
{
    QStringList log;
    KeySection measuring(kMeasuring, log);
    KeySection common(kCommon, log);
    KeySection channels(kChannels, log);
    IniProjectStore fresh;
    fresh.addSection(kMeasuring, measuring);
    fresh.addLoadStep(kChannels, [&log] { log.append(QStringLiteral("rows rebuilt")); });
    fresh.addSection(kCommon, common);
    fresh.addSection(kChannels, channels);
    const QString copy = other(QStringLiteral("new.prj"));
    ASSERT_TRUE(fresh.save(copy).ok);
    EXPECT_EQ(bytesOf(copy), "[Common]\r\nOwned=mine\r\n[Channels]\r\nOwned=mine\r\n[Measuring]\r\nOwned=mine\r\n");

    ASSERT_TRUE(fresh.load(copy).ok);
    EXPECT_EQ(log, (QStringList{kCommon, kChannels, QStringLiteral("rows rebuilt"), kMeasuring}));
}

// Three recordings of the same measurement give three points. Deleting entry 1 leaves two, and
// after a save and load the second is named Точка №2, renumbered from the deleted third.
TEST_F(ProjectFileTest, PointsAreRenumberedAndAnEmptyPointKeyEndsThem)
{
    source.measure(1, 1, 5, 6, 7);
    for (int i = 0; i < 3; ++i) {
        model.record();
    }
    model.selectRecordEntry(1);
    model.deleteSelected();
    const QString saved = other(QStringLiteral("renumbered.prj"));
    ASSERT_TRUE(store.save(saved).ok);
    ASSERT_TRUE(store.load(saved).ok);
    ASSERT_EQ(points.count(), 2);
    EXPECT_EQ(points.at(1).name, QStringLiteral("Точка №2"));

    // Point2 is empty, so reading stops there: only Point1 loads, with tref 1, and Point3 is
    // ignored.
    ASSERT_TRUE(testing::writeFixture(
        saved, "[Measure Results]\r\nPoint1=|1|-1|\r\nPoint2=\r\nPoint3=|3|-1|\r\nPoint1On=1\r\nPoint3On=1\r\n"));
    ASSERT_TRUE(store.load(saved).ok);
    ASSERT_EQ(points.count(), 1);
    EXPECT_DOUBLE_EQ(points.at(0).tref, 1);
}

// Five ticked points are loaded in one step.
TEST_F(ProjectFileTest, OpeningAProjectRefreshesThePointListsOnceWhateverTheNumberOfPoints)
{
    QByteArray section = "[Measure Results]\r\nProtocolKTPR=1\r\n";
    for (int k = 1; k <= 5; ++k) {
        section += "Point" + QByteArray::number(k) + "On=1\r\nPoint" + QByteArray::number(k) + "=|" +
                   QByteArray::number(k) + "|-1|\r\n";
    }
    ASSERT_TRUE(testing::writeFixture(path, section));
    int listRefreshes = 0;
    int shownRefreshes = 0;
    // Connected before loading so every signal from the load is counted.
    QObject::connect(&model, &PointCommands::listChanged, [&] { ++listRefreshes; });
    QObject::connect(&model, &PointCommands::shownChanged, [&] { ++shownRefreshes; });
    ASSERT_TRUE(store.load(path).ok);
    ASSERT_EQ(points.count(), 5);
    EXPECT_TRUE(points.ticked(4));
    EXPECT_TRUE(points.protocolKtpr);
    EXPECT_EQ(model.shownPoint(), 0);
    EXPECT_EQ(listRefreshes, 1) << "each refresh rebuilds every entry of both lists";
    EXPECT_EQ(shownRefreshes, 1);
}

// common is the Common section's line, point is the Point1 value, and page and sensorType are the
// values expected after loading.
struct RangeCase {
    const char* name;
    QByteArray common;
    QByteArray point;
    int page;
    int sensorType;
};

class ProjectFileRanges : public ProjectFileTest, public ::testing::WithParamInterface<RangeCase> {};

// Per the cases, page 5 and sensor type 6 are kept, while pages 6, -1 and x and sensor types 7,
// 255 and -3 all fall back to 0.
TEST_P(ProjectFileRanges, LoadedValuesStayInRange)
{
    ASSERT_TRUE(testing::writeFixture(
        path, "[Common]\r\n" + GetParam().common + "\r\n[Measure Results]\r\nPoint1=" + GetParam().point + "\r\n"));
    ASSERT_TRUE(store.load(path).ok);
    EXPECT_EQ(store.activePage(), GetParam().page);
    ASSERT_EQ(points.count(), 1);
    EXPECT_EQ(points.at(0).channels[0].sensorType, GetParam().sensorType);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectFileRanges,
                         ::testing::Values(RangeCase{"LastPage", "ActivePage=5", "|0|-1|6;1;0;1;2;3|", 5, 6},
                                           RangeCase{"PageBeyondTheWindow", "ActivePage=6", "|0|-1|7;1;0;1;2;3|", 0, 0},
                                           RangeCase{"NegativePage", "ActivePage=-1", "|0|-1|255;1;0;1;2;3|", 0, 0},
                                           RangeCase{"UnreadablePage", "ActivePage=x", "|0|-1|-3;1;0;1;2;3|", 0, 0}),
                         [](const ::testing::TestParamInfo<RangeCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// The second file has no ProtocolKTPR key, so the flag reads false rather than keeping the first
// file's value.
TEST_F(ProjectFileTest, LoadingTwiceStartsEmptyAndKeepsNothingOfTheFirstFile)
{
    ASSERT_TRUE(store.load(path).ok);
    const QString second = other(QStringLiteral("second.prj"));
    ASSERT_TRUE(testing::writeFixture(second, "[Measure Results]\r\nPoint1=|5|-1|\r\n"));
    ASSERT_TRUE(store.load(second).ok);
    ASSERT_EQ(points.count(), 1);
    EXPECT_FALSE(points.protocolKtpr);

    const QString copy = other(QStringLiteral("copy.prj"));
    ASSERT_TRUE(store.save(copy).ok);
    // Channels has no owner here, so the copy can only carry it from the last loaded file, and the
    // second file has none.
    EXPECT_FALSE(IniDocument::open(copy).hasKey(kChannels, QStringLiteral("Chan1")))
        << "the first file's channels must not reach the second project";
}

// Graph refuses, so the load fails with an error naming the path and "[Graph] Owned".
TEST_F(ProjectFileTest, ARefusingSectionFailsTheLoadNamingFileSectionAndKey)
{
    QStringList log;
    KeySection graph(kGraph, log);
    graph.refuse = true;
    store.addSection(kGraph, graph);
    const OpResult loaded = store.load(path);
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.error.contains(path)) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.error.contains(QStringLiteral("[Graph] Owned"))) << loaded.error.toStdString();
    // Measure Results comes after Graph in slot order, so no points are read.
    EXPECT_EQ(points.count(), 0) << "the sections after the refusing one are not read";

    // With the refusal lifted, saving shows what the store kept: no Common key from the refused
    // file, and the page reset to 0.
    graph.refuse = false;
    const QString copy = other(QStringLiteral("after.prj"));
    ASSERT_TRUE(store.save(copy).ok);
    EXPECT_FALSE(IniDocument::open(copy).hasKey(kCommon, QStringLiteral("FIO")))
        << "nothing of the refused file is kept";
    EXPECT_EQ(store.activePage(), 0);
}

// target makes the path to save to from the folder and the project, and cause is the reason text
// expected in the error.
struct WriteFailureCase {
    const char* name;
    std::function<QString(const QString& folder, const QString& project)> target;
    QString cause;
};

class ProjectFileWriteFailures : public ProjectFileTest, public ::testing::WithParamInterface<WriteFailureCase> {};

// The old bytes are read before saving. A target that does not exist reads empty and must stay so.
// Clearing the points makes the attempted content differ from the old file.
TEST_P(ProjectFileWriteFailures, LeaveTheOldFileAsItWas)
{
    ASSERT_TRUE(store.load(path).ok);
    const QString target = GetParam().target(dir.path(), path);
    const QByteArray old = bytesOf(target);
    model.clearAll();
    const OpResult saved = store.save(target);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(target)) << saved.error.toStdString();
    EXPECT_TRUE(saved.error.contains(GetParam().cause)) << saved.error.toStdString();
    // Apart from the target path, the error must contain no Latin words.
    EXPECT_EQ(testing::latinWords(saved.error, {target}), QStringList()) << saved.error.toStdString();
    EXPECT_EQ(bytesOf(target), old);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectFileWriteFailures,
                         ::testing::Values(WriteFailureCase{"MissingFolder",
                                                            [](const QString& folder, const QString&) {
                                                                return folder + QStringLiteral("/absent/p.prj");
                                                            },
                                                            QStringLiteral("нет такого файла или папки")},
                                           WriteFailureCase{"ProjectWhereTheFolderShouldBe",
                                                            [](const QString&, const QString& project) {
                                                                // Treats the project file as a folder, so one part
                                                                // of the path is a file.
                                                                return project + QStringLiteral("/p.prj");
                                                            },
                                                            QStringLiteral("часть пути не является папкой")},
                                           WriteFailureCase{"ReadOnlyFile",
                                                            [](const QString&, const QString& project) {
                                                                // Removes write access from the project, which the
                                                                // next test's fresh folder does not inherit.
                                                                QFile::setPermissions(project, QFile::ReadOwner);
                                                                return project;
                                                            },
                                                            QStringLiteral("файл доступен только для чтения")}),
                         [](const ::testing::TestParamInfo<WriteFailureCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// Loading and saving through a link must write to the file it points to.
TEST_F(ProjectFileTest, ALinkedProjectStaysALink)
{
    const QString link = other(QStringLiteral("link.prj"));
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(store.load(link).ok);
    model.clearAll();
    ASSERT_TRUE(store.save(link).ok);
    // The link is still a link, and the target file lost its points, so the save went through it.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(IniDocument::open(path).hasKey(kMeasureResults, QStringLiteral("Point1")));
}

}  // namespace
}  // namespace workstation
