/*
 * Tests ProjectCommands, the flow of new, open, save, close, exit and start-up over a Workstation.
 * It uses a fake store, a recording window, a scripted prompter and a scripted file chooser. The
 * store and window append to one log, so each test can compare the exact order of saves, loads,
 * resets and preparations. The prompter's texts show which questions were asked, and its script
 * supplies the answers. Exchange tests run real workers and release them before waiting, and the
 * start-up and last-project tests use a real temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <thread>

#include "core/program/workstation.h"
#include "core/project/project_commands.h"
#include "core/runtime/gui_invoker.h"
#include "core/testing/recording_project_window.h"
#include "core/testing/scripted_file_chooser.h"
#include "core/testing/scripted_prompter.h"
#include "core/testing/windowless_services.h"
#include "core/vocabulary/vocabulary.h"
#include "core_app.h"
#include "latin_words.h"
#include "temp_file.h"

namespace workstation {
namespace {

using testing::ScriptedFileChooser;
using testing::ScriptedPrompter;
using namespace project_texts;

// The window and the store write into one log, so the order of their steps can be checked.
using RecordingWindow = testing::RecordingProjectWindow;

// Stands in for the project file store. save and load log their path and return whatever result
// the test set, check refuses only the listed paths, and activePage always reports page 4.
class FakeStore : public ProjectStore {
public:
    explicit FakeStore(QStringList& log) : log_(log) {}
    OpResult save(const QString& path) override
    {
        log_.append(QStringLiteral("save ") + path);
        // Runs after the save is logged and before its result returns, so a test can inspect state
        // at that moment.
        beforeSave();
        return saveResult;
    }
    OpResult check(const QString& path) const override
    {
        return refused.contains(path) ? OpResult::failure(QStringLiteral("Файл %1 не является проектом").arg(path))
                                      : OpResult::success();
    }
    OpResult load(const QString& path) override
    {
        log_.append(QStringLiteral("load ") + path);
        return loadResult;
    }
    int activePage() const override { return 4; }
    // Counts calls, so tests can see when the last file is forgotten.
    void forget() override { ++forgets; }
    OpResult saveResult, loadResult;
    QStringList refused;  // what check() refuses
    int forgets = 0;
    std::function<void()> beforeSave = [] {};

private:
    QStringList& log_;
};

class ProjectCommandsTest : public ::testing::Test {
protected:
    // The window is attached before any command runs, so every caption and message lands in the
    // recorder.
    ProjectCommandsTest() { commands.setWindow(&window); }

    QString programDir() const { return workstation.programDir(); }
    QString noname() const { return programDir() + kNoName; }

    // A project that is open under its own name and then changed.
    void openModified(const QString& path = QStringLiteral("/projects/a.prj"))
    {
        ASSERT_TRUE(commands.loadProject(path));
        workstation.markModified();
        // Clearing the log leaves each flow test with only the steps of the command it runs.
        log.clear();
    }

    // Declared first because window and store write into it, and members are built in declaration
    // order.
    QStringList log;
    testing::WindowlessServices services;
    // A fixed program folder; noname() is built from it.
    Workstation workstation{QStringLiteral("/opt/vesk/"), services.services()};
    RecordingWindow window{log};
    FakeStore store{log};
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    // Built last, after every part it takes.
    ProjectCommands commands{workstation, store, prompter, chooser};
};

TEST_F(ProjectCommandsTest, NewWithoutProjectCreatesNoname)
{
    // With no project open, New asks nothing and creates noname.prj in the program folder, leaving
    // it Modified.
    commands.commandNew();
    EXPECT_EQ(workstation.projectState(), ProjectState::Modified);
    EXPECT_EQ(workstation.projectFileName(), noname());
    EXPECT_EQ(window.caption, kMainCaption + QStringLiteral(" - noname.prj"));
    EXPECT_EQ(window.message, QStringLiteral("Создан новый проект - noname.prj"));
    EXPECT_TRUE(window.last.save);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ProjectCommandsTest, NewOnAModifiedNonameWithCancelledNameDialogKeepsTheProject)
{
    commands.commandNew();
    log.clear();
    // Yes to closing, Yes to saving. A noname project has no real name, so the chooser is asked,
    // and its empty answer cancels.
    prompter.script({Button::Yes, Button::Yes});
    chooser.script({std::nullopt});

    commands.commandNew();

    EXPECT_EQ(prompter.texts(), QStringList({kCloseCurrent, kSaveChanges}));
    EXPECT_EQ(prompter.shown()[0].title, QStringLiteral("Внимание!"));
    EXPECT_EQ(workstation.projectState(), ProjectState::Modified);
    EXPECT_EQ(workstation.projectFileName(), noname());
    EXPECT_EQ(window.message, kNotSaved);
    EXPECT_TRUE(log.isEmpty());  // neither saved, closed nor created
}

TEST_F(ProjectCommandsTest, NonameIsRecognisedInAnyLetterCase)
{
    // No questions are expected, because saving a noname goes straight to the chooser.
    prompter.script({});
    chooser.script({QStringLiteral("/projects/b.prj")});
    // A different letter case from kNoName in the program folder still counts as noname. So the
    // chosen path replaces it and the project becomes Saved.
    EXPECT_EQ(commands.saveProject(programDir() + QStringLiteral("NoName.PRJ")), SaveOutcome::Saved);
    ASSERT_EQ(chooser.requests().size(), 1);
    EXPECT_EQ(chooser.requests()[0].filter, kFilter);
    EXPECT_EQ(workstation.projectFileName(), QStringLiteral("/projects/b.prj"));
    EXPECT_EQ(workstation.projectState(), ProjectState::Saved);
    EXPECT_EQ(window.message, QStringLiteral("Текущий проект сохранен - b.prj"));
}

struct DialogCase {
    const char* name;
    // The command under test, as a member pointer called on the fixture's commands.
    void (ProjectCommands::*command)();
};

class ProjectDialogTest : public ProjectCommandsTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(ProjectDialogTest, TheDialogStartsInTheCurrentWorkingFolder)
{
    // A noname project, so Save also has to ask the chooser for a name.
    workstation.setProjectFile(noname());
    (commands.*GetParam().command)();
    ASSERT_EQ(chooser.requests().size(), 1);
    // Every dialog starts in the process's current folder, not the program folder.
    EXPECT_EQ(chooser.requests()[0].folder, QDir::currentPath());
}

// Each case calls one command, and the test names come from the case's name field.
INSTANTIATE_TEST_SUITE_P(Commands, ProjectDialogTest,
                         ::testing::Values(DialogCase{"open", &ProjectCommands::commandOpen},
                                           DialogCase{"save_as", &ProjectCommands::commandSaveAs},
                                           DialogCase{"save_noname", &ProjectCommands::commandSave}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProjectCommandsTest, OpenEditsAreCommittedBeforeTheSaveAndTheSavedPageIsShownAfterOpening)
{
    // The check runs inside save, proving the window's pending edits were committed before the
    // store wrote.
    store.beforeSave = [this] { EXPECT_EQ(window.commits, 1); };
    EXPECT_EQ(commands.saveProject(QStringLiteral("/projects/a.prj")), SaveOutcome::Saved);
    EXPECT_EQ(window.commits, 1);

    ASSERT_TRUE(commands.loadProject(QStringLiteral("/projects/a.prj")));
    // After loading, the window shows the page the store reports.
    EXPECT_EQ(window.shownPage, 4);
}

TEST_F(ProjectCommandsTest, ClosingAndNewProjectsForgetTheLastFile)
{
    ASSERT_TRUE(commands.loadProject(QStringLiteral("/projects/a.prj")));
    // Closing forgets once, and a new project forgets again.
    commands.closeProject();
    EXPECT_EQ(store.forgets, 1);
    commands.newProject();
    EXPECT_EQ(store.forgets, 2);
}

struct FlowCase {
    const char* name;
    void (ProjectCommands::*command)();
    std::vector<Button> answers;
    bool saveFails;
    ProjectState after;
    QStringList steps;  // what the store and the window were asked to do
};

// Lets gtest print a failing case by its name alone.
void PrintTo(const FlowCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModifiedProjectFlowTest : public ProjectCommandsTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(ModifiedProjectFlowTest, QuestionsAndSteps)
{
    const FlowCase& c = GetParam();
    // Each flow starts from a.prj, opened and then changed, with the log cleared.
    openModified();
    prompter.script(c.answers);
    // Open, when it gets that far, picks opened.prj.
    chooser.script({QStringLiteral("/projects/opened.prj")});
    if (c.saveFails) store.saveResult = OpResult::failure(QStringLiteral("диск полон"));

    (commands.*c.command)();

    EXPECT_EQ(log, c.steps);
    EXPECT_EQ(workstation.projectState(), c.after);
    if (c.saveFails) {
        // A failed save shows its cause in the last message, which the trailing Ok answers.
        EXPECT_TRUE(prompter.texts().last().contains(QStringLiteral("диск полон")));
    }
    // Every scripted answer must be consumed, so an extra or a missing question fails the case.
    EXPECT_TRUE(prompter.scriptUsedUp());
}

// The paths openModified opens and the chooser returns, used in the expected logs.
const QString kProjectA = QStringLiteral("/projects/a.prj");
const QString kOpenedProject = QStringLiteral("/projects/opened.prj");

// Answers go in order: the close question first, then the save question, then Ok to a save error.
// reset and prepare are the window's steps, while save and load are the store's. No or Cancel at
// the close question, Cancel at the save question, or a failed save stops the command before reset
// and leaves the project Modified. No at the save question goes on without saving.
INSTANTIATE_TEST_SUITE_P(
    Flows, ModifiedProjectFlowTest,
    ::testing::Values(
        FlowCase{"NewSaveThenRenew",
                 &ProjectCommands::commandNew,
                 {Button::Yes, Button::Yes},
                 false,
                 ProjectState::Modified,
                 {QStringLiteral("save ") + kProjectA, QStringLiteral("reset"), QStringLiteral("prepare")}},
        FlowCase{"NewWithoutSaving",
                 &ProjectCommands::commandNew,
                 {Button::Yes, Button::No},
                 false,
                 ProjectState::Modified,
                 {QStringLiteral("reset"), QStringLiteral("prepare")}},
        FlowCase{"NewNo", &ProjectCommands::commandNew, {Button::No}, false, ProjectState::Modified, {}},
        FlowCase{"NewFailedSave",
                 &ProjectCommands::commandNew,
                 {Button::Yes, Button::Yes, Button::Ok},
                 true,
                 ProjectState::Modified,
                 {QStringLiteral("save ") + kProjectA}},
        FlowCase{
            "OpenAfterSaving",
            &ProjectCommands::commandOpen,
            {Button::Yes, Button::Yes},
            false,
            ProjectState::Saved,
            {QStringLiteral("save ") + kProjectA, QStringLiteral("reset"), QStringLiteral("load ") + kOpenedProject}},
        FlowCase{"OpenFailedSaveKeepsTheProject",
                 &ProjectCommands::commandOpen,
                 {Button::Yes, Button::Yes, Button::Ok},
                 true,
                 ProjectState::Modified,
                 {QStringLiteral("save ") + kProjectA}},
        FlowCase{"OpenCancelAtSecond",
                 &ProjectCommands::commandOpen,
                 {Button::Yes, Button::Cancel},
                 false,
                 ProjectState::Modified,
                 {}},
        FlowCase{"CloseWithoutSaving",
                 &ProjectCommands::commandClose,
                 {Button::Yes, Button::No},
                 false,
                 ProjectState::NoProject,
                 {QStringLiteral("reset")}},
        FlowCase{"CloseFailedSaveKeepsTheProject",
                 &ProjectCommands::commandClose,
                 {Button::Yes, Button::Yes, Button::Ok},
                 true,
                 ProjectState::Modified,
                 {QStringLiteral("save ") + kProjectA}},
        FlowCase{"CloseCancel", &ProjectCommands::commandClose, {Button::Cancel}, false, ProjectState::Modified, {}}),
    [](const ::testing::TestParamInfo<FlowCase>& flow) { return std::string(flow.param.name); });

TEST_F(ProjectCommandsTest, CloseOfASavedProjectAsksOnceAndResets)
{
    // A saved project is asked only whether to close, then resets with no save question.
    ASSERT_TRUE(commands.loadProject(kProjectA));
    prompter.script({Button::Yes});
    commands.commandClose();
    EXPECT_EQ(prompter.texts(), QStringList{kCloseCurrent});
    EXPECT_EQ(workstation.projectState(), ProjectState::NoProject);
    EXPECT_TRUE(workstation.projectFileName().isEmpty());
    EXPECT_EQ(window.caption, kMainCaption);
    EXPECT_EQ(window.message, QStringLiteral("Проект a.prj закрыт"));
    // The project pages are hidden once nothing is open.
    EXPECT_FALSE(window.last.projectPagesShown);
}

TEST_F(ProjectCommandsTest, AFailedLoadIsToldAndLeavesNoProject)
{
    store.loadResult = OpResult::failure(QStringLiteral("нет доступа"));
    // The failed load returns false and leaves no project, with a single message carrying the
    // store's cause.
    EXPECT_FALSE(commands.loadProject(kProjectA));
    EXPECT_EQ(workstation.projectState(), ProjectState::NoProject);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].contains(QStringLiteral("нет доступа")));
}

TEST_F(ProjectCommandsTest, ExitCancelAndFailedSaveKeepTheWindow)
{
    openModified();
    // Cancel to the save question keeps the window open.
    prompter.script({Button::Cancel});
    EXPECT_FALSE(commands.confirmClose());

    store.saveResult = OpResult::failure(QStringLiteral("только чтение"));
    prompter.script({Button::Yes, Button::Ok});
    // Yes tries to save; the failure is shown and the window stays.
    EXPECT_FALSE(commands.confirmClose());
    EXPECT_TRUE(prompter.texts().last().contains(QStringLiteral("только чтение")));
    EXPECT_EQ(workstation.projectState(), ProjectState::Modified);

    prompter.script({Button::No});
    // No closes without saving.
    EXPECT_TRUE(commands.confirmClose());
}

TEST_F(ProjectCommandsTest, ExitWithASavedProjectAsksNothing)
{
    ASSERT_TRUE(commands.loadProject(kProjectA));
    // A saved project with no exchange lets the window close with no question.
    EXPECT_TRUE(commands.confirmClose());
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ProjectCommandsTest, ExitDuringAnExchangeAsksFirstAndNoKeepsEverythingRunning)
{
    // The core application is set up before any worker starts.
    testing::coreApp();
    std::atomic<bool> release{false};
    // The worker spins until released, keeping the exchange running while confirmClose asks.
    auto worker = workstation.workers().startExchange(QStringLiteral("link"), [&release](Worker&) {
        while (!release.load())
            std::this_thread::yield();
    });
    ASSERT_TRUE(worker);
    prompter.script({Button::No});
    EXPECT_FALSE(commands.confirmClose());
    EXPECT_EQ(prompter.texts(), QStringList{kStopExchange});
    // No leaves the exchange untouched: no stop request reaches the worker.
    EXPECT_FALSE(worker->stopRequested());
    // Released and joined before the test's locals, which the worker uses, go out of scope.
    release = true;
    workstation.workers().waitForAll();
}

TEST_F(ProjectCommandsTest, OpenIsRefusedWhileAnExchangeRuns)
{
    testing::coreApp();
    openModified();
    std::atomic<bool> release{false};
    auto worker = workstation.workers().startExchange(QStringLiteral("link"), [&release](Worker&) {
        while (!release.load())
            std::this_thread::yield();
    });
    ASSERT_TRUE(worker);
    // While an exchange runs, Open does nothing at all: no question, no dialog, no store call.
    commands.commandOpen();
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_TRUE(chooser.requests().isEmpty());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(workstation.projectState(), ProjectState::Modified);
    release = true;
    workstation.workers().waitForAll();
}

TEST_F(ProjectCommandsTest, ExitWaitsForAWorkerThatHasNotSetTheBusyFlag)
{
    testing::coreApp();
    std::atomic<bool> finishedWork{false};
    // The worker's last step is a synchronised call: a plain join on this thread would deadlock.
    workstation.workers().start(QStringLiteral("init"), [&finishedWork](Worker& self) {
        // Ends only when asked to stop, so confirmClose must request the stop itself.
        while (!self.stopRequested())
            std::this_thread::yield();
        GuiInvoker::call([&finishedWork] { finishedWork = true; });
    });
    // Started with start rather than startExchange, so no exchange is active and exit asks no
    // question.
    ASSERT_FALSE(workstation.exchangeActive());

    EXPECT_TRUE(commands.confirmClose());

    // The worker's synchronised call ran, so the wait let it through, and no worker is left.
    EXPECT_TRUE(finishedWork.load());
    EXPECT_EQ(workstation.workers().liveCount(), 0);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

class StartupTest : public ProjectCommandsTest {
protected:
    // Writes a minimal project file and returns its path. It uses EXPECT rather than ASSERT
    // because the helper returns a value.
    QString existing(const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testing::writeFixture(path, "[Common]\n"));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(StartupTest, BothAutoLoadsCloseTheFirstProjectBeforeTheSecond)
{
    StartupOptions options;
    options.autoLoad = options.autoLoadLast = true;
    options.prjLoad = existing(QStringLiteral("first.prj"));
    options.prjLast = existing(QStringLiteral("last.prj"));

    // Loading projects at start-up returns false here. Only the new-project case below, with
    // AutoRead, returns true.
    EXPECT_FALSE(commands.openAtStartup(options));

    // The first project is loaded, then reset away before the last one is loaded.
    EXPECT_EQ(log, QStringList({QStringLiteral("load ") + options.prjLoad, QStringLiteral("reset"),
                                QStringLiteral("load ") + options.prjLast}));
    EXPECT_EQ(workstation.projectFileName(), options.prjLast);
    EXPECT_EQ(workstation.projectState(), ProjectState::Saved);
}

TEST_F(StartupTest, ALastProjectThatIsNoProjectIsShownAndTheFirstStaysOpen)
{
    StartupOptions options;
    options.autoLoad = options.autoLoadLast = true;
    options.prjLoad = existing(QStringLiteral("first.prj"));
    options.prjLast = existing(QStringLiteral("last.prj"));
    // check refuses the last project before the first is closed, so the first stays open.
    store.refused = {options.prjLast};

    commands.openAtStartup(options);

    EXPECT_EQ(log, QStringList{QStringLiteral("load ") + options.prjLoad});
    EXPECT_EQ(workstation.projectFileName(), options.prjLoad);
    EXPECT_EQ(workstation.projectState(), ProjectState::Saved);
    EXPECT_EQ(window.caption, kMainCaption + QStringLiteral(" - first.prj"));
    // The message is the check's error under a heading line.
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("Проект не открыт.\nФайл %1 не является проектом").arg(options.prjLast)});
}

TEST_F(StartupTest, MissingProjectsAreSkippedAndANewOneIsCreated)
{
    StartupOptions options;
    options.autoLoad = true;
    options.autoRead = true;
    options.prjLoad = dir.filePath(QStringLiteral("gone.prj"));
    // The named file does not exist, so it is skipped without a load. AutoNew, on by default,
    // creates a new project, and with AutoRead the call returns true.
    EXPECT_TRUE(commands.openAtStartup(options));
    EXPECT_EQ(log, QStringList{QStringLiteral("prepare")});
    EXPECT_EQ(workstation.projectState(), ProjectState::Modified);
}

TEST_F(StartupTest, WithoutAutoNewNoProjectAndNoInitialisation)
{
    StartupOptions options;
    options.autoNew = false;
    options.autoRead = true;
    // No project and false, even with AutoRead set.
    EXPECT_FALSE(commands.openAtStartup(options));
    EXPECT_EQ(workstation.projectState(), ProjectState::NoProject);
}

TEST_F(StartupTest, AFailedLastProjectWriteIsShown)
{
    commands.commandNew();
    // The folder does not exist, so the write fails and one message names vesk.ini.
    commands.recordLastProject(ProgramIni(dir.filePath(QStringLiteral("absent/"))));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].contains(QStringLiteral("vesk.ini")));

    const ProgramIni ini(dir.path() + QLatin1Char('/'));
    commands.recordLastProject(ini);
    // The same command writes the noname path as PrjLast in a folder that exists.
    EXPECT_EQ(ini.readStartupOptions().prjLast, noname());
}

// The program's folder as a case leaves it, for a vesk.ini that cannot be written there.
struct IniFolderCase {
    const char* name;
    // Builds the folder under the temporary one, and may prepare it. cause is the Russian text the
    // message must contain.
    std::function<QString(const QString& dir)> folder;
    QString cause;
};

class LastProjectWriteFailures : public StartupTest, public ::testing::WithParamInterface<IniFolderCase> {};

TEST_P(LastProjectWriteFailures, NameTheFileAndTheCauseInRussian)
{
    commands.commandNew();
    const QString folder = GetParam().folder(dir.path());
    commands.recordLastProject(ProgramIni(folder));
    ASSERT_EQ(prompter.shown().size(), 1);
    const QString text = prompter.texts()[0];
    const QString ini = folder + ProgramIni::kFileName;
    // The message opens with the file's full path, then gives the cause.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Не удалось записать файл %1: ").arg(ini))) << text.toStdString();
    EXPECT_TRUE(text.contains(GetParam().cause)) << text.toStdString();
    // Apart from the path, no Latin-letter words may appear in the message.
    EXPECT_EQ(testing::latinWords(text, {ini}), QStringList()) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastProjectWriteFailures,
    ::testing::Values(IniFolderCase{"MissingFolder",
                                    [](const QString& dir) { return dir + QStringLiteral("/absent/"); },
                                    QStringLiteral("нет такого файла или папки")},
                      IniFolderCase{"FileWhereTheFolderShouldBe",
                                    [](const QString& dir) {
                                        // A plain file takes the folder's place, so the path runs
                                        // through a non-folder.
                                        EXPECT_TRUE(testing::writeFixture(dir + QStringLiteral("/plain"), "x"));
                                        return dir + QStringLiteral("/plain/");
                                    },
                                    QStringLiteral("часть пути не является папкой")},
                      IniFolderCase{"FolderWhereTheFileShouldBe",
                                    [](const QString& dir) {
                                        // A folder named vesk.ini sits where the file should be
                                        // written.
                                        EXPECT_TRUE(QDir(dir).mkdir(ProgramIni::kFileName));
                                        return dir + QLatin1Char('/');
                                    },
                                    QStringLiteral("это папка, а не файл")}),
    [](const ::testing::TestParamInfo<IniFolderCase>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace workstation
