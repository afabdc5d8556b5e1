/*
 * Tests that IniProjectStore, with only the points section registered over a fresh copy of the
 * fixture, keeps every key on a same-name save and carries foreign lines byte for byte. It also
 * checks save-as keeping program sections in order, slot order independent of registration,
 * renumbering of points, clamping of loaded values, a clean start on each load, refusal by a
 * section, failed writes that leave the old file, and saving through a symbolic link. marks counts
 * the model's modification callbacks, so opening a project can be shown to mark nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "core/ini_project_store.h"
#include "core/points/point_list_model.h"
#include "core/points/points_section.h"
#include "core/testing/fake_point_source.h"
#include "temp_file.h"

namespace workstation {
namespace {

using namespace project_sections;

// Reads as empty when the file cannot be opened, so a missing target compares equal before and
// after a failed save.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The hand-written project in the stored format: every program section, a foreign section and a
// comment. Owners of the other sections add their assertions to the round trip below.
const QString kFixture = QStringLiteral(VESK_SOURCE_DIR "/workstation/tests/core/fixtures/project.prj");

// A section that reads and writes one key and can be told to refuse.
class KeySection : public ProjectSection {
public:
    // Keeps a reference to the log, which must outlive the section.
    KeySection(QString section, QStringList& log) : section_(std::move(section)), log_(log) {}
    // Erases the section first so only the single Owned key remains.
    OpResult save(IniDocument& file) const override
    {
        file.eraseSection(section_);
        return file.writeEntries(section_, {{QStringLiteral("Owned"), value}});
    }
    // Logs before the refusal check so even a refusing section appears in the load order. A
    // missing key reads as "default".
    OpResult load(const IniDocument& file) override
    {
        log_.append(section_);
        if (refuse) return OpResult::failure(QStringLiteral("[%1] Owned: не цвет").arg(section_));
        value = file.readText(section_, QStringLiteral("Owned"), QStringLiteral("default"));
        return OpResult::success();
    }
    QString value = QStringLiteral("mine");
    bool refuse = false;

private:
    QString section_;
    QStringList& log_;
};

class ProjectFileTest : public ::testing::Test {
protected:
    // The copy is made owner-writable so every test, including the read-only case, starts from the
    // same permissions.
    void SetUp() override
    {
        store.addSection(MeasureResults, pointsSection);
        ASSERT_TRUE(QFile::copy(kFixture, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    QString other(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // Declared after dir, so the folder exists when this path is built.
    QString path = dir.filePath(QStringLiteral("project.prj"));
    testing::FakePointSource source;
    PointList points;
    int marks = 0;
    // The callback counts modification marks; loading must leave marks at zero.
    PointListModel model{points, source, [this] { ++marks; }};
    PointsSection pointsSection{model};
    IniProjectStore store;
};

// Entries are compared per program section before and after a same-name save, since parsing alone
// cannot show byte layout.
TEST_F(ProjectFileTest, SavedUnderTheSameNameEveryKeyComesBackAndForeignLinesByteForByte)
{
    const IniDocument before = IniDocument::open(path);
    ASSERT_TRUE(store.load(path).ok);
    EXPECT_EQ(store.activePage(), 4);
    ASSERT_EQ(points.count(), 2);
    EXPECT_TRUE(points.protocolKtpr);
    EXPECT_TRUE(points.ticked(0));
    EXPECT_FALSE(points.ticked(1));
    EXPECT_EQ(points.at(1).refIndex, 0);
    EXPECT_EQ(model.shownPoint(), 0);
    EXPECT_EQ(marks, 0) << "opening a project changes nothing of it";

    ASSERT_TRUE(store.save(path).ok);
    const IniDocument after = IniDocument::open(path);
    for (const QString& section : Order) {
        EXPECT_EQ(after.entries(section), before.entries(section)) << section.toStdString();
    }
    const QByteArray saved = bytesOf(path);
    // The leading comment, the foreign section's own comment and the spaces around and after its
    // value must survive as written. An LF following a CR LF would mean a bare LF line was
    // written.
    EXPECT_TRUE(saved.startsWith("; "));
    EXPECT_TRUE(saved.contains("\r\n[Foreign Tool]\r\n; its own comment\r\nKey = Value  \r\n"));
    EXPECT_FALSE(saved.contains("\r\n\n")) << "CR LF only";
}

// Under another name the foreign section is dropped, while every program section keeps its entries
// and kOrder order.
TEST_F(ProjectFileTest, SaveAsCarriesTheSectionsWithoutOwnerInTheirOrder)
{
    ASSERT_TRUE(store.load(path).ok);
    const QString copy = other(QStringLiteral("copy.prj"));
    ASSERT_TRUE(store.save(copy).ok);
    const IniDocument original = IniDocument::open(path);
    const IniDocument saved = IniDocument::open(copy);
    for (const QString& section : Order) {
        EXPECT_EQ(saved.entries(section), original.entries(section)) << section.toStdString();
    }
    EXPECT_FALSE(saved.hasKey(QStringLiteral("Foreign Tool"), QStringLiteral("Key")))
        << "only the program's sections belong to a project";
    QStringList sectionLines;
    // Headers are recognised by a leading bracket; trimming removes the CR left by splitting on
    // LF.
    for (const QByteArray& line : bytesOf(copy).split('\n')) {
        if (line.startsWith('[')) sectionLines.append(QString::fromLatin1(line.trimmed()));
    }
    QStringList expected;
    for (const QString& section : Order) {
        expected.append(QLatin1Char('[') + section + QLatin1Char(']'));
    }
    EXPECT_EQ(sectionLines, expected);
}

// Registered out of order, sections are still saved and loaded as Common, Channels, Measuring, and
// the Channels load step runs before Measuring loads.
TEST_F(ProjectFileTest, SectionsGoIntoTheirSlotsWhateverTheOrderOfRegistration)
{
    QStringList log;
    KeySection measuring(Measuring, log);
    KeySection common(Common, log);
    KeySection channels(Channels, log);
    IniProjectStore fresh;
    fresh.addSection(Measuring, measuring);
    fresh.addLoadStep(Channels, [&log] { log.append(QStringLiteral("rows rebuilt")); });
    fresh.addSection(Common, common);
    fresh.addSection(Channels, channels);
    const QString copy = other(QStringLiteral("new.prj"));
    ASSERT_TRUE(fresh.save(copy).ok);
    EXPECT_EQ(bytesOf(copy), "[Common]\r\nOwned=mine\r\n[Channels]\r\nOwned=mine\r\n[Measuring]\r\nOwned=mine\r\n");

    ASSERT_TRUE(fresh.load(copy).ok);
    EXPECT_EQ(log, (QStringList{Common, Channels, QStringLiteral("rows rebuilt"), Measuring}));
}

// Three recordings make three points. Deleting entry 1 and reloading leaves two, the second
// renamed Точка №2.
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

    // The empty Point2 ends reading, so only Point1 with tref 1 is loaded.
    ASSERT_TRUE(testing::writeFixture(
        saved, "[Measure Results]\r\nPoint1=|1|-1|\r\nPoint2=\r\nPoint3=|3|-1|\r\nPoint1On=1\r\nPoint3On=1\r\n"));
    ASSERT_TRUE(store.load(saved).ok);
    ASSERT_EQ(points.count(), 1);
    EXPECT_DOUBLE_EQ(points.at(0).tref, 1);
}

struct RangeCase {
    const char* name;
    QByteArray common;
    QByteArray point;
    int page;
    int sensorType;
};

class ProjectFileRanges : public ProjectFileTest, public ::testing::WithParamInterface<RangeCase> {};

// Pages above 5, negative or unreadable, and sensor types 7, 255 or -3, all load as 0.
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

// The second file lacks ProtocolKTPR, so it reads false. Its lack of Channels must not be filled
// from the first file.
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
    EXPECT_FALSE(IniDocument::open(copy).hasKey(Channels, QStringLiteral("Chan1")))
        << "the first file's channels must not reach the second project";
}

// The points are never read because Measure Results follows the refusing Graph. The later save
// shows that nothing of the refused file and no page setting is kept.
TEST_F(ProjectFileTest, ARefusingSectionFailsTheLoadNamingFileSectionAndKey)
{
    QStringList log;
    KeySection graph(Graph, log);
    graph.refuse = true;
    store.addSection(Graph, graph);
    const OpResult loaded = store.load(path);
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.error.contains(path)) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.error.contains(QStringLiteral("[Graph] Owned"))) << loaded.error.toStdString();
    EXPECT_EQ(points.count(), 0) << "the sections after the refusing one are not read";

    graph.refuse = false;
    const QString copy = other(QStringLiteral("after.prj"));
    ASSERT_TRUE(store.save(copy).ok);
    EXPECT_FALSE(IniDocument::open(copy).hasKey(Common, QStringLiteral("FIO")))
        << "nothing of the refused file is kept";
    EXPECT_EQ(store.activePage(), 0);
}

struct WriteFailureCase {
    const char* name;
    // Builds the path to save to from the folder and the project path.
    std::function<QString(const QString& folder, const QString& project)> target;
};

class ProjectFileWriteFailures : public ProjectFileTest, public ::testing::WithParamInterface<WriteFailureCase> {};

// The old bytes are taken first, and clearing the points makes the attempted content differ from
// them.
TEST_P(ProjectFileWriteFailures, LeaveTheOldFileAsItWas)
{
    ASSERT_TRUE(store.load(path).ok);
    const QString target = GetParam().target(dir.path(), path);
    const QByteArray old = bytesOf(target);
    model.clearAll();
    const OpResult saved = store.save(target);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(target)) << saved.error.toStdString();
    EXPECT_EQ(bytesOf(target), old);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectFileWriteFailures,
                         ::testing::Values(WriteFailureCase{"MissingFolder",
                                                            [](const QString& folder, const QString&) {
                                                                // The subfolder does not exist.
                                                                return folder + QStringLiteral("/absent/p.prj");
                                                            }},
                                           WriteFailureCase{"ReadOnlyFile",
                                                            [](const QString&, const QString& project) {
                                                                // Removes write access so the save must fail.
                                                                QFile::setPermissions(project, QFile::ReadOwner);
                                                                return project;
                                                            }}),
                         [](const ::testing::TestParamInfo<WriteFailureCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// Saving through the link must keep it a link and rewrite the file it points to, which then has no
// Point1.
TEST_F(ProjectFileTest, ALinkedProjectStaysALink)
{
    const QString link = other(QStringLiteral("link.prj"));
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(store.load(link).ok);
    model.clearAll();
    ASSERT_TRUE(store.save(link).ok);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(IniDocument::open(path).hasKey(MeasureResults, QStringLiteral("Point1")));
}

}  // namespace
}  // namespace workstation
