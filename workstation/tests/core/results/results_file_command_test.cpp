/*
 * Drives ResultsFileCommand with a journal source that only holds a name, a scripted file chooser,
 * a scripted prompter and a fixed clock, all in a temporary folder. writeToFile asks for a file
 * only when the stored name is blank, then saves and keeps the chosen path as the name. A path in
 * a missing folder makes it show one prompt. saveForRun never asks and never prompts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/results/results_file_command.h"
#include "core/testing/fixed_clock.h"
#include "core/testing/scripted_file_chooser.h"
#include "core/testing/scripted_prompter.h"

namespace workstation {
namespace {

// Hands out an empty snapshot, and keeps the results file name in a public field so tests can set
// it and read it back.
class FieldJournalSource : public JournalSource {
public:
    JournalSnapshot journalSnapshot() const override { return {}; }
    QString resultsFileName() const override { return name; }
    void setResultsFileName(const QString& path) override { name = path; }
    QString name;
};

class ResultsFileCommandTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FieldJournalSource source;
    testing::ScriptedFileChooser chooser;
    testing::ScriptedPrompter prompter;
    testing::FixedClock clock{QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))};
    // Declared last because it takes references to the members above, which are built in
    // declaration order.
    ResultsFileCommand command{source, chooser, prompter, clock, dir.path() + QStringLiteral("/")};
};

TEST_F(ResultsFileCommandTest, ABlankNameAsksAndTheChosenNameBecomesTheSettingsName)
{
    // A name made only of blanks counts as no name.
    source.name = QStringLiteral("   ");
    const QString chosen = dir.filePath(QStringLiteral("j.txt"));
    chooser.script({chosen});
    command.writeToFile();
    ASSERT_EQ(chooser.requests().size(), 1);
    EXPECT_EQ(chooser.requests()[0].filter, QStringLiteral("Текстовый файл (*.txt)|*.txt"));
    EXPECT_EQ(chooser.requests()[0].defaultSuffix, QStringLiteral("txt"));
    EXPECT_EQ(chooser.requests()[0].folder, dir.path() + QStringLiteral("/"));
    // The chooser is expected not to ask about overwriting.
    EXPECT_FALSE(chooser.requests()[0].confirmOverwrite) << "the journal is appended to, not replaced";
    EXPECT_EQ(source.name, chosen);
    EXPECT_TRUE(QFile::exists(chosen));

    command.writeToFile();
    EXPECT_EQ(chooser.requests().size(), 1) << "a name in the settings is used without asking";
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ResultsFileCommandTest, CancellingWritesNothingAndAFailureIsShown)
{
    // With no answer scripted for the chooser, the call is expected to act as a cancel: no name is
    // kept and the folder stays empty.
    command.writeToFile();
    EXPECT_TRUE(source.name.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // The folder absent does not exist, so the write fails and exactly one prompt names the path.
    source.name = dir.filePath(QStringLiteral("absent/j.txt"));
    command.writeToFile();
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.contains(source.name));
}

TEST_F(ResultsFileCommandTest, TheRunSavesOnlyUnderANameAndNeverShowsABox)
{
    // With no name, saveForRun reports success without asking for a file or writing anything.
    EXPECT_TRUE(command.saveForRun().ok);
    EXPECT_TRUE(chooser.requests().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    source.name = dir.filePath(QStringLiteral("absent/j.txt"));
    // A failing write is reported only through ok being false, never through a prompt.
    EXPECT_FALSE(command.saveForRun().ok);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

}  // namespace
}  // namespace workstation
