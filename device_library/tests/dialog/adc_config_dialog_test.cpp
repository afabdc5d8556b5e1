/*
 * Drives AdcConfigDialog through its real widgets. Each test loads a fixed packed configuration
 * into a TADCCfg and opens the modal dialog on it through run. The test acts from inside the modal
 * loop by clicking cells, typing into cell editors and pressing named buttons or actions. It then
 * checks the returned code, the changed flag and the configuration. Grid column c holds step c −
 * 1, and rows are addressed by the Row constants. Because execute blocks, handlers are registered
 * with onModal before the dialog or message box that they act in opens.
 */
#include "dialog/adc_config_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "dialog/adc_grid_rows.h"
#include "gui_test_support.h"
#include "platform/widgets/focus_walk.h"
#include "platform/widgets/keyboard_checks.h"
#include "vesk.h"

namespace {

using vesk::adc::StepField;
using vesk::adc::TADCCfg;
using vesk::dialog::AdcConfigDialog;
using vesk::dialog::testing::GridCell;
using vesk::dialog::testing::onModal;
using namespace vesk::dialog;

// Steps 0 to 2 used, all flags on, gain x8, 25 Hz, 150 ohm, 0.1 mA.
const char* const kInternal =
    "|1|1|1|0|0|0|3|6|31|27|0|1|0|2|8|4|8|31|27|0|1|0|3|8|4|8|31|27|0|1|0|5|8|4|8|31|27|0|1|0|0|"
    "8|4|8|31|27|0|1|0|0|8|4|8|31|27|0|1|0|0|8|4|8|234|1|";

// Every helper below reaches cells through this lookup of the table view by its object name.
QTableView& gridOf(AdcConfigDialog& d)
{
    return *d.findChild<QTableView*>(QStringLiteral("SG"));
}
// GridCell wraps one model cell of the grid, giving its text, flags, colours and check state.
GridCell cellOf(AdcConfigDialog& d, int row, int column)
{
    return GridCell(gridOf(d), row, column);
}
// Buttons are found by object name and clicked directly, so focus and key handling play no part.
void press(AdcConfigDialog& d, const char* button)
{
    d.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}
QAction& action(AdcConfigDialog& d, const char* name)
{
    return *d.findChild<QAction*>(QString::fromLatin1(name));
}
// Only Qt::Checked counts as ticked; a partial state does not.
bool ticked(AdcConfigDialog& d, int row, int column)
{
    return cellOf(d, row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void clickCell(AdcConfigDialog& d, int row, int column)
{
    QTableView& grid = gridOf(d);
    // The click goes to the viewport at the centre of the cell's visual rectangle, so it passes
    // through the view's own mouse handling as a user's click would.
    const QRect rect = grid.visualRect(cellOf(d, row, column).index());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
}

// Return commits through a queued call, so the events are served before the test goes on.
void leaveEditor(QWidget* editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

// Opens the editor of a cell as a click would.
template <class Editor>
Editor* openEditor(AdcConfigDialog& d, int row, int column)
{
    QTableView& grid = gridOf(d);
    grid.edit(cellOf(d, row, column).index());
    // The editor is the index widget of that cell. It is nullptr when no editor opened or it is
    // not of the requested type, which callers assert against.
    return qobject_cast<Editor*>(grid.indexWidget(grid.model()->index(row, column)));
}

// Types into the cell's editor and leaves the cell.
void typeInto(AdcConfigDialog& d, int row, int column, const QString& text)
{
    auto* edit = openEditor<QLineEdit>(d, row, column);
    ASSERT_NE(edit, nullptr);
    // Selecting and deleting first empties the editor, so the typed text replaces the old value
    // instead of joining it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // keyClicks sends each character as a key event, so any filtering the editor does while typing
    // takes effect.
    QTest::keyClicks(edit, text);
    leaveEditor(edit);
}

void chooseInto(AdcConfigDialog& d, int row, int column, int position)
{
    auto* combo = openEditor<QComboBox>(d, row, column);
    ASSERT_NE(combo, nullptr);
    // The choice is made by position in the list, not by text.
    combo->setCurrentIndex(position);
    leaveEditor(combo);
}

class AdcDialog : public ::testing::Test {
protected:
    // Each test starts from kInternal; a failed parse stops it before any dialog opens.
    void SetUp() override { ASSERT_EQ(cfg.setPackText(kInternal), VESK_OK); }

    // Opens the dialog on `cfg`; `act` runs inside the modal loop and must close it.
    int32_t run(int level, std::function<void(AdcConfigDialog&)> act)
    {
        // Registered first, because execute blocks in its own loop until the handler closes the
        // dialog.
        onModal<AdcConfigDialog>(std::move(act));
        AdcConfigDialog dialog;
        // A fresh dialog is built for each run; its return value is compared with
        // AdcConfigDialog::Ok and Cancel.
        return dialog.execute(cfg, QStringLiteral("Настройка"), level, changed);
    }

    TADCCfg cfg;
    // Starts true, so a later EXPECT_FALSE proves that execute cleared it.
    bool changed = true;
};

// One access level's expected layout: the rows hidden, the rows locked, and whether the file
// actions are enabled.
struct LevelCase {
    int level;
    std::set<int> hidden;
    std::set<int> locked;
    bool files;
};

// Names the parameter in test output by its level alone.
void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << "level " << c.level;
}

class AdcDialogLevels : public AdcDialog, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AdcDialogLevels, RowsShownAndLockedPerLevel)
{
    const LevelCase& c = GetParam();
    run(c.level, [&](AdcConfigDialog& d) {
        // A locked cell is recognised by the palette's disabled text colour in its first step
        // column.
        const QColor grey = d.palette().color(QPalette::Disabled, QPalette::Text);
        // Rows from 1 to the last are compared; row 0 is left out.
        for (int row = 1; row < kGridRows; ++row) {
            EXPECT_EQ(gridOf(d).isRowHidden(row), c.hidden.contains(row)) << "row " << row;
            if (c.hidden.contains(row)) continue;
            const bool locked = c.locked.contains(row);
            EXPECT_EQ(cellOf(d, row, 1).foreground().color() == grey, locked) << "row " << row;
            // Check-box rows are compared by colour alone; a later test shows that a locked box
            // ignores clicks.
            if (rowSpec(row).kind != CellKind::Check) {
                EXPECT_EQ((cellOf(d, row, 1).flags() & Qt::ItemIsEditable) == 0, locked) << "row " << row;
            }
        }
        // The two menu items and two file buttons are enabled together, and in these cases only at
        // level 0.
        for (const char* name : {"mi3", "mi4", "btnSaveToFile", "btnLoadFromFile"})
            EXPECT_EQ(action(d, name).isEnabled(), c.files) << name;
        press(d, "btnCancel");
    });
}

// Levels 2, 4 and 255 share this set. Level 3 also shows row 12, and levels 0 and 1 hide only rows
// 11 and 13.
const std::set<int> kLevel2Hidden = {1, 3, 8, 11, 12, 13};
// Level 1 shows as many rows as level 0 but locks five of them and disables the file actions.
INSTANTIATE_TEST_SUITE_P(
    AccessLevels, AdcDialogLevels,
    ::testing::Values(LevelCase{0, {11, 13}, {}, true}, LevelCase{1, {11, 13}, {1, 2, 3, 8, 12}, false},
                      LevelCase{2, kLevel2Hidden, {2}, false}, LevelCase{3, {1, 3, 8, 11, 13}, {2}, false},
                      LevelCase{4, kLevel2Hidden, {2}, false}, LevelCase{255, kLevel2Hidden, {2}, false}));

TEST_F(AdcDialog, LockedCheckBoxIgnoresClicksAndFewerRowsGiveAShorterWindow)
{
    int heightLevel0 = 0;
    run(0, [&](AdcConfigDialog& d) {
        // Level 0 hides the fewest rows, so its height is the reference for the shorter level-2
        // window.
        heightLevel0 = d.height();
        press(d, "btnCancel");
    });
    run(1, [&](AdcConfigDialog& d) {
        // Step 0 is in use in kInternal, so its box starts ticked, and at level 1 the click must
        // leave it ticked.
        clickCell(d, RowUseStep, 1);
        EXPECT_TRUE(ticked(d, RowUseStep, 1));
        press(d, "btnOk");
    });
    // Ok after the ignored click reports no change.
    EXPECT_FALSE(changed);
    run(2, [&](AdcConfigDialog& d) {
        EXPECT_LT(d.height(), heightLevel0);
        // The width does not follow the hidden rows; at level 2 it stays 655.
        EXPECT_EQ(d.width(), 655);
        press(d, "btnCancel");
    });
}

TEST_F(AdcDialog, ConfigToGridShowsCodesAsTexts)
{
    // One field holds both the current and its polarity: 10 shows as 0.5 мА with "-", and 16 as
    // 0.1 мА with no sign.
    cfg.storeField(0, StepField::ValuePolarityCurrent, 10);
    cfg.storeField(1, StepField::ValuePolarityCurrent, 16);
    // Channels are stored one lower than they are shown: 15 displays as "16".
    cfg.storeField(0, StepField::MeasureChannel, 15);
    cfg.storeField(2, StepField::VoltageChannel, 7);
    cfg.storeField(0, StepField::AmountAverage, 0);
    run(0, [&](AdcConfigDialog& d) {
        EXPECT_EQ(cellOf(d, RowCurrentValue, 1).text(), "0.5 мА");
        EXPECT_EQ(cellOf(d, RowPolarity, 1).text(), "-");
        EXPECT_EQ(cellOf(d, RowCurrentValue, 2).text(), "0.1 мА");
        EXPECT_EQ(cellOf(d, RowPolarity, 2).text(), "");
        EXPECT_EQ(cellOf(d, RowMeasureChannel, 1).text(), "16");
        EXPECT_EQ(cellOf(d, RowVoltageChannel, 1).text(), "Терм. R ");
        // A code with no text in the list shows as an empty cell, and "Терм. R " keeps its
        // trailing space.
        EXPECT_EQ(cellOf(d, RowVoltageChannel, 3).text(), "");
        EXPECT_EQ(cellOf(d, RowGain, 1).text(), "8");
        EXPECT_EQ(cellOf(d, RowFilter, 1).text(), "25 Hz");
        EXPECT_EQ(cellOf(d, RowResistor, 1).text(), "150 Ом");
        // An average count of 0 is shown as "0", not left blank.
        EXPECT_EQ(cellOf(d, RowAverage, 1).text(), "0");
        EXPECT_EQ(cellOf(d, RowPause, 1).text(), "8");
        EXPECT_TRUE(ticked(d, RowUseStep, 3));
        // Column 4 is step 3, which kInternal leaves unused.
        EXPECT_FALSE(ticked(d, RowUseStep, 4));
        EXPECT_TRUE(ticked(d, RowInputBuffer, 6));
        press(d, "btnOk");
    });
    // Every value, the empty cells included, goes back as it came.
    EXPECT_FALSE(changed);
}

TEST_F(AdcDialog, GridToConfigJoinsCurrentAndPolarity)
{
    const int32_t result = run(0, [&](AdcConfigDialog& d) {
        // setText writes straight into the model, bypassing the editors and their filtering.
        cellOf(d, RowCurrentValue, 2).setText("4.0 мА");
        cellOf(d, RowPolarity, 2).setText("-");
        cellOf(d, RowMeasureChannel, 2).setText("16");
        cellOf(d, RowAverage, 2).setText("254");
        cellOf(d, RowGain, 2).setText("");
        cellOf(d, RowResistor, 2).setText("no such text");
        clickCell(d, RowUseStep, 5);
        clickCell(d, RowStateCurrent, 1);
        press(d, "btnOk");
    });
    EXPECT_EQ(result, AdcConfigDialog::Ok);
    EXPECT_TRUE(changed);
    // 4.0 мА with "-" joins into the single field value 15.
    EXPECT_EQ(cfg.field(1, StepField::ValuePolarityCurrent), 15);
    // Typed 16 is stored as 15, the inverse of the display offset.
    EXPECT_EQ(cfg.field(1, StepField::MeasureChannel), 15);
    EXPECT_EQ(cfg.field(1, StepField::AmountAverage), 254);
    EXPECT_EQ(cfg.field(1, StepField::GainFactor), 8);  // the first empty place of the list
    // A text found nowhere in the resistor list is stored as 0.
    EXPECT_EQ(cfg.field(1, StepField::SupportingResistor), 0);
    // Column 5 is step 4, now marked as used.
    EXPECT_TRUE(cfg.stepUsed(4));
    EXPECT_EQ(cfg.field(0, StepField::StateCurrent), 0);
    // Unticking step 0's current state also leaves its current and polarity field at 0.
    EXPECT_EQ(cfg.field(0, StepField::ValuePolarityCurrent), 0);
}

// Each case edits its own step column; channel 1, pause 8 and 4 skipped are shown before.
TEST_F(AdcDialog, NumberCellsRefuseValuesOutsideTheirRange)
{
    const struct {
        int row;
        const char* typed;
        const char* shown;
    } cases[] = {
        {RowMeasureChannel, "0", "1"}, {RowMeasureChannel, "17", "1"}, {RowMeasureChannel, "16", "16"},
        {RowSkipped, "255", "4"},      {RowSkipped, "254", "254"},     {RowPause, "", "8"},
    };
    run(0, [&](AdcConfigDialog& d) {
        int column = 1;
        for (const auto& c : cases) {
            // The value goes through the cell editor, so the range check runs on commit. An empty
            // entry is turned back just as an out-of-range one is.
            typeInto(d, c.row, column, QString::fromLatin1(c.typed));
            EXPECT_EQ(cellOf(d, c.row, column).text(), c.shown) << c.row << " " << c.typed;
            ++column;
        }
        press(d, "btnCancel");
    });
}

TEST_F(AdcDialog, ANumberCellTakesOnlyDigitsAsTheyAreTyped)
{
    const struct {
        const char* keys;
        const char* typed;  // what the editor holds, and the cell afterwards
    } cases[] = {{"1,5", "15"}, {"1.2", "12"}, {"1 0", "10"}, {"x7y", "7"}, {"-12", "12"}, {"+3", "3"}};
    // All four number rows must filter keys the same way.
    const int rows[] = {RowMeasureChannel, RowPause, RowSkipped, RowAverage};
    run(0, [&](AdcConfigDialog& d) {
        for (int row : rows) {
            int column = 1;
            for (const auto& c : cases) {
                SCOPED_TRACE(std::to_string(row) + " " + c.keys);
                auto* edit = openEditor<QLineEdit>(d, row, column);
                ASSERT_NE(edit, nullptr);
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                QTest::keyClicks(edit, QString::fromLatin1(c.keys));
                // The editor already holds only digits before the commit, so the filtering happens
                // on keystrokes, not on leaving the cell.
                EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
                leaveEditor(edit);
                EXPECT_EQ(cellOf(d, row, column).text(), QString::fromLatin1(c.typed));
                ++column;
            }
        }
        press(d, "btnCancel");
    });
}

TEST_F(AdcDialog, EnterPressesTheFocusedButtonAndNothingElsewhere)
{
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        QStringList reached;
        QStringList pressed;
        run(0, [&](AdcConfigDialog& d) {
            // Context object for the spy connections; they are cut when it goes out of scope,
            // before the dialog returns.
            const QObject watching;
            // The buttons' commands are cut off: both would close the dialog.
            for (QPushButton* button : d.findChildren<QPushButton*>()) {
                // All clicked receivers are removed, so a press records its name without closing
                // the dialog.
                QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
                QObject::connect(button, &QPushButton::clicked, &watching,
                                 [&pressed, button] { pressed << button->objectName(); });
            }
            // Walks the whole focus chain once, keeping only widgets that Tab could reach.
            for (QWidget* w = d.nextInFocusChain(); w != &d; w = w->nextInFocusChain()) {
                if (!w->isVisible() || !w->isEnabled() || (w->focusPolicy() & Qt::TabFocus) == 0) continue;
                w->setFocus(Qt::TabFocusReason);
                // Enter is sent with KeypadModifier and Return without it, to whichever widget
                // actually holds focus.
                QTest::keyClick(d.focusWidget(), enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                QApplication::processEvents();
                reached << w->objectName();
            }
            d.reject();
        });
        // Every tab stop is reached, but Enter on the grid presses nothing, and each button is
        // pressed only while it holds focus.
        EXPECT_EQ(reached, QStringList({"SG", "btnOk", "btnCancel"})) << enter;
        EXPECT_EQ(pressed, QStringList({"btnOk", "btnCancel"})) << enter;
    }
}

// The button a showing ended on would take the next one's Enter.
TEST_F(AdcDialog, EveryShowingStartsAtTheGridWithAPlainMarkOnEveryControl)
{
    // One dialog object serves both showings, so whatever the first showing leaves behind can
    // reach the second.
    AdcConfigDialog dialog;
    for (const char* showing : {"first showing", "second showing"}) {
        SCOPED_TRACE(showing);
        onModal<AdcConfigDialog>([](AdcConfigDialog& d) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            const QList<QWidget*> controls = platform::widgets::testing::keyboardControls(d);
            EXPECT_EQ(QApplication::focusWidget(), &gridOf(d));
            EXPECT_TRUE(platform::widgets::testing::markedApart(gridOf(d), controls.last()));
            EXPECT_EQ(platform::widgets::testing::unmarkedControls(d), QStringList());
            // Focus is left on Cancel, set by a mouse reason, right before closing; the second
            // showing must undo this.
            d.findChild<QPushButton*>(QStringLiteral("btnCancel"))->setFocus(Qt::MouseFocusReason);
            d.reject();
        });
        // execute is called directly rather than through run, so the same object is reused.
        dialog.execute(cfg, QStringLiteral("Настройка"), 0, changed);
    }
}

TEST_F(AdcDialog, TabAndShiftTabReachEveryControl)
{
    // Level 0 and a level with hidden rows must give the same focus cycle.
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        run(level, [](AdcConfigDialog& d) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            const platform::widgets::testing::FocusWalk walk = platform::widgets::testing::walkFocus(d);
            EXPECT_EQ(walk.round.size(), 4);  // the grid, "Ok", "Отмена" and the grid again
            EXPECT_EQ(walk.forward, walk.round);
            EXPECT_EQ(walk.backward, QStringList(walk.round.rbegin(), walk.round.rend()));
            // The Tab order must follow the reading order of the controls.
            EXPECT_EQ(walk.forward, walk.reading);
            d.reject();
        });
    }
}

// Tab in an open cell edit takes what it holds, as leaving the cell does, and leaves the grid.
TEST_F(AdcDialog, TabInAnOpenCellTakesItAndLeavesTheGrid)
{
    run(0, [](AdcConfigDialog& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* edit = openEditor<QLineEdit>(d, RowSkipped, 1);
        ASSERT_NE(edit, nullptr);
        // Focus goes to the editor itself so that the Tab key below reaches it rather than the
        // grid.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("12"));
        // Tab must commit the text, close the editor and move focus out of the grid instead of to
        // the next cell.
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(cellOf(d, RowSkipped, 1).text(), "12");
        // No editor has opened on the next step's cell.
        EXPECT_EQ(gridOf(d).indexWidget(cellOf(d, RowSkipped, 2).index()), nullptr);
        EXPECT_EQ(d.focusWidget(), d.findChild<QPushButton*>(QStringLiteral("btnOk")));
        d.reject();
    });
}

TEST_F(AdcDialog, EveryCaptionAndCellShowsWholeAtTheDefaultSize)
{
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        run(level, [](AdcConfigDialog& d) {
            const QTableView& grid = gridOf(d);
            // QTableView declares sizeHintForColumn protected while QAbstractItemView makes it
            // public, hence the cast to the base.
            const auto* view = static_cast<const QAbstractItemView*>(&grid);
            for (int column = 0; column < kGridColumns; ++column)
                EXPECT_GE(grid.columnWidth(column), view->sizeHintForColumn(column)) << "column " << column;
            d.reject();
        });
    }
}

TEST_F(AdcDialog, ChoosingAnotherFilterAndOkReportsTheChange)
{
    const int32_t result = run(0, [&](AdcConfigDialog& d) {
        auto* combo = openEditor<QComboBox>(d, RowFilter, 1);
        ASSERT_NE(combo, nullptr);
        // The list has eight entries, and the stored code equals the chosen position: index 7 is
        // saved as 7.
        EXPECT_EQ(combo->count(), 8);
        EXPECT_EQ(combo->currentText(), "25 Hz");
        combo->setCurrentIndex(7);
        leaveEditor(combo);
        press(d, "btnOk");
    });
    EXPECT_EQ(result, AdcConfigDialog::Ok);
    EXPECT_TRUE(changed);
    EXPECT_EQ(cfg.field(0, StepField::FilterFrequency), 7);
}

TEST_F(AdcDialog, OkWithoutEditsReportsNoChange)
{
    // Level 2, with its hidden rows, must also return every value unchanged.
    EXPECT_EQ(run(2, [](AdcConfigDialog& d) { press(d, "btnOk"); }), AdcConfigDialog::Ok);
    EXPECT_FALSE(changed);
}

TEST_F(AdcDialog, CancelDropsTheEdits)
{
    // Copied before the run so that the whole configuration can be compared, not only the fields
    // touched.
    const TADCCfg before = cfg;
    const int32_t result = run(0, [&](AdcConfigDialog& d) {
        // A gain choice and a step toggle are both made, and then dropped by Cancel.
        chooseInto(d, RowGain, 1, 0);
        clickCell(d, RowUseStep, 1);
        press(d, "btnCancel");
    });
    EXPECT_EQ(result, AdcConfigDialog::Cancel);
    EXPECT_FALSE(changed);
    EXPECT_EQ(cfg, before);
}

// One Clear case: the access level, the answer given to the reset question, and the packed text
// expected afterwards.
struct ClearCase {
    int level;
    QMessageBox::StandardButton answer;
    const char* expectedPack;  // nullptr: the configuration stays as it was
};

const char* const kAllZero =
    "|1|1|1|1|1|1|6|6|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"
    "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|6|0|";
// kInternal with gain, filter, pauses and counts 0.
const char* const kInternalCleared =
    "|1|1|1|0|0|0|3|6|31|0|0|1|0|2|0|0|0|31|0|0|1|0|3|0|0|0|31|0|0|1|0|5|0|0|0|31|0|0|1|0|0|0|0|0|"
    "31|0|0|1|0|0|0|0|0|31|0|0|1|0|0|0|0|0|208|0|";

// Names the case by level and answer.
void PrintTo(const ClearCase& c, std::ostream* os)
{
    *os << "level " << c.level << (c.answer == QMessageBox::Ok ? " confirmed" : " cancelled");
}

class AdcDialogClear : public AdcDialog, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(AdcDialogClear, ClearAppliesTheResetOfTheLevelAtOnce)
{
    const ClearCase& c = GetParam();
    // Saved for comparison when the question is cancelled.
    const std::string before = cfg.packText();
    const int32_t result = run(c.level, [&](AdcConfigDialog& d) {
        // The question is modal too, so its handler is registered before the action that raises
        // it.
        onModal<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.text(), "Сбросить текущую конфигурацию АЦП?");
            EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "OK");
            EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Отмена");
            box.button(c.answer)->click();
        });
        action(d, "btnClear").trigger();
        // After a confirmed reset the average count reads 0; after a cancelled one it keeps 8.
        EXPECT_EQ(cellOf(d, RowAverage, 1).text(), c.expectedPack != nullptr ? "0" : "8");
        // The dialog is then cancelled, yet a confirmed reset stays in cfg: Clear writes the
        // configuration at once, not on Ok.
        press(d, "btnCancel");
    });
    EXPECT_EQ(result, AdcConfigDialog::Cancel);
    EXPECT_EQ(changed, c.expectedPack != nullptr);
    // Level 0 resets to kAllZero. Each other level tried keeps kInternal's steps and clears the
    // fields listed for kInternalCleared.
    EXPECT_EQ(cfg.packText(), c.expectedPack != nullptr ? std::string(c.expectedPack) : before);
}

// Levels 1, 3 and 7 all expect the same reset.
INSTANTIATE_TEST_SUITE_P(PerLevel, AdcDialogClear,
                         ::testing::Values(ClearCase{0, QMessageBox::Ok, kAllZero},
                                           ClearCase{1, QMessageBox::Ok, kInternalCleared},
                                           ClearCase{3, QMessageBox::Ok, kInternalCleared},
                                           ClearCase{7, QMessageBox::Ok, kInternalCleared},
                                           ClearCase{0, QMessageBox::Cancel, nullptr}));

// The question is a window of its own: it takes the focus from the open edit, which must stay open
// with its text until the answer.
TEST_F(AdcDialog, TheResetQuestionTakesNoOpenCellAndCancelLeavesTheEditWithItsText)
{
    QStringList questions;
    QString before;
    QString shownWhileAsked;
    run(0, [&](AdcConfigDialog& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        before = cellOf(d, RowSkipped, 1).text();
        auto* edit = openEditor<QLineEdit>(d, RowSkipped, 1);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("12"));
        onModal<QMessageBox>([&](QMessageBox& box) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            questions << box.text();
            shownWhileAsked = cellOf(d, RowSkipped, 1).text();
            // Escape answers the question as Cancel.
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        action(d, "btnClear").trigger();
        EXPECT_EQ(cellOf(d, RowSkipped, 1).text(), before);
        // The same editor object is still the cell's index widget, so it was neither closed nor
        // rebuilt.
        EXPECT_EQ(gridOf(d).indexWidget(cellOf(d, RowSkipped, 1).index()), edit);
        EXPECT_EQ(edit->text(), "12");
        d.reject();
    });
    EXPECT_EQ(questions, QStringList{"Сбросить текущую конфигурацию АЦП?"});
    EXPECT_EQ(shownWhileAsked, before);
    // Without this guard, a loaded value of 12 would hide whether the typed text had been
    // committed.
    EXPECT_NE(before, "12");
}

TEST_F(AdcDialog, TickingAnUnusedStepColoursItsColumnAtOnce)
{
    run(0, [&](AdcConfigDialog& d) {
        // Column 4 is step 3, unused in kInternal: its cells are light grey and its check cell a
        // darker grey.
        EXPECT_EQ(cellOf(d, RowVoltageChannel, 4).background().color(), QColor(234, 234, 234));
        EXPECT_EQ(cellOf(d, RowUseStep, 4).background().color(), QColor(216, 216, 216));
        clickCell(d, RowUseStep, 4);
        EXPECT_TRUE(ticked(d, RowUseStep, 4));
        // Ticking recolours the whole column at once, each row with its own colour, while the
        // dialog stays open.
        EXPECT_EQ(cellOf(d, RowVoltageChannel, 4).background().color(), QColor(255, 227, 227));
        EXPECT_EQ(cellOf(d, RowGain, 4).background().color(), QColor(227, 227, 255));
        EXPECT_EQ(cellOf(d, RowAverage, 4).background().color(), QColor(215, 255, 255));
        press(d, "btnCancel");
    });
}

TEST_F(AdcDialog, HintsFollowTheToggleAndTheMenuItem)
{
    // Step 0 gets a current whose hint reads 0.5 мА.
    cfg.storeField(0, StepField::ValuePolarityCurrent, 2);
    run(0, [&](AdcConfigDialog& d) {
        QAction& toggle = action(d, "btnHint");
        QAction& item = action(d, "mi6");
        // Hints are off when the dialog opens, so cell hints are empty.
        EXPECT_EQ(d.cellHint(RowCurrentValue, 1), "");
        EXPECT_EQ(toggle.toolTip(), "Подсказки [выкл]");
        toggle.trigger();
        // The toggle and mi6 share one checked state, and either of them switches hints.
        EXPECT_TRUE(item.isChecked());
        EXPECT_EQ(toggle.toolTip(), "Подсказки [вкл]");
        EXPECT_EQ(d.cellHint(RowCurrentValue, 1), "Значение тока 0.5 мА");
        EXPECT_EQ(d.cellHint(RowUseStep, 4), "Выкл");
        EXPECT_EQ(d.cellHint(RowUseStep, 1), "Вкл");
        EXPECT_EQ(d.cellHint(RowMeasureChannel, 1), "Канал 1");
        EXPECT_EQ(d.cellHint(RowResistor, 1), "Опорное сопротивление 150 Ом");
        // Row 0 and column 0 give no hint even with hints on.
        EXPECT_EQ(d.cellHint(0, 1), "");
        EXPECT_EQ(d.cellHint(RowGain, 0), "");
        // Switching hints off through mi6 unticks the toggle and empties the hints again.
        item.trigger();
        EXPECT_FALSE(toggle.isChecked());
        EXPECT_EQ(toggle.toolTip(), "Подсказки [выкл]");
        EXPECT_EQ(d.cellHint(RowCurrentValue, 1), "");
        press(d, "btnCancel");
    });
}

}  // namespace
