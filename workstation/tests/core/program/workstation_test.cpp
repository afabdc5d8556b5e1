// The workstation's own rules, with no window: when a change marks the project, the access words,
// the cable lists, over a real vesk.ini in a temporary program folder.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

#include "core/program/workstation.h"
#include "core/testing/project_state_steps.h"
#include "core/testing/windowless_services.h"
#include "temp_file.h"

namespace workstation {
namespace {

// Counts each of the three signals from the shared workstation. The table-driven tests build their
// own sessions instead.
class WorkstationTest : public ::testing::Test {
protected:
    WorkstationTest()
    {
        QObject::connect(&workstation, &Workstation::projectModified, [this] { ++modifiedSignals; });
        QObject::connect(&workstation, &Workstation::accessChanged, [this] { ++accessSignals; });
        QObject::connect(&workstation, &Workstation::cablesChanged, [this] { ++cableSignals; });
    }

    void writeIni(const QByteArray& content)
    {
        ASSERT_TRUE(testing::writeFixture(dir.filePath(QStringLiteral("vesk.ini")), content));
    }

    QTemporaryDir dir;
    testing::WindowlessServices services;
    // Built after dir and services, whose path and services it takes. It is given the folder with
    // a trailing slash.
    Workstation workstation{dir.path() + QLatin1Char('/'), services.services()};
    int modifiedSignals = 0;
    int accessSignals = 0;
    int cableSignals = 0;
};

TEST_F(WorkstationTest, OnlyAChangeOfAnOpenProjectBeforeShutdownMarksIt)
{
    struct Case {
        const char* name;
        ProjectState before;
        bool shuttingDown;
        ProjectState after;
        int announced;
    };
    // Only Saved turns into Modified, and it announces once. A project already Modified stays
    // silent, no project stays none, and once shutdown has begun the change is ignored.
    const std::vector<Case> cases{
        {"no project", ProjectState::NoProject, false, ProjectState::NoProject, 0},
        {"saved", ProjectState::Saved, false, ProjectState::Modified, 1},
        {"already modified", ProjectState::Modified, false, ProjectState::Modified, 0},
        {"saved, shutting down", ProjectState::Saved, true, ProjectState::Saved, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets fresh services and a fresh session, so a state or signal from one case
        // cannot leak into the next.
        testing::WindowlessServices sessionServices;
        Workstation session(dir.path() + QLatin1Char('/'), sessionServices.services());
        testing::enterProjectState(session, c.before);
        int announced = 0;
        // Connected after enterProjectState, so only the markModified announcement is counted.
        QObject::connect(&session, &Workstation::projectModified, [&announced] { ++announced; });
        if (c.shuttingDown) session.beginShutdown();
        session.markModified();
        EXPECT_EQ(session.projectState(), c.after);
        EXPECT_EQ(announced, c.announced);
    }
}

TEST_F(WorkstationTest, EachProjectStepSetsTheProjectAndAnnouncesIt)
{
    using Step = std::function<void(Workstation&)>;
    const Step none = [](Workstation&) {};
    struct Case {
        const char* name;
        Step before;
        Step step;
        ProjectState state;
        QString fileName;
        int opened, closed, modified;
    };
    const QString noname = QStringLiteral("/opt/vesk/noname.prj");
    const QString saved = QStringLiteral("/projects/a.prj");
    // A new project starts Modified under the given name and announces both open and modify.
    // Setting a file gives Saved with only an open. Closing clears the name and announces only the
    // close.
    const std::vector<Case> cases{
        {"new", none, [&](Workstation& w) { w.setNewProject(noname); }, ProjectState::Modified, noname, 1, 0, 1},
        {"saved or read", none, [&](Workstation& w) { w.setProjectFile(saved); }, ProjectState::Saved, saved, 1, 0, 0},
        {"closed", [&](Workstation& w) { w.setNewProject(noname); }, [](Workstation& w) { w.setNoProject(); },
         ProjectState::NoProject, QString(), 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::WindowlessServices sessionServices;
        Workstation session(dir.path() + QLatin1Char('/'), sessionServices.services());
        // The before step runs ahead of the connections, so its own signals are not counted.
        c.before(session);
        int opened = 0, closed = 0, modified = 0;
        QObject::connect(&session, &Workstation::projectOpened, [&opened] { ++opened; });
        QObject::connect(&session, &Workstation::projectClosed, [&closed] { ++closed; });
        QObject::connect(&session, &Workstation::projectModified, [&modified] { ++modified; });
        c.step(session);
        EXPECT_EQ(session.projectState(), c.state);
        EXPECT_EQ(session.projectFileName(), c.fileName);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(modified, c.modified);
    }
}

TEST_F(WorkstationTest, TheOperatorsSettingsEditMarksTheProjectThroughTheSameRule)
{
    // With no project open, the settings edit leaves the state at NoProject and sends no signal,
    // which is why only one signal is expected below.
    workstation.settings().editResultsFile(QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(workstation.projectState(), ProjectState::NoProject);
    testing::enterProjectState(workstation, ProjectState::Saved);
    workstation.settings().editResultsFile(QStringLiteral("/tmp/b.txt"));
    EXPECT_EQ(workstation.projectState(), ProjectState::Modified);
    EXPECT_EQ(modifiedSignals, 1);
}

TEST_F(WorkstationTest, TheLockReadAtStartUpDecidesEveryWordAndAnnouncesIt)
{
    // Written after the workstation was made: start-up reads the lock, not the constructor.
    writeIni("[Access Lock]\r\nLevel1=" + AccessWordHash::makeWithRandomSalt(QStringLiteral("site")).toLatin1() +
             "\r\n");
    // With this argument, start-up sets level 2 and shows the ADC menu without sending an access
    // signal.
    workstation.startUp({QStringLiteral("vesk"), QStringLiteral("-qib")});
    EXPECT_EQ(workstation.accessLevel(), AccessLevel{2});
    EXPECT_TRUE(workstation.adcMenuVisible());
    EXPECT_EQ(accessSignals, 0);

    struct Step {
        const char* word;
        AccessLevel level;
        bool menuVisible;
    };
    // The steps run in order on one workstation, each starting from the state the previous one
    // left.
    const std::vector<Step> steps{
        {"wemb", 2, false},    // the hide word keeps the level
        {"tazelk", 2, false},  // a built-in word the site replaced
        {"site", 1, true},
        {"other", 1, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.word);
        workstation.enterAccessWord(QString::fromUtf8(step.word));
        EXPECT_EQ(workstation.accessLevel(), step.level);
        EXPECT_EQ(workstation.adcMenuVisible(), step.menuVisible);
    }
    // Every word announces, including those that leave the level unchanged.
    EXPECT_EQ(accessSignals, static_cast<int>(steps.size()));
}

TEST_F(WorkstationTest, TheCableListsFollowTheFileOnlyWhenReadAgain)
{
    writeIni("[Current Cable Values]\r\n07=0.5\r\n01=0.25\r\n");
    workstation.startUp({QStringLiteral("vesk")});
    // The keys 07 and 01 come out sorted, whatever their order in the file.
    EXPECT_EQ(workstation.lists().CableShortList, (QStringList{"каб. 01", "каб. 07"}));
    EXPECT_EQ(workstation.thermometers().count(), 1) << "the library is never left empty";

    // Adding a cable neither touches the lists nor signals. The lists change only when
    // reloadCables reads again.
    workstation.cables().adopt(workstation.lists().CableShortList);
    ASSERT_TRUE(workstation.cables().add(3));
    EXPECT_EQ(workstation.lists().CableShortList.size(), 2);
    EXPECT_EQ(cableSignals, 0);

    // Now cable 03 appears in its sorted place, with one cablesChanged signal.
    workstation.reloadCables();
    EXPECT_EQ(workstation.lists().CableShortList, (QStringList{"каб. 01", "каб. 03", "каб. 07"}));
    // The long list follows the same order, so its second entry is cable 03.
    EXPECT_EQ(workstation.lists().CableLongList.at(1), QStringLiteral("токовый кабель № 03"));
    EXPECT_EQ(cableSignals, 1);
}

}  // namespace
}  // namespace workstation
