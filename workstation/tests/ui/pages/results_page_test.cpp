/*
 * Exercises the results page and its point group over a PointCommands model fed by a fake point
 * source of three measured channels. The tests check which channel rows a recorded point shows in
 * the grid, and that a tick by click or by keyboard reaches every point. They also check that
 * focus marks frame whole cells with enough contrast, what clearing and deleting points hide or
 * keep, and that every operator command calls the model's "modified" callback. The page and the
 * group share one model, so a record made through either shows on the page. A last test checks
 * that commitOpenEdits writes an open cell editor's text into its grid.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "commit_edits.h"
#include "core/points/point_commands.h"
#include "core/testing/fake_point_source.h"
#include "pages/point_group.h"
#include "pages/results_page.h"
#include "platform/widgets/keyboard_checks.h"
#include "window_harness.h"

namespace workstation {
namespace {

using platform::widgets::testing::contrast;

using ui::PointGroup;
using ui::ResultsPage;

// Returns the first action whose text matches exactly, or nullptr. Callers dereference the result
// directly, so the text must match the menu's wording.
QAction* actionNamed(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

class ResultsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three channels, stored in rows 0 to 2. Channel 1 is an RTD at characteristic position 3
        // with tmin "-50". Channel 2 is a thermocouple at position -1, which shows an empty
        // characteristic cell. Channel 3 is a current channel with its last argument false, so it
        // is unticked and has no box.
        testing::guiApp();
        source.measure(1, SensorRtd3Wire, 107.79, 20.13, 0.02);
        source.rows[0].channel.nshIndex = 3;
        source.rows[0].channel.tmin = QStringLiteral("-50");
        source.measure(2, SensorThermocouple, 0.812, 19.9, -0.1);
        source.rows[1].channel.nshIndex = -1;  // "none"
        source.measure(3, SensorCurrent, 4, 0, 0, false);
        page.resize(800, 500);
        page.show();
    }
    QModelIndex cell(int row, int column) const { return page.grid()->model()->index(row, column); }
    QString text(int row, int column) const { return cell(row, column).data().toString(); }
    // A row has a tick box exactly when its first cell answers the check-state role.
    bool hasBox(int row) const { return cell(row, 0).data(Qt::CheckStateRole).isValid(); }
    // What a click on the cell makes the grid report.
    void clickChoice(int row) { emit page.grid()->clicked(cell(row, 0)); }
    void clickPoint(int k) { emit page.pointList()->clicked(page.pointList()->model()->index(k, 0)); }

    // Declaration order matters. source and points come before the model that holds them, and the
    // model comes before the page and group built over it.
    testing::FakePointSource source;
    PointList points;
    int marks = 0;
    PointCommands model{points, source, [this] { ++marks; }};
    ResultsPage page{model, source};
    PointGroup group{model};
};

// Checks that a recorded point shows only its ticked channels whose sensor type is unchanged.
TEST_F(ResultsPageTest, ShowsTickedChannelsOfUnchangedTypeAndHidesTheRest)
{
    EXPECT_FALSE(page.resultsForm()->isVisible());
    EXPECT_FALSE(page.protocolButton()->isEnabled());
    group.recordButton()->click();
    ASSERT_TRUE(page.resultsForm()->isVisible());
    EXPECT_TRUE(page.protocolButton()->isEnabled());
    EXPECT_TRUE(page.ktprBox()->isEnabled());
    EXPECT_EQ(page.pointName()->text(), QStringLiteral("Точка №1"));
    EXPECT_EQ(page.referenceTemperature()->text(), QStringLiteral("0.00000"));

    EXPECT_TRUE(hasBox(0));
    EXPECT_EQ(text(0, 1), QStringLiteral("01"));
    EXPECT_EQ(text(0, 2), QStringLiteral("S1"));
    EXPECT_EQ(text(0, 3), kRtdCharacteristics[3]);
    EXPECT_EQ(text(0, 4), QStringLiteral("-50"));
    // Column 6 is the measured value and column 7 the last figure passed to measure, both with
    // five decimals.
    EXPECT_EQ(text(0, 6), QStringLiteral("107.79000"));
    EXPECT_EQ(text(0, 7), QStringLiteral("0.02000"));
    EXPECT_TRUE(hasBox(1));
    EXPECT_EQ(text(1, 3), QString()) << "a position outside its list shows an empty cell";
    EXPECT_FALSE(hasBox(2)) << "not ticked";
    EXPECT_EQ(text(2, 6), QString());

    // Changing a channel's type after the point was recorded removes its box and its texts when
    // the point is shown again.
    source.rows[1].channel.sensorType = SensorRtd4Wire;
    clickPoint(0);
    EXPECT_FALSE(hasBox(1)) << "the channel's type changed since the point was recorded";
    EXPECT_EQ(text(1, 2), QString());
}

// Checks that one click on a channel's tick changes that channel in every recorded point.
TEST_F(ResultsPageTest, AChoiceClickChangesEveryPoint)
{
    model.record();
    model.record();
    marks = 0;
    // Clicking row 0's tick selects channel 0 in both recorded points at once.
    clickChoice(0);
    EXPECT_TRUE(points.at(0).channels[0].selected);
    EXPECT_TRUE(points.at(1).channels[0].selected);
    EXPECT_EQ(cell(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_GT(marks, 0);
    // Row 2 is the unticked current channel. It has no box, so the click changes nothing.
    clickChoice(2);
    EXPECT_FALSE(points.at(0).channels[2].selected) << "a row without a box has no choice";
}

// The keyboard's way to the same choice: Tab from the reference temperature into the ticks, the
// arrows down the column, Space on a tick as a click on it.
TEST_F(ResultsPageTest, TabArrowsAndSpaceTickAndUntickAChannelInEveryPoint)
{
    model.record();
    model.record();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.referenceTemperature()->setFocus(Qt::TabFocusReason);
    // Tab from the reference temperature lands on the first tick, cell (0, 0).
    QTest::keyClick(page.focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(page.focusWidget(), page.grid());
    EXPECT_EQ(page.grid()->currentIndex(), cell(0, 0));
    QTest::keyClick(page.grid(), Qt::Key_Down);
    EXPECT_EQ(page.grid()->currentIndex(), cell(1, 0));
    marks = 0;
    // Space on a tick acts like a click: it toggles the channel in every point and marks the
    // project.
    QTest::keyClick(page.grid(), Qt::Key_Space);
    EXPECT_TRUE(points.at(0).channels[1].selected);
    EXPECT_TRUE(points.at(1).channels[1].selected);
    EXPECT_EQ(cell(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_GT(marks, 0);
    QTest::keyClick(page.grid(), Qt::Key_Space);
    EXPECT_FALSE(points.at(0).channels[1].selected);
    EXPECT_FALSE(points.at(1).channels[1].selected);
    EXPECT_EQ(cell(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    QTest::keyClick(page.grid(), Qt::Key_Down);
    QTest::keyClick(page.grid(), Qt::Key_Space);
    // Space on a row without a box changes nothing, and no box appears.
    EXPECT_FALSE(points.at(0).channels[2].selected) << "a row without a box has no choice";
    EXPECT_FALSE(hasBox(2));
    QTest::keyClick(page.grid(), Qt::Key_Up);
    QTest::keyClick(page.grid(), Qt::Key_Up);
    QTest::keyClick(page.grid(), Qt::Key_Space);
    EXPECT_TRUE(points.at(0).channels[0].selected) << "the arrows move back up the column";
}

// The grid shows no selection: the frame of the focused cell is where the keyboard is, round the
// whole tick cell, not only round its empty text.
TEST_F(ResultsPageTest, TheFocusedTickCellIsFramedWhole)
{
    model.record();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QTableView& grid = *page.grid();
    page.referenceTemperature()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.focusWidget(), Qt::Key_Tab);
    QTest::keyClick(&grid, Qt::Key_Down);
    const QImage focused = grid.viewport()->grab().toImage();
    // Tabbing away leaves the focus frame as the only change in the viewport.
    QTest::keyClick(&grid, Qt::Key_Tab);
    const QImage unfocused = grid.viewport()->grab().toImage();
    QRect changed;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            // Grows the bounding rectangle by each differing pixel. It starts as an empty QRect,
            // and the union ignores an empty operand.
            if (focused.pixel(x, y) != unfocused.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        }
    }
    const QRect tick = grid.visualRect(cell(1, 0));
    EXPECT_TRUE(tick.contains(changed)) << "only the focused cell shows the focus";
    // Within 4 pixels of the cell's full size, so the frame surrounds the whole cell and not only
    // its text area.
    EXPECT_GE(changed.width(), tick.width() - 4);
    EXPECT_GE(changed.height(), tick.height() - 4);
}

// The pixels in which two pictures of one widget differ, with the bounds of them.
struct Difference {
    QRect bounds;
    // One colour for each differing pixel, taken from the first picture, in row-major order.
    std::vector<QColor> colours;  // of the first picture
};

// Walks every pixel of a, so both pictures are expected to be grabs of the same viewport at the
// same size.
Difference differenceOf(const QImage& a, const QImage& b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            d.bounds |= QRect(x, y, 1, 1);
            d.colours.push_back(a.pixelColor(x, y));
        }
    }
    return d;
}

// The arrow keys pressed until the grid's current cell is the one asked for.
void moveWithArrows(QTableView& grid, int row, int column)
{
    // Each step moves one row toward the target, and one column once the row matches. The bound of
    // rows plus columns covers any distance. Example: from (0, 0) to (2, 6), the first two steps
    // press Down, the next six press Right, and the remaining steps press nothing. If the grid
    // refuses a move, the loop simply runs out and the caller's assertion reports it.
    for (int step = 0; step < grid.model()->rowCount() + grid.model()->columnCount(); ++step) {
        const QModelIndex at = grid.currentIndex();
        if (at.row() != row) {
            QTest::keyClick(&grid, at.row() < row ? Qt::Key_Down : Qt::Key_Up);
        } else if (at.column() != column) {
            QTest::keyClick(&grid, at.column() < column ? Qt::Key_Right : Qt::Key_Left);
        }
    }
}

// Less than this between a mark and what lies around it, and the eye has to search for it.
constexpr double kPlainContrast = 3.0;

// Every pixel of the mark, the faintest one judged.
void expectPlainOn(const Difference& mark, const QColor& background, const char* what)
{
    // Without pixels, the minimum below would stay at its start and the check would pass with no
    // mark at all.
    ASSERT_FALSE(mark.colours.empty()) << what;
    // The mark is judged against both white and the cell's own background. The faintest pixel must
    // still reach the ratio.
    for (const QColor& around : {QColor(Qt::white), background}) {
        double faintest = 21;
        for (const QColor& colour : mark.colours)
            faintest = std::min(faintest, contrast(colour, around));
        EXPECT_GE(faintest, kPlainContrast) << what << " on " << around.name().toStdString();
    }
}

// The frame of the focused cell is plain against white and against the cell's own background: a
// tick cell, a cell of a shown channel, a cell of a hidden one.
TEST_F(ResultsPageTest, TheFocusFrameIsPlainOnEveryCell)
{
    const struct {
        const char* name;
        int row;
        int column;
    } cells[] = {{"tick", 0, 0}, {"value", 0, 6}, {"hidden row", 2, 2}};
    model.record();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QTableView& grid = *page.grid();
    for (const auto& c : cells) {
        SCOPED_TRACE(c.name);
        // Each case re-enters the grid from the reference temperature, so moveWithArrows starts
        // from cell (0, 0).
        page.referenceTemperature()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(page.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(page.focusWidget(), &grid);
        moveWithArrows(grid, c.row, c.column);
        ASSERT_EQ(grid.currentIndex(), cell(c.row, c.column));
        const QImage focused = grid.viewport()->grab().toImage();
        QTest::keyClick(&grid, Qt::Key_Tab);
        const Difference frame = differenceOf(focused, grid.viewport()->grab().toImage());
        EXPECT_TRUE(grid.visualRect(cell(c.row, c.column)).contains(frame.bounds));
        // A cell without its own background is judged against the palette's base colour.
        const QVariant background = cell(c.row, c.column).data(Qt::BackgroundRole);
        expectPlainOn(frame, background.isValid() ? background.value<QColor>() : grid.palette().color(QPalette::Base),
                      c.name);
    }
}

// With no point recorded the list holds no entry to frame: it is framed whole while it has the focus.
TEST_F(ResultsPageTest, TheEmptyPointListShowsItHasTheFocus)
{
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QListView& list = *page.pointList();
    ASSERT_EQ(list.model()->rowCount(), 0);
    list.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list.hasFocus());
    const QImage focused = list.viewport()->grab().toImage();
    // Dropping the focus and grabbing again isolates the whole-list mark, which must cover the
    // viewport to within 4 pixels.
    list.clearFocus();
    const Difference mark = differenceOf(focused, list.viewport()->grab().toImage());
    expectPlainOn(mark, list.palette().color(QPalette::Base), "empty list");
    EXPECT_GE(mark.bounds.width(), list.viewport()->width() - 4);
    EXPECT_GE(mark.bounds.height(), list.viewport()->height() - 4);
}

TEST_F(ResultsPageTest, DeletingTheLastPointHidesTheFormAndKeepsTheGrid)
{
    model.record();
    group.list()->setCurrentIndex(group.list()->model()->index(0, 0));
    ASSERT_TRUE(group.deleteAction()->isEnabled());
    // Deleting the only point hides the form and disables the protocol button and the box. The
    // grid keeps the last values shown, and the list keeps its single "Новая запись" entry,
    // current, for which Delete is disabled.
    group.deleteAction()->trigger();
    EXPECT_FALSE(page.resultsForm()->isVisible());
    EXPECT_FALSE(page.protocolButton()->isEnabled());
    EXPECT_FALSE(page.ktprBox()->isEnabled());
    EXPECT_EQ(text(0, 6), QStringLiteral("107.79000"));
    EXPECT_EQ(group.list()->model()->rowCount(), 1);
    EXPECT_EQ(group.list()->currentIndex().row(), 0);
    EXPECT_FALSE(group.deleteAction()->isEnabled()) << "Новая запись is selected";
}

TEST_F(ResultsPageTest, NoSelectionInTheRecordListRecordsANewPoint)
{
    model.record();
    // With no current entry, the record button appends a point instead of replacing one, named
    // after its position: "Точка №2".
    group.list()->setCurrentIndex(QModelIndex());
    EXPECT_FALSE(group.deleteAction()->isEnabled());
    group.recordButton()->click();
    EXPECT_EQ(points.count(), 2);
    EXPECT_EQ(group.list()->model()->index(1, 0).data().toString(), QStringLiteral("Точка №2"));
}

// A click on the control's middle, as the mouse gives it.
void clickOn(QWidget* widget)
{
    // A real mouse press and release at the widget's centre, not a direct signal.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

struct ClearCase {
    const char* name;
    std::function<void(PointGroup&)> clear;
};

class ResultsPageClearing : public ResultsPageTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ResultsPageClearing, LeavesTheKtprBoxTickedForTheNextPoints)
{
    clickOn(group.recordButton());
    // On the box itself: the control is wider than its box and text.
    QTest::mouseClick(page.ktprBox(), Qt::LeftButton, {}, QPoint(4, page.ktprBox()->height() / 2));
    ASSERT_TRUE(page.ktprBox()->isChecked());
    // Clearing empties the points and disables the box, but its tick survives. Two records later
    // the box is enabled and ticked again, and the list's protocol flag is still set.
    GetParam().clear(group);
    ASSERT_TRUE(points.isEmpty());
    EXPECT_FALSE(page.ktprBox()->isEnabled());
    clickOn(group.recordButton());
    clickOn(group.recordButton());
    EXPECT_TRUE(page.ktprBox()->isEnabled());
    EXPECT_TRUE(page.ktprBox()->isChecked());
    EXPECT_TRUE(points.protocolKtpr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsPageClearing,
    ::testing::Values(ClearCase{"Button", [](PointGroup& g) { clickOn(g.clearButton()); }},
                      ClearCase{"Menu",
                                [](PointGroup& g) {
                                    QMenu* menu = g.menu();
                                    // The menu is opened and its action clicked through the mouse
                                    // at the action's geometry, instead of calling trigger().
                                    menu->popup(g.list()->mapToGlobal(QPoint(4, 4)));
                                    QAction* clear = actionNamed(menu, QStringLiteral("Очистить всё"));
                                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(clear).center());
                                }}),
    [](const ::testing::TestParamInfo<ClearCase>& caseInfo) { return std::string(caseInfo.param.name); });

struct MarkCase {
    const char* name;
    std::function<void(ResultsPage&, PointGroup&)> act;
};

class ResultsPageMarks : public ResultsPageTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ResultsPageMarks, EveryCommandOfTheOperatorMarksTheProjectModified)
{
    model.record();
    model.record();
    marks = 0;
    GetParam().act(page, group);
    EXPECT_GT(marks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsPageMarks,
    ::testing::Values(
        MarkCase{"Record", [](ResultsPage&, PointGroup& g) { g.recordButton()->click(); }},
        MarkCase{
            "RecordFromMenu",
            [](ResultsPage&, PointGroup& g) { actionNamed(g.menu(), QStringLiteral("Записать точку"))->trigger(); }},
        MarkCase{"Clear", [](ResultsPage&, PointGroup& g) { g.clearButton()->click(); }},
        MarkCase{"ClearFromMenu",
                 [](ResultsPage&, PointGroup& g) { actionNamed(g.menu(), QStringLiteral("Очистить всё"))->trigger(); }},
        MarkCase{"Delete",
                 [](ResultsPage&, PointGroup& g) {
                     // Selects the second point, index 1, before deleting, because Delete acts on
                     // the current entry.
                     g.list()->setCurrentIndex(g.list()->model()->index(1, 0));
                     g.deleteAction()->trigger();
                 }},
        MarkCase{"TickAll",
                 [](ResultsPage& p, PointGroup&) {
                     actionNamed(p.pointMenu(), QStringLiteral("Выбрать все точки"))->trigger();
                 }},
        MarkCase{"UntickAll",
                 [](ResultsPage& p, PointGroup&) {
                     actionNamed(p.pointMenu(), QStringLiteral("Очистить выбранное"))->trigger();
                 }},
        MarkCase{"TickOne",
                 [](ResultsPage& p, PointGroup&) {
                     // Ticking a point through its model's check-state role must count as an
                     // operator command too.
                     p.pointList()->model()->setData(p.pointList()->model()->index(1, 0), Qt::Checked,
                                                     Qt::CheckStateRole);
                 }},
        MarkCase{"ChannelChoice",
                 [](ResultsPage& p, PointGroup&) { emit p.grid()->clicked(p.grid()->model()->index(0, 0)); }},
        MarkCase{"ShowAPoint",
                 [](ResultsPage& p, PointGroup&) { emit p.pointList()->clicked(p.pointList()->model()->index(0, 0)); }},
        MarkCase{"Ktpr", [](ResultsPage& p, PointGroup&) { p.ktprBox()->click(); }}),
    [](const ::testing::TestParamInfo<MarkCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A point whose channels were all off when it was recorded shows no tick; the next one shown has
// them, and its ticks take the room the column kept for them.
TEST_F(ResultsPageTest, TicksComingWithAnotherPointMoveNoColumn)
{
    // Every channel is off for the first point. Only channel 1 is on for the second, so showing
    // the second adds a tick to row 0.
    for (testing::FakePointSource::Row& row : source.rows)
        row.tick = false;
    model.record();
    source.rows[0].tick = true;
    model.record();
    clickPoint(0);
    ASSERT_FALSE(hasBox(0));
    const auto positions = [this] {
        std::vector<int> at;
        for (int column = 0; column < page.grid()->model()->columnCount(); ++column)
            at.push_back(page.grid()->columnViewportPosition(column));
        return at;
    };
    const std::vector<int> withoutTicks = positions();
    clickPoint(1);
    ASSERT_TRUE(hasBox(0));
    // Every column keeps its viewport position when the ticks arrive, because the tick column
    // keeps its width without them.
    EXPECT_EQ(positions(), withoutTicks);
}

TEST(CommitOpenEdits, TakesTheTypedTextIntoTheGrid)
{
    testing::guiApp();
    QTableWidget grid(2, 2);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("old")));
    grid.show();
    grid.setCurrentCell(0, 0);
    grid.editItem(grid.item(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("typed"));
    // The typed text reaches the item and the editor is closed, so the cell has no index widget
    // afterwards.
    ui::commitOpenEdits(&grid);
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("typed"));
    EXPECT_EQ(grid.indexWidget(grid.currentIndex()), nullptr);
}

}  // namespace
}  // namespace workstation
