/*
 * Tests IniProjectStore with one registered section. MeasuringSection writes and reads its own
 * part of an IniDocument, and the store saves and loads a whole project file through it. Sections
 * the store does not know survive a save, and failed loads or saves report why.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/project/ini_project_store.h"
#include "temp_file.h"

namespace workstation {
namespace {

// A page's section: one text and one number.
class MeasuringSection : public ProjectSection {
public:
    // Erasing first means keys the section no longer writes, such as Stale in the fixture, are
    // gone after saving.
    OpResult save(IniDocument& file) const override
    {
        file.eraseSection(QStringLiteral("Measuring"));
        return file.writeEntries(QStringLiteral("Measuring"), {{QStringLiteral("Termometer"), text},
                                                               {QStringLiteral("TimeWait"), QString::number(wait)}});
    }
    OpResult load(const IniDocument& file) override
    {
        text = file.readText(QStringLiteral("Measuring"), QStringLiteral("Termometer"));
        // The default given for TimeWait is 1.
        wait = file.readInt(QStringLiteral("Measuring"), QStringLiteral("TimeWait"), 1);
        return OpResult::success();
    }
    QString text;
    int wait = 1;
};

class IniProjectStoreTest : public ::testing::Test {
protected:
    void SetUp() override { store.addSection(QStringLiteral("Measuring"), section); }
    QTemporaryDir dir;
    MeasuringSection section;
    // section is declared before store, so it is built before, and destroyed after, the store it
    // is registered with.
    IniProjectStore store;
};

TEST_F(IniProjectStoreTest, SavedSectionsReadBackAndUnknownSectionsSurvive)
{
    const QString path = dir.filePath(QStringLiteral("p.prj"));
    ASSERT_TRUE(testing::writeFixture(path, "[Foreign]\nkey=1\n[Measuring]\nStale=1\n"));
    section.text = QStringLiteral("Реперная темп-ра");
    section.wait = 7;
    ASSERT_TRUE(store.save(path).ok);

    MeasuringSection readBack;
    // A second store with a fresh section proves the values come from the file, not from memory.
    IniProjectStore other;
    other.addSection(QStringLiteral("Measuring"), readBack);
    ASSERT_TRUE(other.load(path).ok);
    EXPECT_EQ(readBack.text, QStringLiteral("Реперная темп-ра"));
    EXPECT_EQ(readBack.wait, 7);
    const IniDocument file = IniDocument::open(path);
    EXPECT_TRUE(file.hasKey(QStringLiteral("Foreign"), QStringLiteral("key")));
    EXPECT_FALSE(file.hasKey(QStringLiteral("Measuring"), QStringLiteral("Stale")));
}

TEST_F(IniProjectStoreTest, FailuresSayWhy)
{
    const OpResult missing = store.load(dir.filePath(QStringLiteral("none.prj")));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("none.prj")));

    // A two-line text cannot be written, so the save fails and leaves no file behind.
    section.text = QStringLiteral("две\nстроки");
    const QString path = dir.filePath(QStringLiteral("p.prj"));
    EXPECT_FALSE(store.save(path).ok);
    EXPECT_FALSE(QFile::exists(path));

    section.text = QStringLiteral("ok");
    EXPECT_FALSE(store.save(dir.filePath(QStringLiteral("absent/p.prj"))).ok);
}

}  // namespace
}  // namespace workstation
