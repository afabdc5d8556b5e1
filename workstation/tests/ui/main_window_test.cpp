/*
 * Tests the main window against the in-memory device functions of FakeVesk. Each test builds its
 * window through WindowHarness, drives it through menus, actions, buttons and dialogs, and answers
 * questions and file choices from the harness's scripted prompter and chooser. It then checks the
 * project state, the window caption, the status texts, the files written to the harness folder and
 * the handle and request records that FakeVesk keeps. Parameterised suites cover the startup
 * options read from vesk.ini and the command-line switches that set the access level.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

#include <stdexcept>
#include <thread>

#include "access_dialog.h"
#include "core/project/project_commands.h"
#include "core/runtime/gui_invoker.h"
#include "core/testing/project_state_steps.h"
#include "core/vocabulary/vocabulary.h"
#include "fake_vesk.h"
#include "main_actions.h"
#include "pages/channels_page.h"
#include "pages/large_values_window.h"
#include "pages/measurement_page.h"
#include "pages/point_group.h"
#include "pages/results_page.h"
#include "platform/text/cp1251.h"
#include "status_panes.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

using ui::MainWindow;

// Caption of a window holding the unsaved new project that startup or the New command creates in
// the harness folder.
QString noNameCaption()
{
    return kMainCaption + QStringLiteral(" - noname.prj");
}

// Separators map to empty strings, so an expected list shows where each separator sits with "".
QStringList texts(const QList<QAction*>& actions)
{
    QStringList result;
    for (const QAction* action : actions) {
        result << (action->isSeparator() ? QString() : action->text());
    }
    return result;
}

// Same as texts(), but collects tooltips, which is where the toolbar shows its shortcut hints.
QStringList tips(const QList<QAction*>& actions)
{
    QStringList result;
    for (const QAction* action : actions) {
        result << (action->isSeparator() ? QString() : action->toolTip());
    }
    return result;
}

// One entry per tab, in tab order, so a whole page layout compares in one expectation.
QList<bool> visibleTabs(const QTabWidget* tabs)
{
    QList<bool> result;
    for (int i = 0; i < tabs->count(); ++i) {
        result << tabs->isTabVisible(i);
    }
    return result;
}

// Six entries, one per page; the window builds MainWindow::PageCount pages, and the first test
// checks that there are six captions.
const QList<bool> kAllPages{true, true, true, true, true, true};
// Only the thermometer library page stays visible while no project is open.
const QList<bool> kFirstPageOnly{true, false, false, false, false, false};

class MainWindowTest : public ::testing::Test {
protected:
    // The body runs after h is constructed but before any test calls start(), so handle counts and
    // dialog records cover only this test.
    MainWindowTest() { FakeVesk::reset(); }

    // The default argument list has only the program name, which leaves access level 2 and a
    // hidden ADC menu.
    MainWindow& start(const QStringList& arguments = {QStringLiteral("vesk")}) { return h.start(arguments); }
    ui::MainActions& actions() { return h.window().actions(); }
    ProjectState projectState() { return h.workstation().projectState(); }
    // Smallest project file the tests open: one section with Windows line endings.
    void projectFile(const QString& name) { h.writeFile(name, "[Common]\r\nActivePage=0\r\n"); }

    // Every test shares this harness, which owns the window and the folder the files are written
    // to.
    WindowHarness h{FakeVesk::functions()};
};

TEST_F(MainWindowTest, BuildsItsPagesMenusAndToolbar)
{
    MainWindow& window = start();
    const QTabWidget* tabs = window.pages();
    ASSERT_EQ(tabs->count(), MainWindow::PageCount);
    QStringList captions;
    QStringList pageNames;
    for (int i = 0; i < tabs->count(); ++i) {
        captions << tabs->tabText(i);
        pageNames << tabs->widget(i)->objectName();
    }
    EXPECT_EQ(captions, (QStringList{"Обр. терм-ры", "Настройки", "Каналы", "Измерение", "Результаты", "График"}));
    EXPECT_EQ(pageNames, (QStringList{"thermometerLibraryPage", "settingsPage", "channelsPage", "measurementPage",
                                      "resultsPage", "chartPage"}));
    for (int i = 0; i < tabs->count(); ++i) {
        // Every tab has the same fixed width, whatever the length of its caption.
        EXPECT_EQ(tabs->tabBar()->tabRect(i).width(), 128) << captions[i].toStdString();
    }

    QList<QMenu*> menus;
    for (QAction* entry : window.menuBar()->actions()) {
        menus << entry->menu();
    }
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(texts(window.menuBar()->actions()), (QStringList{"Файл", "Калибровка", "Настройка АЦП", "Помощь"}));
    EXPECT_EQ(texts(menus[0]->actions()),
              (QStringList{"Новый проект", "Открыть проект", "Сохранить проект", "Сохранить проект как...",
                           "Закрыть проект", "", "Настройка", "", "Выход"}));
    EXPECT_EQ(texts(menus[1]->actions()), (QStringList{"Калибровка опорных сопротивлений",
                                                       "Калибровка опорных напряжений", "Калибровка токовых кабелей"}));
    EXPECT_EQ(texts(menus[2]->actions()),
              (QStringList{"ТП сопротивления 3xW", "ТП сопротивления 4xW", "Термоэлектрич. преобразователи",
                           "ТП с токовым выходом", "ТП напряжения", "Образц. термометр ТС", "Образц. термопара ТП",
                           "Образц. термометр с ток. выходом ИП"}));
    EXPECT_EQ(texts(menus[3]->actions()), (QStringList{"Помощь", "", "О Программе..."}));

    const auto* toolBar = window.findChild<QToolBar*>(QStringLiteral("tbMain"));
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(tips(toolBar->actions()),
              (QStringList{"Новый проект (Ctrl+N)", "Открыть проект (Ctrl+O)", "Сохранить проект (Ctrl+S)",
                           "Закрыть проект (Ctrl+С)", "", "Настройка", "Помощь (F10)", "", "Выход (Alt+X)"}));
    // The close shortcut is expected to be Ctrl+X even though the toolbar tooltip shows another
    // key.
    EXPECT_EQ(actions().closeProject->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_EQ(actions().exit->shortcut(), QKeySequence(QStringLiteral("Alt+X")));
    EXPECT_EQ(actions().help->shortcut(), QKeySequence(QStringLiteral("F10")));
    // The expected clock text has hours without a leading zero and two-digit minutes and seconds.
    EXPECT_EQ(h.window().status().clockText(), QStringLiteral("9:05:07"));
}

TEST_F(MainWindowTest, StartsWithoutIniFileWithANewProject)
{
    MainWindow& window = start();
    EXPECT_EQ(projectState(), ProjectState::Modified);
    // The new project already has its file name in the harness folder, even though nothing has
    // been saved yet.
    EXPECT_EQ(h.workstation().projectFileName(), h.path(QStringLiteral("noname.prj")));
    EXPECT_EQ(window.windowTitle(), noNameCaption());
    EXPECT_EQ(window.status().projectText(), QStringLiteral("Текущий проект изменен"));
    EXPECT_EQ(window.status().exchangeText(), QStringLiteral("Нет обмена"));
    EXPECT_EQ(window.status().messageText(), QStringLiteral("Создан новый проект - noname.prj"));
    EXPECT_EQ(visibleTabs(window.pages()), kAllPages);
    EXPECT_EQ(window.pages()->currentIndex(), MainWindow::ThermometersPageIndex);
    EXPECT_EQ(h.workstation().accessLevel(), 2);
    EXPECT_FALSE(actions().adcMenu()->menuAction()->isVisible());
    // The device, the presets, the calibration and channel configurations, and the one thermometer.
    EXPECT_EQ(FakeVesk::liveHandles(), 1 + kAdcPresetCount + kCalibrationAdcCount + kChannelCount + 1);
    EXPECT_TRUE(h.prompter.shown().isEmpty());
    // Every progress value that startup reports, in order, ending at 100.
    EXPECT_EQ(h.progress, (std::vector<int>{10, 20, 25, 30, 40, 45, 55, 65, 75, 80, 85, 90, 100}));
}

// One startup scenario: the vesk.ini bytes, plus the project state and file name expected once
// start() returns.
struct StartupCase {
    const char* name;
    QByteArray ini;
    ProjectState state;
    QString file;  // of the open project; empty without one
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const StartupCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartupOptionsTest : public MainWindowTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupOptionsTest, OpensOrCreatesTheProjectTheOptionsAskFor)
{
    projectFile(QStringLiteral("first.prj"));
    projectFile(QStringLiteral("second.prj"));
    QByteArray ini = GetParam().ini;
    // The ini holds Windows-1251 bytes, so the folder path is encoded the same way before it is
    // put in place of $DIR/.
    ini.replace("$DIR/", cp1251(h.folder()));
    h.writeFile(QStringLiteral("vesk.ini"), ini);

    MainWindow& window = start();
    EXPECT_EQ(projectState(), GetParam().state);
    // An empty expected file means no project is open, and the workstation then has no file name.
    EXPECT_EQ(h.workstation().projectFileName(), GetParam().file.isEmpty() ? QString() : h.path(GetParam().file));
    EXPECT_EQ(window.windowTitle(),
              GetParam().file.isEmpty() ? kMainCaption : kMainCaption + QStringLiteral(" - ") + GetParam().file);
    EXPECT_EQ(visibleTabs(window.pages()), GetParam().file.isEmpty() ? kFirstPageOnly : kAllPages);
    // The startup options never raise a question, even when the project to load is missing.
    EXPECT_TRUE(h.prompter.shown().isEmpty()) << h.prompter.texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Options, StartupOptionsTest,
    ::testing::Values(
        StartupCase{"NoAutoNew", "[Program]\r\nAutoNew=0\r\n", ProjectState::NoProject, {}},
        StartupCase{"AutoLoad", "[Program]\r\nAutoLoad=1\r\nPrjLoad=$DIR/first.prj\r\n", ProjectState::Saved,
                    "first.prj"},
        StartupCase{"AutoLoadLast", "[Program]\r\nAutoLoadLast=1\r\nPrjLast=$DIR/second.prj\r\n", ProjectState::Saved,
                    "second.prj"},
        StartupCase{
            "BothLoadTheLast",
            "[Program]\r\nAutoLoad=1\r\nAutoLoadLast=1\r\nPrjLoad=$DIR/first.prj\r\nPrjLast=$DIR/second.prj\r\n",
            ProjectState::Saved, "second.prj"},
        StartupCase{"MissingProjectGivesNew", "[Program]\r\nAutoLoad=1\r\nPrjLoad=$DIR/gone.prj\r\n",
                    ProjectState::Modified, "noname.prj"},
        StartupCase{"MissingProjectWithoutAutoNew",
                    "[Program]\r\nAutoNew=0\r\nAutoLoad=1\r\nPrjLoad=$DIR/gone.prj\r\n",
                    ProjectState::NoProject,
                    {}},
        StartupCase{"UnreadableValuesTakeDefaults", "[Program]\r\nAutoNew=yes\r\nAutoLoad=x\r\n",
                    ProjectState::Modified, "noname.prj"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MainWindowTest, StartupFeedsTheStoredAdcPacksToThePresets)
{
    // The entries are written with Thermoelement 2 first, to show that presets take the packs in
    // the order of the section rather than by the number in the key.
    h.writeFile(QStringLiteral("vesk.ini"),
                "[Thermoelements ADC Config]\r\nThermoelement 2=|2|\r\nThermoelement 1=|1|\r\n"
                "[Calibration ADC Config]\r\nCalibration 1=|c|\r\n");
    start();
    EXPECT_EQ(FakeVesk::packs().at(h.workstation().device()->preset(0).handle()), "|2|");
    EXPECT_EQ(FakeVesk::packs().at(h.workstation().device()->preset(1).handle()), "|1|");
    // Only two thermoelement entries exist, so the third preset gets no pack at all.
    EXPECT_EQ(FakeVesk::packs().count(h.workstation().device()->preset(2).handle()), 0u);
    // Calibration 1 goes to calibration configuration 0.
    EXPECT_EQ(FakeVesk::packs().at(h.workstation().device()->calibration(0).handle()), "|c|");
}

// Command line, then the access level and ADC menu visibility expected after startup.
struct SwitchCase {
    QStringList arguments;
    int level;
    bool menuVisible;
};

void PrintTo(const SwitchCase& c, std::ostream* out)
{
    *out << '"' << c.arguments.join(' ').toStdString() << '"';
}

class CommandLineSwitchTest : public MainWindowTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CommandLineSwitchTest, SetsTheLevelAndTheAdcMenu)
{
    start(GetParam().arguments);
    EXPECT_EQ(h.workstation().accessLevel(), GetParam().level);
    EXPECT_EQ(actions().adcMenu()->menuAction()->isVisible(), GetParam().menuVisible);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, CommandLineSwitchTest,
    ::testing::Values(SwitchCase{{"vesk", "-vorn"}, 0, true}, SwitchCase{{"vesk", "-tazelk"}, 1, true},
                      SwitchCase{{"vesk", "-qib"}, 2, true}, SwitchCase{{"vesk", "-drumnex4"}, 3, true},
                      SwitchCase{{"vesk"}, 2, false}, SwitchCase{{"vesk", "-TAZELK"}, 2, false},
                      SwitchCase{{"vesk", "- tazelk"}, 2, false}, SwitchCase{{"vesk", "-tazelk", "x"}, 2, false},
                      SwitchCase{{"vesk", "tazelk"}, 2, false}, SwitchCase{{"vesk", "-wemb"}, 2, false}));

// Expected enabled state of each command group for one project state, with or without an exchange
// running.
struct EnablingRow {
    ProjectState state;
    bool exchange;
    bool newOpen, save, saveAs, close, calibration, adc;
};

TEST_F(MainWindowTest, EnablesTheCommandsOfEachStateAndExchange)
{
    start();
    // During an exchange, New, Open, Close, calibration and ADC are all disabled. Save stays
    // enabled only for a modified project, and Save As only for a modified project.
    const EnablingRow rows[] = {
        {ProjectState::Modified, false, true, true, true, true, true, true},
        {ProjectState::Modified, true, false, true, true, false, false, false},
        {ProjectState::Saved, false, true, false, true, true, true, true},
        {ProjectState::Saved, true, false, false, false, false, false, false},
        {ProjectState::NoProject, false, true, false, false, false, false, true},
        {ProjectState::NoProject, true, false, false, false, false, false, false},
    };
    for (const EnablingRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "state " << int(row.state) << " exchange " << row.exchange);
        // Lives only for this iteration, so the worker that reads it by reference must be released
        // and waited for before the iteration ends.
        std::atomic<bool> release{false};
        std::shared_ptr<Worker> worker;
        if (row.exchange) {
            worker = h.workstation().workers().startExchange(QStringLiteral("exchange"), [&release](Worker&) {
                while (!release)
                    std::this_thread::yield();
            });
            ASSERT_NE(worker, nullptr);
        }
        // The state is entered after the exchange has started, and updateState() then recomputes
        // every command from both.
        enterProjectState(h.workstation(), row.state);
        h.window().commands().updateState();

        ui::MainActions& a = actions();
        EXPECT_EQ(a.newProject->isEnabled(), row.newOpen);
        EXPECT_EQ(a.openProject->isEnabled(), row.newOpen);
        EXPECT_EQ(a.saveProject->isEnabled(), row.save);
        EXPECT_EQ(a.saveProjectAs->isEnabled(), row.saveAs);
        EXPECT_EQ(a.closeProject->isEnabled(), row.close);
        for (QAction* item : a.calibration)
            EXPECT_EQ(item->isEnabled(), row.calibration);
        for (QAction* item : a.adc)
            EXPECT_EQ(item->isEnabled(), row.adc);
        EXPECT_EQ(h.window().status().exchangeText(), row.exchange ? "Идет обмен" : "Нет обмена");
        // Page visibility follows only the project state, not the exchange.
        EXPECT_EQ(visibleTabs(h.window().pages()), row.state == ProjectState::NoProject ? kFirstPageOnly : kAllPages);

        if (worker) {
            release = true;
            // waitFor returns once the worker has ended, so the commands and status below are the
            // ones restored afterwards.
            h.workstation().workers().waitFor(worker);
            // The end of an exchange gives the commands back.
            EXPECT_EQ(actions().closeProject->isEnabled(), row.state != ProjectState::NoProject);
            EXPECT_EQ(h.window().status().exchangeText(), QStringLiteral("Нет обмена"));
        }
    }
}

TEST_F(MainWindowTest, NewWithACancelledNameKeepsTheModifiedProject)
{
    start();
    // Yes to closing, then Yes to saving. The chooser has no name scripted, so the name dialog is
    // cancelled and the new project is not created.
    h.prompter.script({Button::Yes, Button::Yes});
    actions().newProject->trigger();
    EXPECT_EQ(h.prompter.texts(), (QStringList{project_texts::kCloseCurrent, project_texts::kSaveChanges}));
    EXPECT_EQ(projectState(), ProjectState::Modified);
    EXPECT_EQ(h.window().windowTitle(), noNameCaption());
    // Exactly one name request, the one that was cancelled.
    EXPECT_EQ(h.chooser.requests().size(), 1);
}

// A new project is modified from the start, and the workstation says so like for any other change.
TEST_F(MainWindowTest, NewFromTheFileMenuAnnouncesTheModifiedProject)
{
    MainWindow& window = start();
    // The window has to be shown for chooseFromMenu to work through the real menu.
    window.show();
    int announced = 0;
    QObject::connect(&h.workstation(), &Workstation::projectModified, [&announced] { ++announced; });
    // Yes to closing the current project, No to saving it.
    h.prompter.script({Button::Yes, Button::No});

    chooseFromMenu(window, *window.menuBar()->actions().at(0)->menu(), *actions().newProject);

    EXPECT_EQ(h.prompter.texts(), (QStringList{project_texts::kCloseCurrent, project_texts::kSaveChanges}));
    EXPECT_EQ(projectState(), ProjectState::Modified);
    EXPECT_EQ(window.windowTitle(), noNameCaption());
    // The new project raises projectModified once.
    EXPECT_EQ(announced, 1);
}

TEST_F(MainWindowTest, SaveCloseAndOpenRunThroughTheQuestions)
{
    start();
    const QString saved = h.path(QStringLiteral("saved.prj"));
    // The project has never been saved, so Save asks the chooser for a name.
    h.chooser.script({saved});
    actions().saveProject->trigger();
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(projectState(), ProjectState::Saved);
    EXPECT_EQ(h.window().windowTitle(), kMainCaption + QStringLiteral(" - saved.prj"));
    EXPECT_EQ(h.window().status().projectText(), QStringLiteral("Текущий проект сохранен"));

    const QString copy = h.path(QStringLiteral("copy.prj"));
    h.chooser.script({copy});
    actions().saveProjectAs->trigger();
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(h.window().windowTitle(), kMainCaption + QStringLiteral(" - copy.prj"));

    // Switching pages marks the project modified, so closing asks both questions; the No answer
    // throws that change away.
    h.window().pages()->setCurrentIndex(MainWindow::MeasurementPageIndex);
    h.prompter.script({Button::Yes, Button::No});
    actions().closeProject->trigger();
    EXPECT_EQ(projectState(), ProjectState::NoProject);
    EXPECT_EQ(h.window().windowTitle(), kMainCaption);
    EXPECT_EQ(h.window().status().projectText(), QStringLiteral("Нет открытого проекта"));
    // Closing returns to the thermometer library page, the only one still visible.
    EXPECT_EQ(h.window().pages()->currentIndex(), MainWindow::ThermometersPageIndex);
    EXPECT_EQ(visibleTabs(h.window().pages()), kFirstPageOnly);
    EXPECT_FALSE(actions().saveProjectAs->isEnabled());

    h.chooser.script({saved});
    // Opening while no project is open asks nothing more, so the texts stay those of the close.
    actions().openProject->trigger();
    EXPECT_EQ(projectState(), ProjectState::Saved);
    EXPECT_EQ(h.window().status().messageText(), QStringLiteral("Открыт проект - saved.prj"));
    EXPECT_EQ(h.prompter.texts(), (QStringList{project_texts::kCloseCurrent, project_texts::kSaveChanges}));
}

TEST_F(MainWindowTest, PointsSurviveSavingClosingAndOpeningAndEveryPointChangeMarksTheProject)
{
    start();
    ui::PointGroup& group = h.window().pointGroup();
    // Two clicks record two points; point 1 is then ticked and the KTPR protocol flag is set.
    group.recordButton()->click();
    group.recordButton()->click();
    h.window().pointCommands().setTicked(1, true);
    h.window().pointCommands().setProtocolKtpr(true);
    // The page that is current when saving is stored and restored on opening.
    h.window().pages()->setCurrentIndex(MainWindow::ResultsPageIndex);
    const QString saved = h.path(QStringLiteral("points.prj"));
    h.chooser.script({saved});
    actions().saveProject->trigger();
    ASSERT_EQ(projectState(), ProjectState::Saved);

    // A third point is recorded after saving and is then thrown away by the No answer below.
    group.recordButton()->click();
    EXPECT_EQ(projectState(), ProjectState::Modified) << "a point recorded after saving must not be lost";
    h.prompter.script({Button::Yes, Button::No});
    actions().closeProject->trigger();
    ASSERT_EQ(projectState(), ProjectState::NoProject);
    EXPECT_EQ(h.workstation().points().count(), 0);
    EXPECT_FALSE(h.window().resultsPage().resultsForm()->isVisibleTo(&h.window().resultsPage()));

    h.chooser.script({saved});
    actions().openProject->trigger();
    ASSERT_EQ(projectState(), ProjectState::Saved);
    ASSERT_EQ(h.workstation().points().count(), 2);
    EXPECT_FALSE(h.workstation().points().ticked(0));
    EXPECT_TRUE(h.workstation().points().ticked(1));
    EXPECT_TRUE(h.workstation().points().protocolKtpr);
    // The point group's list has one more row than there are points.
    EXPECT_EQ(group.list()->model()->rowCount(), 3);
    EXPECT_EQ(h.window().resultsPage().pointList()->model()->rowCount(), 2);
    EXPECT_TRUE(h.window().resultsPage().resultsForm()->isVisibleTo(&h.window().resultsPage()));
    EXPECT_EQ(h.window().pages()->currentIndex(), MainWindow::ResultsPageIndex);
}

TEST_F(MainWindowTest, AnOpenedProjectTicksTheMeasurementRowsOfItsChannelsAndShowsItsParameters)
{
    start();
    // Channels 1 and 2 carry the same sensor. Their measure states are 0 and 1, and TimeWait and
    // Average are the measurement parameters to show.
    h.writeFile(QStringLiteral("measuring.prj"),
                "[Channels]\r\nChan1=|1|T|1001|3|3|0|0|0|1|1|-1|-1|-50|450|250|0|2|00||\r\n"
                "Chan2=|1|T|1002|3|3|0|0|0|1|1|-1|-1|-50|450|250|0|2|00||\r\n"
                "[Measuring]\r\nTimeWait=4\r\nAverage=6\r\n"
                "[Measure Channels State]\r\nChannel 1=0\r\nChannel 2=1\r\n");
    h.prompter.script({Button::Yes, Button::No});
    h.chooser.script({h.path(QStringLiteral("measuring.prj"))});
    actions().openProject->trigger();
    ASSERT_EQ(projectState(), ProjectState::Saved);
    const MeasurementTable& table = h.window().measurementPage().table();
    EXPECT_TRUE(table.row(1).hasCheckBox);
    // Row numbers here follow the file's channel numbers, so row 1 takes Channel 1=0.
    EXPECT_FALSE(table.rowTicked(1)) << "the file's tick, not the one a new sensor row gets";
    EXPECT_TRUE(table.rowTicked(2));
    EXPECT_EQ(h.window().measurementInputs().parameters().waitMinutes, 4);
    // Average=6 ends up in this spin box.
    EXPECT_EQ(childNamed<QDoubleSpinBox>(h.window(), "seIzm3")->value(), 6);
}

class MeasuredChannelTest : public MainWindowTest {
protected:
    // Channel 2 as a thermocouple with a serial, shown on the measurement page.
    void setUpChannel()
    {
        // An ASSERT failure inside this helper leaves only the helper; the calling test goes on.
        start();
        ChannelTable& table = h.window().channelTable();
        // The table's row 2 is index 1 in the stored figures and in a point's channel list.
        table.choose(2, ColType, QStringLiteral("термопара"));
        ASSERT_TRUE(table.commitText(2, ColSerial, QStringLiteral("S-4711")));
        h.window().measurementPage().refreshChannels();
    }
    void writeToFile() { childNamed<QPushButton>(h.window(), "btnRezToFile")->click(); }
};

TEST_F(MeasuredChannelTest, ARecordedPointHoldsTheChannelsRowAndItsLastFigures)
{
    setUpChannel();
    // Stores figures for index 1, the channel set up as row 2. The reference temperature is stored
    // but not among the values checked below.
    h.window().measurementInputs().storeFigures(
        1, {.measured = true, .value = 1.25L, .temperature = 20.5L, .deviation = 0.125L, .refTemperature = 20.0L});
    h.window().pointGroup().recordButton()->click();
    ASSERT_EQ(h.workstation().points().count(), 1);
    const ChannelResult& recorded = h.workstation().points().at(0).channels.at(1);
    EXPECT_TRUE(recorded.on);
    EXPECT_EQ(recorded.sensorType, SensorThermocouple);
    EXPECT_EQ(recorded.serial, QStringLiteral("S-4711"));
    EXPECT_DOUBLE_EQ(recorded.value, 1.25);
    EXPECT_DOUBLE_EQ(recorded.temperature, 20.5);
    EXPECT_DOUBLE_EQ(recorded.deviation, 0.125);
    // Index 0 is row 1, which has no sensor chosen.
    EXPECT_FALSE(h.workstation().points().at(0).channels.at(0).on) << "a row without a sensor has no tick";
}

TEST_F(MeasuredChannelTest, ARunningMeasurementLocksTheChannelsUntilItStops)
{
    setUpChannel();
    QPushButton* clear = h.window().channelsPage().clearButton();
    // The link settings cannot be read, so the run stops by itself once its worker reaches that
    // read, and waitForAll below returns without a stop request.
    h.window().measurementInputs().readLink = []() -> LinkSettings { throw std::runtime_error("link"); };
    // The run is on from the click; its worker waits for its first synchronised call until the
    // events are served.
    childNamed<QPushButton>(h.window(), "btnIzmGo")->click();
    EXPECT_TRUE(h.window().measurementController().running());
    // While the run is on, the Clear button and the serial cell are locked.
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_FALSE(h.window().channelTable().canEdit(2, ColSerial));
    h.workstation().workers().waitForAll();
    EXPECT_FALSE(h.window().measurementController().running());
    EXPECT_TRUE(h.window().channelTable().canEdit(2, ColSerial));
}

TEST_F(MeasuredChannelTest, WriteToFileAppendsTheTickedRowsUnderTheSettingsName)
{
    setUpChannel();
    // The results are appended to the file named in the settings; this test checks that the
    // channel's serial appears there in Windows-1251.
    h.workstation().settings().editResultsFile(h.path(QStringLiteral("journal.txt")));
    writeToFile();
    EXPECT_TRUE(h.readFile(QStringLiteral("journal.txt")).contains(cp1251(QStringLiteral("S-4711"))));
}

TEST_F(MeasuredChannelTest, WriteToFileWithoutANameTakesTheChosenOneIntoTheSettings)
{
    setUpChannel();
    // An empty results file name makes the button ask the chooser. The chosen name is kept in the
    // settings and the file is written there.
    h.workstation().settings().editResultsFile({});
    const QString chosen = h.path(QStringLiteral("chosen.txt"));
    h.chooser.script({chosen});
    writeToFile();
    EXPECT_EQ(h.workstation().settings().resultsFile(), chosen);
    EXPECT_TRUE(h.readFile(QStringLiteral("chosen.txt")).contains(cp1251(QStringLiteral("S-4711"))));
}

TEST_F(MainWindowTest, OnlyTheOperatorsPageChangesMarkTheProject)
{
    projectFile(QStringLiteral("p.prj"));
    h.chooser.script({h.path(QStringLiteral("p.prj"))});
    // AutoNew=0 starts without a project, so the project is in the Saved state right after
    // opening.
    h.writeFile(QStringLiteral("vesk.ini"), "[Program]\r\nAutoNew=0\r\n");
    start();
    EXPECT_EQ(projectState(), ProjectState::NoProject);
    actions().openProject->trigger();
    ASSERT_EQ(projectState(), ProjectState::Saved);

    // Changing the visible page is enough to mark the opened project modified.
    h.window().pages()->setCurrentIndex(MainWindow::ChartPageIndex);
    EXPECT_EQ(projectState(), ProjectState::Modified);
    EXPECT_EQ(h.window().status().projectText(), QStringLiteral("Текущий проект изменен"));
}

TEST_F(MainWindowTest, TheAdcMenuOpensEachPresetWithItsCaptionAndTheAccessLevel)
{
    // This switch gives access level 3, which every dialog request must carry.
    start({QStringLiteral("vesk"), QStringLiteral("-drumnex4")});
    for (int i = 0; i < kAdcPresetCount; ++i) {
        // Triggers every preset entry once, so the requests come in preset order.
        actions().adc[i]->trigger();
    }
    const auto& requests = FakeVesk::dialogRequests();
    ASSERT_EQ(requests.size(), static_cast<size_t>(kAdcPresetCount));
    for (int i = 0; i < kAdcPresetCount; ++i) {
        EXPECT_EQ(requests[i].config, h.workstation().device()->preset(i).handle());
        // The caption reaches the library as Windows-1251 bytes, so it is compared after the same
        // conversion.
        EXPECT_EQ(requests[i].caption, platform::text::utf8ToCp1251(kAdcPresetCaptions[i].toStdString()));
        EXPECT_EQ(requests[i].accessLevel, 3);
    }
    // The last preset's caption, decoded back, gives the full text of the dialog title.
    EXPECT_EQ(QString::fromStdString(platform::text::cp1251ToUtf8(requests[7].caption)),
              QStringLiteral("Настройка АЦП образцового термометра с унифицированным токовым выходом ИП"));
}

TEST_F(MainWindowTest, HelpOpensTheContentsAndReportsAMissingPage)
{
    start();
    actions().help->trigger();
    // A successful help call shows the contents page and raises no message.
    EXPECT_EQ(h.help.shown, QStringList{QStringLiteral("contents")});
    EXPECT_TRUE(h.prompter.shown().isEmpty());

    // From now on the help call fails, and its message must reach the prompter as the one question
    // shown.
    h.help.result = OpResult::failure(QStringLiteral("Страница помощи не найдена"));
    actions().help->trigger();
    ASSERT_EQ(h.prompter.shown().size(), 1);
    EXPECT_EQ(h.prompter.shown()[0].text, QStringLiteral("Страница помощи не найдена"));
}

TEST_F(MainWindowTest, TheAccessLockMasksTheWordAndChangesOnlyOnAKnownWord)
{
    // Starts at level 2 with the ADC menu visible.
    start({QStringLiteral("vesk"), QStringLiteral("-qib")});
    ui::AccessDialog& dialog = h.window().accessDialog();
    EXPECT_EQ(dialog.passwordEdit()->echoMode(), QLineEdit::Password);

    struct Step {
        const char* word;
        int level;
        bool menuVisible;
    };
    // Only an exact known word changes the level. Words with other case or extra spaces keep the
    // level; "wemb" and an empty word keep it but hide the menu.
    const Step steps[] = {{"wemb", 2, false}, {"tazelk", 1, true}, {" tazelk", 1, true}, {"VORN", 1, true},
                          {"vorn ", 1, true}, {"wemb", 1, false},  {"", 1, false},       {"vorn", 0, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.word);
        // The answer is queued before the dialog opens, because showAccessDialog() does not return
        // until the dialog is answered.
        answerAccessDialog(dialog, QString::fromUtf8(step.word));
        h.window().showAccessDialog();
        EXPECT_EQ(h.workstation().accessLevel(), step.level);
        EXPECT_EQ(actions().adcMenu()->menuAction()->isVisible(), step.menuVisible);
        // The word is cleared after each use, so it is not there when the dialog next opens.
        EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());
    }
    EXPECT_TRUE(h.prompter.shown().isEmpty());
}

TEST_F(MainWindowTest, ClosingWritesTheIniFileAndFreesEveryHandle)
{
    start();
    // No to saving the new project, which is the only question closing asks here.
    h.prompter.script({Button::No});
    EXPECT_TRUE(h.window().close());
    EXPECT_EQ(h.prompter.texts(), QStringList{project_texts::kSaveChanges});
    EXPECT_EQ(FakeVesk::liveHandles(), 0);

    const QByteArray ini = h.readFile(QStringLiteral("vesk.ini"));
    // PrjLast keeps the project's path even though it was never saved.
    EXPECT_TRUE(ini.contains("PrjLast=" + cp1251(h.path(QStringLiteral("noname.prj"))))) << ini.toStdString();
    // Every preset and calibration entry is written; presets that were never changed get their
    // default pack.
    EXPECT_TRUE(ini.contains("[Thermoelements ADC Config]\r\nThermoelement 1=|default"));
    EXPECT_TRUE(ini.contains("Thermoelement 8="));
    EXPECT_TRUE(ini.contains("[Calibration ADC Config]\r\nCalibration 1="));
    EXPECT_TRUE(ini.contains("Calibration 3="));
}

TEST_F(MainWindowTest, ClosingTheProgramClosesAnOpenLargeDigitWindow)
{
    // The option is set before startup so the window reads it.
    h.writeFile(QStringLiteral("vesk.ini"), "[Program]\r\nComplFunc=1\r\n");
    MainWindow& window = start();
    window.channelTable().choose(2, ColType, QStringLiteral("термопара"));
    window.show();
    window.pages()->setCurrentIndex(MainWindow::MeasurementPageIndex);
    ui::MeasurementPage& page = window.measurementPage();
    // Index 1 is row 2, the thermocouple row whose value cell the context menu is opened on.
    window.measurementInputs().storeFigures(
        1, {.measured = true, .value = 1.5L, .deviation = kNoValue, .drift = kNoValue});
    page.showRow({.row = 2});
    auto* grid = childNamed<QTableView>(window, "asgIzm");
    emit grid->customContextMenuRequested(
        grid->visualRect(grid->model()->index(2, MeasurementTable::ValueColumn)).center());
    QMenu* popup = nullptr;
    // The popup is found as the page's only visible menu.
    for (QMenu* menu : page.findChildren<QMenu*>()) {
        if (menu->isVisible()) popup = menu;
    }
    ASSERT_NE(popup, nullptr);
    popup->actions().last()->trigger();  // "Вывести в отдельном окне"
    // Hides the popup, so that the only window left open by this point is the large-digit one.
    popup->hide();
    ASSERT_TRUE(page.largeWindow(2) != nullptr && page.largeWindow(2)->isVisible());

    h.prompter.script({Button::No});
    EXPECT_TRUE(window.close());
    QStringList open;
    // Any top-level widget still visible after close() would keep the application running.
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) open << widget->objectName();
    }
    EXPECT_TRUE(open.isEmpty()) << "the application would go on running for: " << open.join(", ").toStdString();
}

// The save at the closing question comes before an open cell edit ends, which would delete the
// points of a changed channel.
TEST_F(MainWindowTest, ClosingWithAnOpenChannelEditSavesTheProjectWithItsPoints)
{
    start();
    h.window().channelTable().choose(2, ColType, QStringLiteral("термопара"));
    h.window().pointGroup().recordButton()->click();
    QTableView* grid = h.window().channelsPage().grid();
    // Model row 1 is the thermocouple channel chosen just above, which holds the recorded point.
    const QModelIndex index = grid->model()->index(1, ColDesignation);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto* line = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    ASSERT_NE(line, nullptr);
    // The text is typed but not committed, so the edit is still open when close() runs.
    line->setText(QStringLiteral("ТХА-0292"));
    h.chooser.script({h.path(QStringLiteral("closed.prj"))});
    // Yes to saving; the chooser supplies the name because the project has never been saved.
    h.prompter.script({Button::Yes});
    ASSERT_TRUE(h.window().close());
    EXPECT_EQ(h.prompter.texts(), QStringList{project_texts::kSaveChanges});
    // The saved file must still hold the point recorded before the edit.
    EXPECT_TRUE(h.readFile(QStringLiteral("closed.prj")).contains("\r\nPoint1=")) << "the points are saved";
}

TEST_F(MainWindowTest, ClosingWithoutAProjectWritesAnEmptyLastProject)
{
    // Without a project no save question is asked, and the old PrjLast is replaced by an empty
    // one.
    h.writeFile(QStringLiteral("vesk.ini"), "[Program]\r\nAutoNew=0\r\nPrjLast=old.prj\r\n");
    start();
    EXPECT_TRUE(h.window().close());
    EXPECT_TRUE(h.readFile(QStringLiteral("vesk.ini")).contains("PrjLast=\r\n"));
    EXPECT_TRUE(h.prompter.shown().isEmpty());
}

TEST_F(MainWindowTest, CancelOrAFailedSaveKeepsTheWindowOpen)
{
    start();
    // Cancel on the save question keeps the window.
    h.prompter.script({Button::Cancel});
    EXPECT_FALSE(h.window().close());
    // The chooser has nothing scripted, so the save fails and the window stays open.
    h.prompter.script({Button::Yes});  // save, then the name dialog is cancelled
    EXPECT_FALSE(h.window().close());
    // The device, the presets, the calibration and channel configurations, and the one thermometer.
    EXPECT_EQ(FakeVesk::liveHandles(), 1 + kAdcPresetCount + kCalibrationAdcCount + kChannelCount + 1);
    EXPECT_EQ(projectState(), ProjectState::Modified);
    // A close that fails writes no ini, so the file read back is empty.
    EXPECT_TRUE(h.readFile(QStringLiteral("vesk.ini")).isEmpty());
}

// A worker that runs until asked to stop and ends with a synchronised call, as the measurement does.
std::shared_ptr<Worker> startPollingWorker(WorkerHost& host, bool exchange, QString& finalMessage)
{
    // Set before the worker starts, so any handle freed while its body runs is counted by
    // freedUnderWorker().
    FakeVesk::workerRunning = true;
    // finalMessage is held by reference, so the caller must keep it alive until the worker has
    // ended.
    const auto body = [&finalMessage](Worker& self) {
        while (!self.stopRequested())
            std::this_thread::yield();
        // Runs on the GUI thread, so whoever waits for this worker must keep serving events or the
        // worker never ends.
        GuiInvoker::call([&finalMessage] { finalMessage = QStringLiteral("stopped"); });
        FakeVesk::workerRunning = false;
    };
    // An exchange worker makes closing ask to stop the exchange; a plain worker is waited for
    // without a question.
    return exchange ? host.startExchange(QStringLiteral("measurement"), body)
                    : host.start(QStringLiteral("link"), body);
}

TEST_F(MainWindowTest, ClosingDuringAnExchangeAsksThenWaitsForTheWorker)
{
    start();
    QString finalMessage;
    auto worker = startPollingWorker(h.workstation().workers(), true, finalMessage);
    // Lets the window see that the exchange is running before close() is called.
    h.window().commands().updateState();

    // No to stopping the exchange: close() fails and the worker keeps running.
    h.prompter.script({Button::No});
    EXPECT_FALSE(h.window().close());
    EXPECT_TRUE(worker->running());

    // Yes to stopping the exchange, then No to saving; this second close() waits for the worker
    // and then frees the handles.
    h.prompter.script({Button::Yes, Button::No});
    EXPECT_TRUE(h.window().close());
    EXPECT_EQ(h.prompter.texts(),
              (QStringList{project_texts::kStopExchange, project_texts::kStopExchange, project_texts::kSaveChanges}));
    EXPECT_FALSE(worker->running());
    EXPECT_EQ(finalMessage, QStringLiteral("stopped"));
    EXPECT_EQ(h.window().status().messageText(), project_texts::kStoppingRun);
    // No handle was freed while the worker was still running.
    EXPECT_EQ(FakeVesk::freedUnderWorker(), 0);
    EXPECT_EQ(FakeVesk::liveHandles(), 0);
}

TEST_F(MainWindowTest, ClosingWaitsForAWorkerThatIsNotAnExchange)
{
    start();
    QString finalMessage;
    auto worker = startPollingWorker(h.workstation().workers(), false, finalMessage);
    h.prompter.script({Button::No});
    EXPECT_TRUE(h.window().close());
    // Only the save question is asked, yet the worker is still stopped and waited for before
    // handles are freed.
    EXPECT_EQ(h.prompter.texts(), QStringList{project_texts::kSaveChanges});
    EXPECT_FALSE(worker->running());
    EXPECT_EQ(FakeVesk::freedUnderWorker(), 0);
}

TEST_F(MainWindowTest, AFailedIniWriteAtClosingIsShown)
{
    start();
    // A folder named vesk.ini makes writing the ini fail.
    ASSERT_TRUE(QDir(h.folder()).mkdir(QStringLiteral("vesk.ini")));
    h.prompter.script({Button::No});
    EXPECT_TRUE(h.window().close());
    // The first message is the save question; the second reports the failed write.
    ASSERT_GE(h.prompter.shown().size(), 2);
    EXPECT_EQ(h.prompter.shown()[1].buttons.has(Button::Ok), true);
    EXPECT_FALSE(h.prompter.shown()[1].text.isEmpty());
    // The handles are freed even though the ini could not be written.
    EXPECT_EQ(FakeVesk::liveHandles(), 0);
}

}  // namespace
}  // namespace workstation::testing
