// The channel page and the thermometer page inside the main window, offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>

#include "core/points/point_commands.h"
#include "core/project/project_commands.h"
#include "core/text/cp1251_text.h"
#include "fake_vesk.h"
#include "main_actions.h"
#include "pages/channels_page.h"
#include "thermometers/thermometer_editor.h"
#include "thermometers/thermometer_library_page.h"
#include "thermometers/thermometer_rename_dialog.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

// Fixture for the channel and thermometer pages. Each test gets a freshly reset fake device and a
// started window harness. The accessors reach through the harness's main window, so a test names a
// page by its role and not by its widget path.
class ChannelPagesTest : public ::testing::Test {
protected:
    // The fake is reset before the harness starts, so start() and everything the fake records
    // afterwards belong to this test alone.
    ChannelPagesTest()
    {
        FakeVesk::reset();
        h.start();  // no vesk.ini: one thermometer and a new project
    }

    ui::ChannelsPage& channels() { return h.window().channelsPage(); }
    ui::ThermometerLibraryPage& thermometers() { return h.window().thermometerPage(); }
    // Dereferences the page's editor pointer, so it assumes the page has built its editor before
    // any test runs.
    ui::ThermometerEditor& editor() { return *thermometers().editor(); }
    QListWidget& list() { return *thermometers().list(); }

    // Opens the cell's editor as a click does; the editor, or nothing when the cell refuses it.
    QWidget* openEditor(int row, int column)
    {
        QTableView* grid = channels().grid();
        // Rows here count 1..16 as on the channel page, so row 1 is model row 0; gridText, by
        // contrast, takes the model row directly.
        const QModelIndex index = grid->model()->index(row - 1, column);
        // The cell is made current before edit(), as a click would do, so the page sees the same
        // current cell it would get from the mouse.
        grid->setCurrentIndex(index);
        grid->edit(index);
        // indexWidget gives back the editor that edit() opened, or nullptr when the cell refused
        // to open one, for example during a run.
        return grid->indexWidget(index);
    }

    // What the channel grid shows at a row (0..15) and column.
    QString gridText(int row, int column) { return channels().grid()->model()->index(row, column).data().toString(); }

    // Sends only the key press, without a release. sendEvent delivers it synchronously to this
    // widget, whichever widget has focus.
    void pressKey(QWidget* widget, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }

    // Row is the 0-based row of the polynomial grid, and column 1 holds the coefficient value.
    void editCoefficient(int row, const QString& text)
    {
        QTableView* grid = editor().grid(ui::ThermometerEditor::PolynomialPage);
        const QModelIndex index = grid->model()->index(row, 1);
        grid->setCurrentIndex(index);
        grid->edit(index);
        // A failing ASSERT inside a void helper returns from the helper only; the calling test
        // goes on to its own checks.
        auto* line = qobject_cast<QLineEdit*>(grid->indexWidget(index));
        ASSERT_NE(line, nullptr);
        line->setText(text);
        // The delegate's setModelData is called directly, so its parsing and refusal run as they
        // would on a real commit. The callers then read what the model kept.
        grid->itemDelegate()->setModelData(line, grid->model(), index);
        // Closes the editor without a second commit, so the model holds only what setModelData
        // wrote.
        grid->closePersistentEditor(index);
    }

    // The channel page on the screen, as the operator works on it.
    void showChannelPage()
    {
        // The window is shown before the page is switched, so the grid has real geometry for
        // visualRect and the mouse clicks that follow.
        h.window().show();
        h.window().showPage(ui::MainWindow::ChannelsPageIndex);
    }

    // A click of the left mouse button into a cell of channel row 1..16.
    void clickCell(int row, int column)
    {
        QTableView* grid = channels().grid();
        // QTest sends a press and a release to the viewport at the centre of the cell's rectangle,
        // so the view handles the click exactly as it would handle one from the operator.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row - 1, column)).center());
    }

    // The editor of the current cell, or nullptr when no editor is open; it is read after clicks
    // to see whether one opened or closed.
    QWidget* openEditorWidget() { return channels().grid()->indexWidget(channels().grid()->currentIndex()); }

    // "Записать", then the project saved: a change of the set-up shows in both.
    void recordPointAndSave()
    {
        // The asserts fix a baseline of exactly one point and a Saved project. A later change of
        // the set-up then shows as the count dropping to 0 or the state turning Modified.
        childNamed<QPushButton>(h.window(), "btnIzmWrite")->click();
        ASSERT_EQ(h.workstation().points().count(), 1);
        ASSERT_EQ(h.window().commands().saveProject(h.path(QStringLiteral("p.prj"))), SaveOutcome::Saved);
        ASSERT_EQ(h.workstation().projectState(), ProjectState::Saved);
    }

    // A run's figures on a channel row 1..16, as the run stores and shows them.
    void measure(int row, long double value)
    {
        // storeFigures takes a 0-based row. Only the value varies between calls; the temperature,
        // deviation and reference figures are fixed, and both flags are set.
        h.window().measurementInputs().storeFigures(row - 1, {.measured = true,
                                                              .value = value,
                                                              .temperature = 20.01L,
                                                              .deviation = 0.03L,
                                                              .refTemperature = 19.98L,
                                                              .ready = true});
    }

    // Members are initialised in declaration order, so guiApp() runs before the harness builds any
    // widget.
    QApplication& app = guiApp();
    // The harness is built on the fake's function table, so all device calls go to the fake.
    WindowHarness h{FakeVesk::functions()};
};

// One parameter set: name becomes the test's suffix through the generator at the instantiation,
// setUp prepares channel row 5, and column is the cell then clicked.
struct ClickCase {
    const char* name;
    std::function<void(ChannelTable&)> setUp;  // on row 5
    int column;
};

// Gives the parameterised cases the full fixture, with its fresh fake and started harness.
class ClickIntoACell : public ChannelPagesTest, public ::testing::WithParamInterface<ClickCase> {};

// Every click into a cell opens its editor and leaving the cell commits what the editor holds;
// the entry or text the cell already showed is no change of the set-up.
TEST_P(ClickIntoACell, AndOutAgainChangesNothing)
{
    ChannelTable& table = h.window().channelTable();
    GetParam().setUp(table);
    // The snapshot is taken after setUp, so it already holds the case's set-up. Index 4 is channel
    // row 5.
    const QString before = h.workstation().channels()[4].toString();
    // A measured value and a recorded, saved point act as witnesses: any change of the set-up
    // would delete the point and mark the project Modified.
    measure(5, 107.80633L);
    recordPointAndSave();
    showChannelPage();

    // The click must open an editor, otherwise the commit on leaving the cell would not be
    // exercised.
    clickCell(5, GetParam().column);
    ASSERT_NE(openEditorWidget(), nullptr);
    // Clicking the number column of row 9 moves the current cell away; that column opens no
    // editor, so the open one closes and commits.
    clickCell(9, ColNumber);
    ASSERT_EQ(openEditorWidget(), nullptr);

    EXPECT_EQ(h.workstation().channels()[4].toString(), before);
    // cellText takes the same 1-based row that measure() was given, so the value stored for row 5
    // must still show unchanged.
    EXPECT_EQ(h.workstation().measurementTable().cellText(5, MeasurementTable::ValueColumn),
              QStringLiteral("107.80633"));
    EXPECT_EQ(h.workstation().points().count(), 1);
    EXPECT_EQ(h.workstation().projectState(), ProjectState::Saved);
}

// Three cases, each naming a cell whose editor opens on a value the cell already shows and must
// commit it as no change.
INSTANTIATE_TEST_SUITE_P(Cases, ClickIntoACell,
                         ::testing::Values(ClickCase{"characteristic_keeps_the_resistor",
                                                     [](ChannelTable& table) {
                                                         // The type is chosen first, then the resistor;
                                                         // clicking the characteristic cell afterwards must
                                                         // leave the resistor as chosen.
                                                         table.choose(5, ColType, QStringLiteral("сопрот.3xW"));
                                                         table.choose(5, ColResistor, QStringLiteral("1000 Ом"));
                                                     },
                                                     ColCharacteristic},
                                           ClickCase{"type_keeps_an_empty_designation",
                                                     [](ChannelTable& table) {
                                                         table.choose(5, ColType, QStringLiteral("термопара"));
                                                         // An empty designation is committed explicitly, so
                                                         // the type editor reopens over a row whose
                                                         // designation is empty.
                                                         table.commitText(5, ColDesignation, QString());
                                                     },
                                                     ColType},
                                           ClickCase{"typed_serial",
                                                     [](ChannelTable& table) {
                                                         // With a current type the serial cell is a typed
                                                         // text cell; the case checks that a text editor
                                                         // closed unchanged commits nothing.
                                                         table.choose(5, ColType, QStringLiteral("ток"));
                                                     },
                                                     ColSerial}),
                         [](const auto& param) { return std::string(param.param.name); });

// A thermocouple taken into a row, and let go again, leaves the channel string as it was but for
// the host's name: still the operator's change, which deletes the points and marks the project.
TEST_F(ChannelPagesTest, ChoosingAThermometerForARowAndLettingItGoAreChanges)
{
    // The library's only thermometer is made a thermocouple before it is ticked, so it is offered
    // on the row as a thermocouple.
    h.workstation().thermometers().at(0).kind = KindThermocouple;
    // Ticking puts the thermometer into the channel type list, which makes it selectable in the
    // row's type combo.
    list().item(0)->setCheckState(Qt::Checked);
    showChannelPage();
    // End moves the combo to its last entry and Home back to its first; the two passes take the
    // thermometer into row 3 and let it go again.
    for (const int key : {Qt::Key_End, Qt::Key_Home}) {
        // Each pass starts again from one recorded point and a saved project, so each key's effect
        // is checked on its own.
        recordPointAndSave();
        // Clicking away first closes whatever editor the previous pass left open.
        clickCell(9, ColNumber);
        clickCell(3, ColType);
        auto* combo = qobject_cast<QComboBox*>(openEditorWidget());
        ASSERT_NE(combo, nullptr);
        // The key alone changes the entry; the checks that follow expect the change to be applied
        // without leaving the cell.
        QTest::keyClick(combo, static_cast<Qt::Key>(key));
        EXPECT_EQ(h.workstation().points().count(), 0) << key;
        EXPECT_EQ(h.workstation().projectState(), ProjectState::Modified) << key;
    }
    // Index 2 is channel row 3: once the thermometer is let go, the row names no host.
    EXPECT_EQ(h.workstation().channels()[2].hostName, QString());
}

// A thermocouple pasted over a measured resistance row: what the screen no longer shows is not recorded.
TEST_F(ChannelPagesTest, APointRecordedAfterAPasteHoldsNoFiguresOfTheOldSetUp)
{
    ChannelTable& table = h.window().channelTable();
    // Row 1 is the thermocouple set-up that the menus carry over.
    table.choose(1, ColType, QStringLiteral("термопара"));
    table.choose(2, ColType, QStringLiteral("сопрот.3xW"));
    table.choose(2, ColCharacteristic, QStringLiteral("Pt100"));
    // Row 2 gets measured figures while it is still a resistance channel.
    measure(2, 107.80633L);
    channels().openChannelMenu(1, QPoint(10, 10));
    // Action 0 of row 1's menu and action 1 of row 2's menu bring row 1's set-up over row 2; the
    // characteristic check confirms the paste landed.
    channels().channelMenu()->actions()[0]->trigger();
    channels().openChannelMenu(2, QPoint(10, 10));
    channels().channelMenu()->actions()[1]->trigger();
    ASSERT_EQ(table.cell(2, ColCharacteristic), QStringLiteral("ХА(K)"));

    childNamed<QPushButton>(h.window(), "btnIzmWrite")->click();
    ASSERT_EQ(h.workstation().points().count(), 1);
    // Index 1 of a point's channels is row 2.
    const ChannelResult& recorded = h.workstation().points().at(0).channels[1];
    EXPECT_EQ(recorded.sensorType, SensorThermocouple);
    // The three figures are compared as one list so that a failure shows them all; each must be
    // kNoValue and not the old resistance reading.
    EXPECT_EQ(QList<double>({recorded.value, recorded.temperature, recorded.deviation}),
              QList<double>({kNoValue, kNoValue, kNoValue}));
    EXPECT_EQ(h.workstation().measurementTable().cellText(2, MeasurementTable::ValueColumn), QString());
}

struct KeptCableCase {
    const char* name;
    QByteArray cableValues;  // the section "Current Cable Values" of vesk.ini
};

// Not derived from the channel fixture: each case writes vesk.ini before starting the harness
// itself, since the file must exist when the harness starts.
class AStoredCable : public ::testing::TestWithParam<KeptCableCase> {
protected:
    QApplication& app = guiApp();
    WindowHarness h{FakeVesk::functions()};
};

// A project written where cable 03 was known, opened where it is not: the channel keeps the cable
// through a point (which reads the row) and a save.
TEST_P(AStoredCable, TheListDoesNotOfferIsWrittenBackAsItWas)
{
    // The exact line, CRLF included, that the save must write back byte for byte.
    const QByteArray line = "Chan7=|5|Demo 7|007|1|14|0|1|0|0|0|1|0|0|100|0|-1|-1|03||\r\n";
    // The cable section is written before start() because it is read when the harness starts.
    h.writeFile(QStringLiteral("vesk.ini"), "[Current Cable Values]\r\n" + GetParam().cableValues);
    h.writeFile(QStringLiteral("p.prj"), "[Channels]\r\n" + line);
    FakeVesk::reset();
    h.start();
    // Two prompts are scripted before the open command runs.
    h.prompter.script({Button::Yes, Button::No});  // the new project closed without saving
    h.chooser.script({h.path(QStringLiteral("p.prj"))});
    h.window().commands().commandOpen();
    // Index 6 is channel 7; the assert confirms the project line was taken in before the cable is
    // checked.
    ASSERT_EQ(h.workstation().channels()[6].sensorType, SensorCurrent);
    // The table shows no cable for the row because no list entry matches the stored one.
    EXPECT_EQ(h.window().channelTable().cell(7, ColCable), QString());

    // Recording a point reads every row, which is exactly where an unoffered cable could be lost.
    childNamed<QPushButton>(h.window(), "btnIzmWrite")->click();
    ASSERT_EQ(h.window().commands().saveProject(h.path(QStringLiteral("p.prj"))), SaveOutcome::Saved);
    // On failure the whole saved file is printed, so the differing line can be seen.
    EXPECT_TRUE(h.readFile(QStringLiteral("p.prj")).contains(line))
        << h.readFile(QStringLiteral("p.prj")).toStdString();
}

// One case has an empty cable section, the other a section listing a different cable; in both, the
// stored cable is one the list does not offer.
INSTANTIATE_TEST_SUITE_P(Cases, AStoredCable,
                         ::testing::Values(KeptCableCase{"no_cable_list", ""},
                                           KeptCableCase{"another_cable_listed", "01=0.50000\r\n"}),
                         [](const auto& param) { return std::string(param.param.name); });

// A project naming a thermometer the library does not have (deleted or renamed since): channel 3
// names nothing else, channel 4 names it beside its own thermocouple. The measurement page ticks
// and offers the rows as the channel page shows them, and a save writes the name no more.
TEST_F(ChannelPagesTest, AThermometerTheLibraryDoesNotHaveIsHostedNowhere)
{
    // Project files are written in cp1251, as the program reads them, so the non-ASCII names must
    // be encoded first.
    h.writeFile(QStringLiteral("p.prj"),
                cp1251(QStringLiteral("[Channels]\r\n"
                                      "Chan3=|0|||-1|0|0|0|0|-1|-1|-1|-1||||1|3|00|Удалённый|\r\n"
                                      "Chan4=|3|ТП|44|0|0|0|0|0|0|-1|0|-1|0|500|0|-1|-1|00|Удалённый|\r\n"
                                      "[Measure Channels State]\r\nChannel 3=1\r\nChannel 4=1\r\n")));
    h.prompter.script({Button::Yes, Button::No});  // the new project closed without saving
    h.chooser.script({h.path(QStringLiteral("p.prj"))});
    h.window().commands().commandOpen();
    // Confirms the open succeeded before any of the rows are judged.
    ASSERT_EQ(h.workstation().projectFileName(), h.path(QStringLiteral("p.prj")));

    // gridText takes model rows, so row 2 is channel 3 and row 3 is channel 4.
    EXPECT_EQ(gridText(2, ColType), QStringLiteral("-"));
    EXPECT_EQ(gridText(3, ColType), QStringLiteral("термопара"));
    auto* references = childNamed<QComboBox>(h.window(), "cbIzm1");
    QStringList offered;
    for (int i = 0; i < references->count(); ++i)
        offered.append(references->itemText(i));
    // The reference combo offers one entry only; neither channel is offered under the missing
    // thermometer's name.
    EXPECT_EQ(offered, QStringList{QStringLiteral("Реперная темп-ра")});
    auto* measured = childNamed<QTableView>(h.window(), "asgIzm");
    // Reads any role of the measurement grid, so the tick state can be tested for presence and not
    // only for value.
    const auto shown = [measured](int row, int column, int role = Qt::DisplayRole) {
        return measured->model()->index(row, column).data(role);
    };
    // In this model the row number matches the channel number, as channel 4's serial 44 in row 4
    // shows.
    EXPECT_FALSE(shown(3, MeasurementTable::TickColumn, Qt::CheckStateRole).isValid()) << "no sensor, no tick";
    EXPECT_EQ(shown(3, MeasurementTable::SerialColumn).toString(), QString());
    EXPECT_EQ(shown(4, MeasurementTable::TickColumn, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(shown(4, MeasurementTable::SerialColumn).toString(), QStringLiteral("44"));
    EXPECT_EQ(shown(4, MeasurementTable::NshColumn).toString(), QStringLiteral("ХА(K)"));

    // The action is taken before the menu opens; opening the menu for a row updates this same
    // action, and its text check guards the index.
    QAction* clear = channels().channelMenu()->actions().at(3);
    ASSERT_EQ(clear->text(), QStringLiteral("Очистить канал"));
    channels().openChannelMenu(3, QPoint(10, 10));
    EXPECT_FALSE(clear->isEnabled()) << "nothing left to clear";
    // The menu is closed between rows, so the next open starts from a closed menu.
    channels().channelMenu()->close();
    channels().openChannelMenu(4, QPoint(10, 10));
    EXPECT_TRUE(clear->isEnabled());
    channels().channelMenu()->close();

    ASSERT_EQ(h.window().commands().saveProject(h.path(QStringLiteral("p.prj"))), SaveOutcome::Saved);
    // The name is searched for in cp1251 bytes, matching how the file was written.
    EXPECT_FALSE(h.readFile(QStringLiteral("p.prj")).contains(cp1251(QStringLiteral("Удалённый"))));
}

TEST_F(ChannelPagesTest, NoEditorAndNoPopupDuringARun)
{
    // The run is on from the click until its exchange has ended; its link read ends it.
    h.window().measurementInputs().readLink = []() -> LinkSettings { throw std::runtime_error("link"); };
    // The click starts the run. The link read that throws stops its exchange, but only once the
    // workers have run.
    childNamed<QPushButton>(h.window(), "btnIzmGo")->click();
    // The run is already on directly after the click, before its exchange has ended.
    ASSERT_TRUE(h.window().measurementController().running());
    EXPECT_EQ(openEditor(1, ColType), nullptr);
    channels().openChannelMenu(1, QPoint(10, 10));
    EXPECT_FALSE(channels().channelMenu()->isVisible());
    thermometers().openPopup(QPoint(5, 5));
    EXPECT_FALSE(thermometers().popup()->isVisible());
    // Waiting for the workers lets the failed link read end the run; after that, cells open their
    // editors again.
    h.workstation().workers().waitForAll();
    EXPECT_NE(openEditor(1, ColType), nullptr);
}

TEST_F(ChannelPagesTest, SavingTakesTheTextOfTheOpenEditor)
{
    h.window().channelTable().choose(2, ColType, QStringLiteral("термопара"));
    // The editor is left open with text that no commit has stored yet.
    auto* line = qobject_cast<QLineEdit*>(openEditor(2, ColDesignation));
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("ТХА-0292"));
    // The chooser answers the Save As dialog with this path.
    h.chooser.script({h.path(QStringLiteral("p.prj"))});
    h.window().actions().saveProjectAs->trigger();
    // The saved file must already hold the typed designation in cp1251, so saving took the text
    // from the open editor.
    EXPECT_TRUE(h.readFile(QStringLiteral("p.prj")).contains(cp1251(QStringLiteral("|3|ТХА-0292|"))));
    // gridText's row 1 is channel 2; the grid shows the committed text as well.
    EXPECT_EQ(gridText(1, ColDesignation), QStringLiteral("ТХА-0292"));
}

// A press that takes no focus from the cell (the status bar, a toolbar button, a menu) ends the
// edit before whatever command it starts.
TEST_F(ChannelPagesTest, APressOutsideTheOpenCellEndsItsEdit)
{
    h.window().channelTable().choose(2, ColType, QStringLiteral("термопара"));
    auto* line = qobject_cast<QLineEdit*>(openEditor(2, ColDesignation));
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("ТХА-0292"));
    // The global position is mapped from the editor, so the press lands inside it.
    QMouseEvent inside(QEvent::MouseButtonPress, QPointF(2, 2), line->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line, &inside);
    EXPECT_EQ(h.workstation().channels()[1].designation, QStringLiteral("Demo 2"))
        << "a press inside the editor edits on";

    // Local and global positions are both (2, 2) in whatever widget receives the event.
    QMouseEvent outside(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
    {
        // Such as the message that refuses a text while the edit ends.
        QDialog modal(&h.window());
        modal.setModal(true);
        modal.show();
        QApplication::sendEvent(&modal, &outside);
        EXPECT_EQ(h.workstation().channels()[1].designation, QStringLiteral("Demo 2"))
            << "no command under a modal dialog";
    }
    // A press on the status bar takes no focus from the cell, yet it must end the edit and store
    // the text.
    QApplication::sendEvent(h.window().statusBar(), &outside);
    EXPECT_EQ(h.workstation().channels()[1].designation, QStringLiteral("ТХА-0292"));
    // Once the edit has ended, no editor is left on the current cell.
    EXPECT_EQ(channels().grid()->indexWidget(channels().grid()->currentIndex()), nullptr);
}

TEST_F(ChannelPagesTest, ARefusedTextIsExplainedAndTheCellKeepsItsText)
{
    h.window().channelTable().choose(3, ColType, QStringLiteral("ток"));
    // The Tmin cell of channel 3 takes a text editor once the type is set.
    auto* line = qobject_cast<QLineEdit*>(openEditor(3, ColTmin));
    ASSERT_NE(line, nullptr);
    // Text that is not a number, which the Tmin cell must refuse.
    line->setText(QStringLiteral("минус"));
    // Commits the open editor as a command would; the refusal shows one message through the
    // prompter.
    h.window().commitEdits(false);
    ASSERT_EQ(h.prompter.shown().size(), 1);
    // gridText's row 2 is channel 3; the cell still shows its earlier 0.
    EXPECT_EQ(gridText(2, ColTmin), QStringLiteral("0"));
}

TEST_F(ChannelPagesTest, AProjectKeepsTheChannelsAndTheTicks)
{
    // The thermometer is ticked first, because only ticked thermometers appear in the channel type
    // list.
    list().item(0)->setCheckState(Qt::Checked);
    h.window().channelTable().choose(2, ColType, QStringLiteral("Термометр 1"));
    h.chooser.script({h.path(QStringLiteral("t.prj"))});
    h.window().actions().saveProjectAs->trigger();
    // The close command asks once, and the scripted Yes lets it close the project.
    h.prompter.script({Button::Yes});
    h.window().commands().commandClose();
    // Closing clears both the ticks and the channel rows, so the reopen below must restore them
    // from the file.
    EXPECT_EQ(list().item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(h.window().channelTable().cell(2, ColType), QStringLiteral("-"));

    h.chooser.script({h.path(QStringLiteral("t.prj"))});
    h.window().commands().commandOpen();
    EXPECT_EQ(list().item(0)->checkState(), Qt::Checked);
    // The row is chosen by the thermometer's name, but after the reopen the cell shows the name
    // together with its description.
    EXPECT_EQ(h.window().channelTable().cell(2, ColType),
              QStringLiteral("Термометр 1 (образцовый термометр - сопротивление ТС)"));
    EXPECT_EQ(gridText(1, ColType), h.window().channelTable().cell(2, ColType));
}

TEST_F(ChannelPagesTest, TheClearButtonAsksFirst)
{
    h.window().channelTable().choose(4, ColType, QStringLiteral("ток"));
    // The first prompt is refused and the second accepted, so the two clicks show both outcomes.
    h.prompter.script({Button::No, Button::Yes});
    channels().clearButton()->click();
    EXPECT_EQ(gridText(3, ColType), QStringLiteral("ток"));
    channels().clearButton()->click();
    EXPECT_EQ(gridText(3, ColType), QStringLiteral("-"));
    EXPECT_EQ(h.prompter.texts().first(), QStringLiteral("Очистить таблицу настройки каналов?"));
    // The question defaults to No, so an accidental confirm does not clear the table.
    EXPECT_EQ(h.prompter.shown().first().defaultButton, Button::No);
}

TEST_F(ChannelPagesTest, ThePopupAndKeysAddAndDeleteThermometers)
{
    ASSERT_EQ(list().count(), 1);
    // Insert adds a thermometer named with the next number and selects it; the editor follows the
    // selection.
    pressKey(&list(), Qt::Key_Insert);
    ASSERT_EQ(list().count(), 2);
    EXPECT_EQ(list().item(1)->text(), QStringLiteral("Термометр 2"));
    EXPECT_EQ(list().currentRow(), 1);
    EXPECT_EQ(thermometers().editorPosition(), 1);
    // The popup's first action adds a thermometer just as Insert does.
    thermometers().popup()->actions()[0]->trigger();
    EXPECT_EQ(list().item(2)->text(), QStringLiteral("Термометр 3"));
    // Delete removes one thermometer; the library and the list keep the same count afterwards.
    pressKey(&list(), Qt::Key_Delete);
    ASSERT_EQ(list().count(), 2);
    EXPECT_EQ(list().currentRow(), 1);
    EXPECT_EQ(h.workstation().thermometers().count(), 2);
}

TEST_F(ChannelPagesTest, TicksAreRefusedWithoutAProject)
{
    // The close prompts are answered so that no project stays open.
    h.prompter.script({Button::Yes, Button::No});
    h.window().commands().commandClose();
    ASSERT_EQ(h.workstation().projectState(), ProjectState::NoProject);
    list().item(0)->setCheckState(Qt::Checked);
    // Without a project the tick is undone at once.
    EXPECT_EQ(list().item(0)->checkState(), Qt::Unchecked);
    // The channel type list holds only the sensor types, so the refused tick added no thermometer
    // to it.
    EXPECT_EQ(h.workstation().lists().ChanTypeList.size(), kSensorTypeNames.size());
}

// Ticking an entry that is not the selected one changes neither the selection nor the editor's
// thermometer; the edits in the editor stay with the thermometer they belong to.
TEST_F(ChannelPagesTest, ATickElsewhereLeavesTheEditorWithItsThermometer)
{
    pressKey(&list(), Qt::Key_Insert);
    ASSERT_EQ(h.workstation().thermometers().at(1).name, QStringLiteral("Термометр 2"));
    // Selecting row 0 must leave thermometer 1's name untouched, which the repeated check
    // confirms.
    list().setCurrentRow(0);
    ASSERT_EQ(h.workstation().thermometers().at(1).name, QStringLiteral("Термометр 2"));
    // The grade field writes into the selected thermometer, which is index 0.
    editor().findChild<QLineEdit*>(QStringLiteral("ed02"))->setText(QStringLiteral("1-й разряд"));
    list().item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(list().currentRow(), 0);
    EXPECT_TRUE(h.workstation().lists().ChanTypeList.contains(QStringLiteral("Термометр 2")));
    // The library is saved before the grades are read, so the checks see what was stored.
    ASSERT_TRUE(thermometers().saveThermometers());
    EXPECT_EQ(h.workstation().thermometers().at(0).grade, QStringLiteral("1-й разряд"));
    EXPECT_EQ(h.workstation().thermometers().at(1).name, QStringLiteral("Термометр 2"));
    EXPECT_EQ(h.workstation().thermometers().at(1).grade, QString());

    // Unticking removes the thermometer from the channel type list again.
    list().item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(h.workstation().lists().ChanTypeList.contains(QStringLiteral("Термометр 2")));
}

TEST_F(ChannelPagesTest, TheListSitsInItsGroupAndAnUntickSelectsTheFirstTickedEntry)
{
    const auto* group = qobject_cast<QGroupBox*>(list().parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral(" Список термометров "));

    pressKey(&list(), Qt::Key_Insert);
    pressKey(&list(), Qt::Key_Insert);
    // After two inserts the current row is 2, the last one inserted.
    ASSERT_EQ(list().currentRow(), 2);
    list().item(1)->setCheckState(Qt::Checked);
    list().item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(list().currentRow(), 2) << "a tick selects nothing";
    auto* grade = editor().findChild<QLineEdit*>(QStringLiteral("ed02"));
    // The grade is typed while thermometer 3 is selected.
    grade->setText(QStringLiteral("1-й разряд"));

    // Unticking the selected entry moves the selection to the first ticked entry, row 1, and the
    // editor moves with it.
    list().item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(list().currentRow(), 1);
    EXPECT_EQ(thermometers().editorPosition(), 1);
    EXPECT_EQ(h.workstation().thermometers().at(2).grade, QStringLiteral("1-й разряд"))
        << "the edit stays with its own";
    EXPECT_TRUE(grade->text().isEmpty()) << "the editor shows the selected thermometer";

    // When no ticked entry remains, the selection stays where it was.
    list().item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(list().currentRow(), 1) << "with no ticked entry the selection stays";
}

TEST_F(ChannelPagesTest, AnEditKeepsItsTextWhenTheTypedOneCannotBeStored)
{
    auto* grade = editor().findChild<QLineEdit*>(QStringLiteral("ed02"));
    // Focus is given first, so the text is inserted as typing would insert it.
    grade->setFocus();
    grade->insert(QStringLiteral("2-й"));
    // The refused character leaves the text as it was and is named in the one message shown.
    grade->insert(QStringLiteral("|"));
    EXPECT_EQ(grade->text(), QStringLiteral("2-й"));
    ASSERT_EQ(h.prompter.shown().size(), 1);
    EXPECT_TRUE(h.prompter.shown().front().text.contains(QStringLiteral("|")));
}

TEST_F(ChannelPagesTest, CoefficientCellsTakeOnlyNumbersWithAPoint)
{
    // A comma is refused, so the cell keeps 0.
    editCoefficient(0, QStringLiteral("1,5"));
    // 18 significant digits are typed; the cell keeps 15, 100.012345678901, and the thermometer
    // stores that rounded value.
    editCoefficient(1, QStringLiteral("100.012345678901234"));
    // Exponent notation is taken and shown exactly as typed.
    editCoefficient(2, QStringLiteral("-5.775E-7"));
    // 1e400 is beyond the range of a double, so it is refused and the cell keeps 0.
    editCoefficient(3, QStringLiteral("1e400"));
    const QAbstractItemModel* grid = editor().grid(ui::ThermometerEditor::PolynomialPage)->model();
    EXPECT_EQ(grid->index(0, 1).data().toString(), QStringLiteral("0"));
    EXPECT_EQ(grid->index(1, 1).data().toString(), QStringLiteral("100.012345678901"));
    EXPECT_EQ(grid->index(2, 1).data().toString(), QStringLiteral("-5.775E-7"));
    EXPECT_EQ(grid->index(3, 1).data().toString(), QStringLiteral("0"));
    EXPECT_EQ(h.workstation().thermometers().at(0).poly[1], 100.012345678901);
}

// The editor holds no copy: each field is the library's as soon as the operator changes it.
TEST_F(ChannelPagesTest, EveryFieldOfTheEditorGoesIntoTheThermometerAtOnce)
{
    // A reference into the library, read again after each edit, so it shows whether the edit
    // reached the thermometer at once.
    const Thermometer& t = h.workstation().thermometers().at(0);
    editor().findChild<QLineEdit*>(QStringLiteral("ed03"))->setText(QStringLiteral("ЭТС-100"));
    EXPECT_EQ(t.typeName, QStringLiteral("ЭТС-100"));
    editCoefficient(1, QStringLiteral("0.25"));
    EXPECT_EQ(t.poly[1], 0.25);
    // The default box starts ticked, so one click clears adcDefault.
    editor().adcDefaultBox()->click();
    EXPECT_FALSE(t.adcDefault);
    // A marked tab press sets the thermometer's method.
    editor().pressTab(ui::ThermometerEditor::Its90Page, true);
    EXPECT_EQ(t.method, MethodIts90);
    auto* resistor = childNamed<QComboBox>(editor(), "cb03");
    // setCurrentIndex does not emit activated, so the signal is emitted here as the operator's
    // choice would emit it.
    resistor->setCurrentIndex(2);
    emit resistor->activated(2);
    EXPECT_EQ(t.refResistor, 2);
}

// Closing the program is a command too: a coefficient still being typed is stored in vesk.ini.
TEST_F(ChannelPagesTest, ClosingTheProgramStoresTheCoefficientBeingTyped)
{
    QTableView* grid = editor().grid(ui::ThermometerEditor::PolynomialPage);
    const QModelIndex index = grid->model()->index(2, 1);
    grid->setCurrentIndex(index);
    // The coefficient editor is opened and left with its text uncommitted.
    grid->edit(index);
    auto* line = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("0.125"));
    // The one prompt that closing asks is answered No.
    h.prompter.script({Button::No});
    ASSERT_TRUE(h.window().close());
    EXPECT_EQ(h.workstation().thermometers().at(0).poly[2], 0.125);
    // vesk.ini must hold the value as a field between semicolons after the close.
    EXPECT_TRUE(h.readFile(QStringLiteral("vesk.ini")).contains(";0.125;"));
}

TEST_F(ChannelPagesTest, ATabImageMarksTheSetButNotDuringAnExchange)
{
    // A press with false only shows the page; the mark stays on the polynomial page.
    editor().pressTab(ui::ThermometerEditor::Its90Page, false);
    EXPECT_EQ(editor().markedPage(), ui::ThermometerEditor::PolynomialPage);
    EXPECT_EQ(editor().coefficientPages()->currentIndex(), ui::ThermometerEditor::Its90Page);
    // A press with true both marks the page and sets the method.
    editor().pressTab(ui::ThermometerEditor::Its90Page, true);
    EXPECT_EQ(editor().markedPage(), ui::ThermometerEditor::Its90Page);
    EXPECT_EQ(h.workstation().thermometers().at(0).method, MethodIts90);

    // With editing disabled, as during an exchange, a press still shows a page but leaves the mark
    // as it was.
    thermometers().setEditEnabled(false);
    editor().pressTab(ui::ThermometerEditor::PolynomialPage, true);
    EXPECT_EQ(editor().markedPage(), ui::ThermometerEditor::Its90Page);
    EXPECT_EQ(editor().coefficientPages()->currentIndex(), ui::ThermometerEditor::PolynomialPage);
}

TEST_F(ChannelPagesTest, TheLayoutFollowsTheKind)
{
    QComboBox* kind = editor().kindList();
    editor().pressTab(ui::ThermometerEditor::Its90Page, true);
    // Choosing a thermocouple sends the mark back to the polynomial page and hides the three-point
    // page.
    kind->setCurrentIndex(KindThermocouple);
    emit kind->activated(KindThermocouple);
    EXPECT_EQ(editor().markedPage(), ui::ThermometerEditor::PolynomialPage);
    EXPECT_FALSE(editor().coefficientPages()->isTabVisible(ui::ThermometerEditor::ThreePointsPage));
    // Type 6 shows the three-point page, and type 0 hides it again, moving the mark back to the
    // polynomial page.
    editor().typeList()->setCurrentIndex(6);
    emit editor().typeList()->activated(6);
    EXPECT_TRUE(editor().coefficientPages()->isTabVisible(ui::ThermometerEditor::ThreePointsPage));
    editor().pressTab(ui::ThermometerEditor::ThreePointsPage, true);
    editor().typeList()->setCurrentIndex(0);
    emit editor().typeList()->activated(0);
    EXPECT_FALSE(editor().coefficientPages()->isTabVisible(ui::ThermometerEditor::ThreePointsPage));
    EXPECT_EQ(editor().markedPage(), ui::ThermometerEditor::PolynomialPage);

    kind->setCurrentIndex(KindCurrentOutput);
    emit kind->activated(KindCurrentOutput);
    // isVisibleTo is judged relative to the editor, so it works while the window is not shown.
    EXPECT_TRUE(editor().minMaxGroup()->isVisibleTo(&editor()));
    EXPECT_FALSE(editor().coefficientPages()->isVisibleTo(&editor()));
    EXPECT_EQ(h.workstation().thermometers().at(0).kind, KindCurrentOutput);
}

TEST_F(ChannelPagesTest, TheAdcButtonEditsTheSharedPresetOrTheThermometersOwn)
{
    // The first click, with the default box ticked, edits preset 5; after the box is cleared, the
    // second click edits the thermometer's own configuration.
    editor().adcButton()->click();
    editor().adcDefaultBox()->click();
    editor().adcButton()->click();
    const auto& requests = FakeVesk::dialogRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].config, h.workstation().device()->preset(5).handle());
    // Captions reach the fake in cp1251 and are decoded before they are compared.
    EXPECT_EQ(fromCp1251(requests[0].caption), kAdcPresetCaptions[5]);
    EXPECT_EQ(requests[1].config, h.workstation().thermometers().at(0).adcCfg);
    EXPECT_EQ(fromCp1251(requests[1].caption), QStringLiteral("Термометр 1 (образцовый термометр - сопротивление ТС)"));
}

TEST_F(ChannelPagesTest, RenamingRefusesAClashAndUnbindsTheHosts)
{
    pressKey(&list(), Qt::Key_Insert);
    list().item(1)->setCheckState(Qt::Checked);
    h.window().channelTable().choose(3, ColType, QStringLiteral("Термометр 2"));
    ui::ThermometerRenameDialog& dialog = thermometers().renameDialog();
    // Queued with a zero timeout, so the script runs from the event loop the rename click enters,
    // with the dialog already up.
    QTimer::singleShot(0, &dialog, [&dialog] {
        // The first name differs from an existing one only in case, and it is refused with a
        // message.
        dialog.nameEdit()->setText(QStringLiteral("термометр 1"));
        dialog.confirm();
        // The surrounding spaces are dropped, so the thermometer is renamed to the bare name.
        dialog.nameEdit()->setText(QStringLiteral("  Эталон  "));
        dialog.confirm();
    });
    editor().renameButton()->click();
    EXPECT_EQ(h.prompter.texts(), QStringList{QStringLiteral("Образц. термометр с таким именем уже существует!")});
    EXPECT_EQ(list().item(1)->text(), QStringLiteral("Эталон"));
    EXPECT_EQ(h.workstation().thermometers().at(1).name, QStringLiteral("Эталон"));
    // Channel row 3 hosted the old name and is unbound by the rename.
    EXPECT_EQ(h.window().channelTable().cell(3, ColType), QStringLiteral("-"));
    // The new name stays in the channel type list because the thermometer is still ticked.
    EXPECT_TRUE(h.workstation().lists().ChanTypeList.contains(QStringLiteral("Эталон")));
}

}  // namespace
}  // namespace workstation::testing
