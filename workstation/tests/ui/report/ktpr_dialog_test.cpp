// The KTPR dialog offscreen: what the operator types reaches the protocol and the ini file,
// closing a changed dialog asks whether to keep the changes, and Enter presses only a focused button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>

#include "core/testing/recording_help_viewer.h"
#include "core/testing/scripted_prompter.h"
#include "report/ktpr_dialog.h"
#include "widgets/number_edit.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

// Display text of a cell, read from the model rather than from the painted view.
QString cellText(const QTableView& grid, int row, int column)
{
    return grid.model()->index(row, column).data().toString();
}

// The cell's editor after a double click; none when the cell is not editable.
QLineEdit* openCell(QTableView& grid, int row, int column)
{
    // The single click first makes the cell current, so the double click that follows opens its
    // editor. The dialog places that editor as the cell's index widget, which is why it is looked
    // up there.
    const QModelIndex index = grid.model()->index(row, column);
    const QPoint cell = grid.visualRect(index).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    return qobject_cast<QLineEdit*>(grid.indexWidget(index));
}

// The text is typed over what the cell holds and Enter ends the typing (the view takes the text
// once the events that follow Enter are handled).
void typeIntoCell(QTableView& grid, int row, int column, const QString& text)
{
    QLineEdit* editor = openCell(grid, row, column);
    ASSERT_NE(editor, nullptr);
    // Selecting everything makes the keystrokes replace the cell's text rather than add to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit that follows Enter is queued, so a caller reading the cell right after would
    // otherwise see the old text.
    QApplication::processEvents();
}

class KtprDialogTest : public ::testing::Test {
protected:
    KtprDialogTest() { guiApp(); }

    // Runs the dialog with `operate` acting on it once it is shown; a dialog `operate` left open is
    // closed without a question.
    std::optional<report::KtprHandOver> run(const std::function<void()>& operate)
    {
        // A zero timer runs only once `run` has entered the dialog's event loop, so `operate` sees
        // a shown dialog. Because the timer is tied to `dialog_`, it is dropped if the dialog goes
        // away first.
        QTimer::singleShot(0, &dialog_, [this, operate] {
            operate();
            // `done` returns from `run` without the closing question, so a test never hangs on a
            // dialog left open.
            if (dialog_.isVisible()) dialog_.done(QDialog::Rejected);
        });
        // The first two texts fill column 0 of the two thermometer rows and the last two fill
        // column 1, as the swap test reads them back.
        return dialog_.run(
            {QStringLiteral("ТС-1"), QStringLiteral("ТС-2"), QStringLiteral("11"), QStringLiteral("22")});
    }
    // Buttons are found by object name; a name that is missing gives a null pointer here.
    void click(const char* name) { dialog_.findChild<QPushButton*>(QLatin1String(name))->click(); }
    // The rows the view of the error table knows of.
    int shownPoints() const { return dialog_.calcGrid()->verticalHeader()->count(); }
    // A right click on a row of the error table; the popup's entry, empty when none is shown.
    QString popupOnPoint(int row)
    {
        // The context menu event is sent straight to the viewport at the row's centre, so no real
        // mouse is needed.
        QTableView* grid = dialog_.calcGrid();
        const QPoint cell = grid->visualRect(grid->model()->index(row, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, cell, grid->viewport()->mapToGlobal(cell));
        QApplication::sendEvent(grid->viewport(), &event);
        auto* menu = dialog_.findChild<QMenu*>();
        // The dialog keeps one QMenu child; when it was not shown for this row the entry is empty.
        // Hiding it afterwards makes a later call see only what that call shows.
        const QString entry = menu->isVisible() ? menu->actions().front()->text() : QString();
        menu->hide();
        return entry;
    }
    // Triggers the first entry of the last popup, which is the deletion of the point it named.
    void deletePoint() { dialog_.findChild<QMenu*>()->actions().front()->trigger(); }

    // Members are built in declaration order. The temporary folder must exist before the ini file
    // takes its path, and the dialog comes last because it refers to the ini file, the prompter
    // and the help viewer.
    QTemporaryDir dir_;
    ProgramIni ini_{dir_.path() + QLatin1Char('/')};
    ScriptedPrompter prompter_;
    RecordingHelpViewer help_;
    ui::KtprDialog dialog_{ini_, prompter_, help_};
};

TEST_F(KtprDialogTest, TheFormulaFillsTheTableAndProtocolHandsItOver)
{
    QString shownDeviation;
    QString hotOfFirst;
    const auto handOver = run([&] {
        // Read before the swap, so the first thermometer is still the cold one.
        hotOfFirst = cellText(*dialog_.termGrid(), 0, 2);
        click("btnChange");
        dialog_.formulaButton(report::FormulaLinear)->click();
        typeText(*dialog_.x0Edit(), QStringLiteral("0.1"));
        typeText(*dialog_.x1Edit(), QStringLiteral("0.004"));
        typeIntoCell(*dialog_.calcGrid(), 0, 0, QStringLiteral("50"));
        typeIntoCell(*dialog_.calcGrid(), 0, 1, QStringLiteral("20"));
        click("btnCalc");
        // Linear formula: 0.1 + 0.004 × 20 = 0.18. Column 1 holds the 20 it is multiplied by, and
        // the grid shows the result with five decimals as 0.18000.
        shownDeviation = cellText(*dialog_.calcGrid(), 0, 2);
        click("btnHelp");
        click("btnOk");
    });
    EXPECT_EQ(hotOfFirst, QStringLiteral("холодный"));
    EXPECT_EQ(shownDeviation, QStringLiteral("0.18000"));
    ASSERT_TRUE(handOver);
    EXPECT_TRUE(handOver->firstHot);
    EXPECT_FALSE(handOver->percent);
    ASSERT_EQ(handOver->deviation.size(), 1u);
    EXPECT_NEAR(static_cast<double>(handOver->deviation[0]), 0.18, 1e-12);
    // The ini file keeps the shortest form, "0.18". After the one swap "Cold&Hot" is 1, which
    // matches `firstHot` being true.
    EXPECT_EQ(ini_.readText(ini_sections::kKtprProtocol, QStringLiteral("Deviation[1]")), QStringLiteral("0.18"));
    EXPECT_EQ(ini_.readText(ini_sections::kKtprProtocol, QStringLiteral("Cold&Hot")), QStringLiteral("1"));
    EXPECT_EQ(help_.shown, QStringList{QStringLiteral("checkprotocolktpr")});
    // Leaving with "Протокол" asks nothing, unlike closing a changed dialog.
    EXPECT_TRUE(prompter_.shown().isEmpty());
}

TEST_F(KtprDialogTest, TheThermometerGridShowsTheHotOneInMaroonAndTheColdOneInNavy)
{
    // Maroon is 0x80 red only and navy is 0x80 blue only; each colour goes with a type, not with a
    // row.
    const QColor maroon(0x80, 0, 0);
    const QColor navy(0, 0, 0x80);
    struct Shown {
        QStringList types;
        QList<QColor> colours;
    };
    const auto shown = [this] {
        Shown s;
        for (int row = 0; row < 2; ++row) {
            const QModelIndex type = dialog_.termGrid()->model()->index(row, 2);
            s.types << type.data().toString();
            s.colours << type.data(Qt::ForegroundRole).value<QColor>();
        }
        return s;
    };
    Shown before;
    Shown swapped;
    QStringList thermometers;
    run([&] {
        before = shown();
        click("btnChange");
        // The swap exchanges only the type column and its colours; the thermometers stay in their
        // rows.
        swapped = shown();
        for (int column : {0, 1})
            thermometers << cellText(*dialog_.termGrid(), 0, column) << cellText(*dialog_.termGrid(), 1, column);
        click("btnOk");
    });
    EXPECT_EQ(thermometers, (QStringList{QStringLiteral("ТС-1"), QStringLiteral("ТС-2"), QStringLiteral("11"),
                                         QStringLiteral("22")}));
    EXPECT_EQ(before.types, (QStringList{QStringLiteral("холодный"), QStringLiteral("горячий")}));
    EXPECT_EQ(before.colours, (QList<QColor>{navy, maroon}));
    EXPECT_EQ(swapped.types, (QStringList{QStringLiteral("горячий"), QStringLiteral("холодный")}));
    EXPECT_EQ(swapped.colours, (QList<QColor>{maroon, navy}));
}

// A designation longer than anything else of the grid is whole, and so is every other text.
TEST_F(KtprDialogTest, EveryTextOfTheThermometerGridIsWhole)
{
    const QString designation = QStringLiteral("ТСП-9201-01-Pt100-кл.А-4пр-d8x160-200-В3-Ex");
    QStringList cut;
    bool scrolled = true;
    int lastColumnEnd = 0;
    int gridWidth = -1;
    // This test calls `dialog_.run` directly, because the timer closes the dialog itself once the
    // grid is laid out.
    QTimer::singleShot(0, &dialog_, [&] {
        const QTableView& grid = *dialog_.termGrid();
        // Each side of a cell keeps the focus frame margin plus one pixel. With a margin of 2, for
        // example, a text needs 6 pixels more than its advance.
        const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            for (int column = 0; column < grid.model()->columnCount(); ++column) {
                const QModelIndex index = grid.model()->index(row, column);
                const QString text = index.data().toString();
                // A text counts as cut when it and its margins are wider than the cell's
                // rectangle.
                if (grid.fontMetrics().horizontalAdvance(text) + margins > grid.visualRect(index).width()) cut << text;
            }
        }
        const int last = grid.model()->columnCount() - 1;
        // Counted as scrolled when the scroll bar shows or when the last column reaches past the
        // viewport's right edge.
        scrolled = grid.horizontalScrollBar()->isVisible() ||
                   grid.columnViewportPosition(last) + grid.columnWidth(last) > grid.viewport()->width();
        lastColumnEnd = grid.columnViewportPosition(last) + grid.columnWidth(last);
        gridWidth = grid.viewport()->width();
        dialog_.done(QDialog::Rejected);
    });
    dialog_.run({designation, QStringLiteral("ТС-2"), QStringLiteral("11"), QStringLiteral("22")});
    EXPECT_EQ(cut, QStringList{});
    EXPECT_FALSE(scrolled);
    EXPECT_EQ(lastColumnEnd, gridWidth) << "the last column fills the grid";
}

// A designation as long as a short text may be: the dialog keeps within the screen and the
// designation can be scrolled into sight to its last letter; a shorter pair after it narrows the
// dialog again.
TEST_F(KtprDialogTest, ALongDesignationKeepsTheDialogOnTheScreenAndAShorterPairNarrowsIt)
{
    QString designation = QStringLiteral("ТСП-9201-01 Pt100 кл.А 4пр");
    // Repeats the tail until the text is at least 200 characters, then cuts it to exactly 200.
    while (designation.size() < 200)
        designation += QStringLiteral(" d8x160-В3-Ex");
    designation.truncate(200);
    struct Shown {
        int width = 0;
        bool designationWhole = false;
        bool endInSight = false;
        bool rowsInSight = false;
    };
    const auto shownPair = [this](const QString& first) {
        Shown shown;
        // `shown` is captured by reference; that holds because `run` blocks until the timer's code
        // has closed the dialog.
        QTimer::singleShot(0, &dialog_, [&] {
            QTableView& grid = *dialog_.termGrid();
            shown.width = dialog_.frameGeometry().width();
            const QModelIndex cell = grid.model()->index(0, 0);
            const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
            // The first column alone must fit the whole designation with its margins, even if that
            // makes the grid scroll.
            shown.designationWhole = grid.fontMetrics().horizontalAdvance(first) + margins <= grid.columnWidth(0);
            QScrollBar& bar = *grid.horizontalScrollBar();
            // Steps the scroll bar from its start until the cell's right edge lands inside the
            // viewport, so a long first column can still be brought fully into sight.
            for (int value = bar.minimum(); value <= bar.maximum() && !shown.endInSight; ++value) {
                bar.setValue(value);
                const int end = grid.visualRect(cell).right();
                shown.endInSight = end >= 0 && end < grid.viewport()->width();
            }
            const int lastRow = grid.model()->rowCount() - 1;
            // The last row's bottom must lie within the viewport, so a horizontal scroll bar must
            // not hide a row.
            shown.rowsInSight =
                grid.rowViewportPosition(lastRow) + grid.rowHeight(lastRow) <= grid.viewport()->height();
            dialog_.done(QDialog::Rejected);
        });
        dialog_.run({first, QStringLiteral("ТС-2"), QStringLiteral("11"), QStringLiteral("22")});
        return shown;
    };
    const int screen = dialog_.screen()->availableGeometry().width();
    const Shown shortPair = shownPair(QStringLiteral("ТС-1"));
    const Shown longPair = shownPair(designation);
    // The dialog's outer width is capped by the smaller of the available screen width and 1024.
    EXPECT_LE(longPair.width, std::min(screen, 1024));
    EXPECT_TRUE(longPair.designationWhole);
    EXPECT_TRUE(longPair.endInSight) << "the end of the designation can be scrolled into sight";
    EXPECT_TRUE(longPair.rowsInSight);
    // A third run with the short pair must come back to the first width, so the widening does not
    // carry over from one run to the next.
    const Shown again = shownPair(QStringLiteral("ТС-1"));
    EXPECT_EQ(again.width, shortPair.width);
    EXPECT_TRUE(again.endInSight);
}

TEST_F(KtprDialogTest, TheErrorIsTypedOnlyForTheTable)
{
    bool errorOpensWithAFormula = true;
    const auto handOver = run([&] {
        dialog_.formulaButton(report::FormulaLinear)->click();
        typeIntoCell(*dialog_.calcGrid(), 0, 0, QStringLiteral("50"));
        // Under a formula the error column is computed, so a double click opens no editor there.
        errorOpensWithAFormula = openCell(*dialog_.calcGrid(), 0, 2) != nullptr;
        dialog_.formulaButton(report::FormulaTable)->click();
        // A comma is taken as the decimal point, so "0,25" becomes 0.25.
        typeIntoCell(*dialog_.calcGrid(), 0, 2, QStringLiteral("0,25"));
        click("btnOk");
    });
    EXPECT_FALSE(errorOpensWithAFormula);
    ASSERT_TRUE(handOver);
    EXPECT_EQ(handOver->tx, std::vector<long double>{50.0L});
    ASSERT_EQ(handOver->deviation.size(), 1u);
    EXPECT_DOUBLE_EQ(static_cast<double>(handOver->deviation[0]), 0.25);
}

TEST_F(KtprDialogTest, AddedAndDeletedPointsReachTheGrid)
{
    std::vector<int> rows;
    QString newPoint;
    QStringList entries;
    // Adding points changes the dialog, so "Отмена" asks; the scripted No closes it without
    // saving.
    prompter_.script({Button::No});
    run([&] {
        rows.push_back(shownPoints());
        click("btnAdd");
        click("btnAdd");
        // One row at the start and two added make 3; a new point starts at 0.00000.
        rows.push_back(shownPoints());
        newPoint = cellText(*dialog_.calcGrid(), 2, 0);
        typeIntoCell(*dialog_.calcGrid(), 1, 0, QStringLiteral("40"));
        // The popup names the point by its temperature with five decimals.
        entries << popupOnPoint(1);
        deletePoint();
        rows.push_back(shownPoints());
        // After the deletion leaves two rows, a right click on row 0 shows no menu, so the entry
        // is empty.
        entries << popupOnPoint(0);
        click("btnClose");
    });
    EXPECT_EQ(rows, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(newPoint, QStringLiteral("0.00000"));
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Удалить точку 40.00000 °C"), QString()}));
}

TEST_F(KtprDialogTest, ACellTakesOnlyWhatCanBePartOfANumberAndShowsItWithFiveDecimals)
{
    const struct {
        QString keys;
        QString typed;  // what the editor holds
        QString shown;
    } cases[] = {
        {QStringLiteral("0,05"), QStringLiteral("0,05"), QStringLiteral("0.05000")},
        {QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("20.00000")},
        {QStringLiteral("x7y"), QStringLiteral("7"), QStringLiteral("7.00000")},
        {QStringLiteral("1.2,5"), QStringLiteral("1.25"), QStringLiteral("1.25000")},
        {QStringLiteral("-3-"), QStringLiteral("-3"), QStringLiteral("-3.00000")},
        {QStringLiteral("+1e3"), QStringLiteral("+13"), QStringLiteral("13.00000")},
    };
    run([&] {
        // The table formula makes all three columns editable, so every case is tried in each of
        // them.
        dialog_.formulaButton(report::FormulaTable)->click();
        for (int column : {0, 1, 2}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(c.keys.toStdString() + " in column " + std::to_string(column));
                QLineEdit* editor = openCell(*dialog_.calcGrid(), 0, column);
                ASSERT_NE(editor, nullptr);
                editor->selectAll();
                // Delete clears the selected text, so the editor holds only what the filter let
                // through. For example, "x7y" gives "7", a second separator in "1.2,5" is dropped
                // to give "1.25", a minus is kept only in front, and "e" is refused, so "+1e3"
                // becomes "+13" and is shown as "13.00000".
                QTest::keyClick(editor, Qt::Key_Delete);
                QTest::keyClicks(editor, c.keys);
                EXPECT_EQ(editor->text(), c.typed);
                QTest::keyClick(editor, Qt::Key_Return);
                QApplication::processEvents();
                EXPECT_EQ(cellText(*dialog_.calcGrid(), 0, column), c.shown);
            }
        }
    });
}

TEST_F(KtprDialogTest, EnterSwapsThePairOnlyWhenChangeHasTheFocus)
{
    QStringList reached;
    QStringList swappedAt;
    bool alwaysOpen = true;
    const auto handOver = run([&] {
        // The other buttons' commands are cut off: "Протокол" and "Отмена" would close the dialog.
        for (QPushButton* button : dialog_.findChildren<QPushButton*>()) {
            // `btnChange` keeps its command; it is the only one whose effect is watched.
            if (button->objectName() != QLatin1String("btnChange"))
                QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        }
        QString firstType = cellText(*dialog_.termGrid(), 0, 2);
        // Tab stops at the chosen formula only: each is chosen in turn.
        for (int formula : {report::FormulaLinear, report::FormulaInverse, report::FormulaTable}) {
            dialog_.formulaButton(formula)->click();
            // The callback notes each control reached and whether the first row's type changed
            // since its last look. It also notes whether the dialog stayed open.
            pressEnterEverywhere(dialog_, [&](QWidget& control) {
                reached << control.objectName();
                if (cellText(*dialog_.termGrid(), 0, 2) != firstType) swappedAt << control.objectName();
                firstType = cellText(*dialog_.termGrid(), 0, 2);
                alwaysOpen = alwaysOpen && dialog_.isVisible();
            });
        }
    });
    for (const char* control : {"asgTerm", "btnChange", "edR", "rb01", "rb02", "rb03", "edX0", "edX1", "asgCalc",
                                "btnAdd", "btnOk", "btnClose", "btnHelp"})
        EXPECT_TRUE(reached.contains(QLatin1String(control))) << control;
    // One swap for each of the three formula rounds, and each at `btnChange`; Enter on any other
    // control swaps nothing.
    EXPECT_EQ(swappedAt, QStringList(3, QStringLiteral("btnChange")));
    EXPECT_TRUE(alwaysOpen);
    // The dialog is closed only by `run`'s reject, so nothing is handed over and nothing is asked.
    EXPECT_FALSE(handOver);
    EXPECT_TRUE(prompter_.shown().isEmpty());
}

// Tab and Shift+Tab go through the formula choice at the chosen formula only, whichever the ini
// file holds, and stop at no other.
TEST_F(KtprDialogTest, TabEntersTheFormulaChoiceAtTheChosenFormula)
{
    const struct {
        int formula;
        QString chosen;
    } cases[] = {{report::FormulaLinear, QStringLiteral("rb01")},
                 {report::FormulaInverse, QStringLiteral("rb02")},
                 {report::FormulaTable, QStringLiteral("rb03")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // The formula is written before `run`, so the dialog starts with it chosen from the ini
        // file.
        ASSERT_TRUE(
            ini_.writeValues(ini_sections::kKtprProtocol, {{QStringLiteral("Formula"), QString::number(c.formula)}}));
        QStringList forward;
        QStringList backward;
        run([&] {
            // Keyboard focus moves only within the active window, so the walk waits for it.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
            // Through every control from the cable resistance to the table and back.
            const auto walk = [this](QWidget* from, QWidget* to, Qt::Key key, QStringList& formulas) {
                from->setFocus(Qt::TabFocusReason);
                // The walk stops at the target or after ten keys, so a target that is never
                // reached cannot loop forever. Every radio button passed on the way is noted.
                for (int step = 0; step < 10 && dialog_.focusWidget() != to; ++step) {
                    QTest::keyClick(dialog_.focusWidget(), key,
                                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                    if (qobject_cast<QRadioButton*>(dialog_.focusWidget()) != nullptr)
                        formulas << dialog_.focusWidget()->objectName();
                }
            };
            walk(dialog_.cableEdit(), dialog_.calcGrid(), Qt::Key_Tab, forward);
            walk(dialog_.calcGrid(), dialog_.cableEdit(), Qt::Key_Backtab, backward);
        });
        // Only the chosen button is met in each direction; the other two are skipped by Tab and
        // Shift+Tab.
        EXPECT_EQ(forward, QStringList{c.chosen});
        EXPECT_EQ(backward, QStringList{c.chosen});
    }
}

// Tab and Shift+Tab in an open cell of the error table take its typing, as Enter does, and leave
// the table for the control before or after it.
TEST_F(KtprDialogTest, TabInAnOpenCellTakesItsTypingAndLeavesTheTable)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString reached;
    } cases[] = {{Qt::Key_Tab, Qt::NoModifier, QStringLiteral("btnAdd")},
                 {Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("rb03")}};
    run([&] {
        dialog_.formulaButton(report::FormulaTable)->click();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.reached.toStdString());
            QLineEdit* editor = openCell(*dialog_.calcGrid(), 0, 1);
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("2,5"));
            QTest::keyClick(editor, c.key, c.modifiers);
            QApplication::processEvents();
            EXPECT_EQ(cellText(*dialog_.calcGrid(), 0, 1), QStringLiteral("2.50000"));
            // No editor is open in the next cell, so Tab left the table rather than moving along
            // the row.
            EXPECT_EQ(dialog_.calcGrid()->indexWidget(dialog_.calcGrid()->model()->index(0, 2)), nullptr);
            ASSERT_NE(dialog_.focusWidget(), nullptr);
            EXPECT_EQ(dialog_.focusWidget()->objectName(), c.reached);
        }
    });
}

TEST_F(KtprDialogTest, EveryWayOfClosingTakesTheOpenTypingBeforeTheQuestion)
{
    // Typing left open, in a number edit or in a cell of the error table: the widget holding it.
    const struct {
        const char* name;
        std::function<QWidget*()> type;
        QString key;
        QString stored;
        // Because Escape undoes the typing in a cell, that one combination is skipped below.
        bool escapeCloses;  // in a cell, Escape undoes the typing instead
    } typings[] = {
        {"x0",
         [this]() -> QWidget* {
             QLineEdit* edit = dialog_.x0Edit();
             edit->setFocus();
             edit->selectAll();
             QTest::keyClicks(edit, QStringLiteral("0,2"));
             return edit;
         },
         QStringLiteral("X0"), QStringLiteral("0.2"), true},
        {"cell",
         [this]() -> QWidget* {
             QLineEdit* editor = openCell(*dialog_.calcGrid(), 0, 0);
             if (editor == nullptr) return nullptr;
             editor->selectAll();
             QTest::keyClicks(editor, QStringLiteral("40"));
             return editor;
         },
         QStringLiteral("Tx[1]"), QStringLiteral("40"), false},
    };
    const struct {
        const char* name;
        std::function<void(QWidget& typing)> close;
    } ways[] = {
        {"Escape", [](QWidget& typing) { QTest::keyClick(&typing, Qt::Key_Escape); }},
        {"title bar", [this](QWidget&) { dialog_.close(); }},
        {"Отмена", [this](QWidget&) { testing::click(*dialog_.findChild<QPushButton*>(QStringLiteral("btnClose"))); }},
    };
    for (const auto& t : typings) {
        for (const auto& w : ways) {
            if (!t.escapeCloses && w.name == std::string("Escape")) continue;
            SCOPED_TRACE(std::string(t.name) + " closed by " + w.name);
            // Removing the file and counting the questions asked so far let each combination be
            // judged only by what it did itself.
            QFile::remove(ini_.path());
            prompter_.script({Button::Yes});
            const qsizetype asked = prompter_.shown().size();
            bool typed = false;
            bool closed = false;
            const auto handOver = run([&] {
                QWidget* typing = t.type();
                typed = typing != nullptr;
                if (typing != nullptr) w.close(*typing);
                closed = !dialog_.isVisible();
            });
            EXPECT_TRUE(typed);
            EXPECT_TRUE(closed);
            EXPECT_FALSE(handOver);
            EXPECT_EQ(prompter_.texts().mid(asked),
                      QStringList{QStringLiteral("Параметры были изменены. Сохранить изменения?")});
            // The Yes answer saves the typing that was still open when the dialog closed.
            EXPECT_EQ(ini_.readText(ini_sections::kKtprProtocol, t.key), t.stored);
        }
    }
}

// As in every grid, Escape in an open cell undoes its typing; the next one closes the dialog.
TEST_F(KtprDialogTest, EscapeInAnOpenCellUndoesItsTypingAndAgainClosesTheDialog)
{
    QString afterFirst;
    bool openAfterFirst = false;
    bool closed = false;
    const auto handOver = run([&] {
        const QString before = cellText(*dialog_.calcGrid(), 0, 0);
        QLineEdit* editor = openCell(*dialog_.calcGrid(), 0, 0);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("40"));
        QTest::keyClick(editor, Qt::Key_Escape);
        afterFirst = cellText(*dialog_.calcGrid(), 0, 0);
        openAfterFirst = dialog_.isVisible();
        EXPECT_EQ(afterFirst, before);
        // The second Escape goes to the grid itself, where no cell is open, and closes the dialog
        // without a question, since nothing was changed.
        QTest::keyClick(dialog_.calcGrid(), Qt::Key_Escape);
        closed = !dialog_.isVisible();
    });
    EXPECT_TRUE(openAfterFirst);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(handOver);
    EXPECT_TRUE(prompter_.shown().isEmpty());
}

TEST_F(KtprDialogTest, ClosingAChangedDialogAsksAndHandsNothingOver)
{
    const struct {
        const char* name;
        Button answer;
        bool saved;
    } cases[] = {{"Yes", Button::Yes, true}, {"No", Button::No, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ini_.path());
        prompter_.script({c.answer});
        const auto handOver = run([&] {
            typeText(*dialog_.cableEdit(), QStringLiteral("0.3"));
            // Letters are refused as keys, so the cell stays empty.
            typeIntoCell(*dialog_.calcGrid(), 0, 0, QStringLiteral("abc"));
            EXPECT_EQ(cellText(*dialog_.calcGrid(), 0, 0), QString());
            click("btnClose");
        });
        EXPECT_FALSE(handOver);
        EXPECT_EQ(prompter_.texts().last(), QStringLiteral("Параметры были изменены. Сохранить изменения?"));
        // The ini file was removed before each case, so the key exists only if this case's Yes
        // saved it.
        EXPECT_EQ(ini_.hasKey(ini_sections::kKtprProtocol, QStringLiteral("R")), c.saved);
    }
}

TEST_F(KtprDialogTest, TextThatIsNoNumberIsRefusedWithAMessageAndTheLastNumberGoesOn)
{
    const struct {
        const char* name;
        QLineEdit* edit;
        QString good;
        QString shown;
    } edits[] = {{"R", dialog_.cableEdit(), QStringLiteral("0.25"), QStringLiteral("0.25")},
                 {"X0", dialog_.x0Edit(), QStringLiteral("0,1"), QStringLiteral("0.1")},
                 {"X1", dialog_.x1Edit(), QStringLiteral("4e-3"), QStringLiteral("0.004")}};
    const struct {
        QString text;
        Finish finish;
    } bad[] = {{QStringLiteral("abc"), Finish::Enter},
               {QString(), Finish::Leave},
               {QStringLiteral("0.3 Ом"), Finish::Enter},
               {QStringLiteral("1..2"), Finish::Leave}};
    const auto handOver = run([&] {
        dialog_.formulaButton(report::FormulaLinear)->click();
        typeIntoCell(*dialog_.calcGrid(), 0, 0, QStringLiteral("50"));
        typeIntoCell(*dialog_.calcGrid(), 0, 1, QStringLiteral("20"));
        for (const auto& e : edits) {
            SCOPED_TRACE(e.name);
            typeText(*e.edit, e.good);
            EXPECT_EQ(e.edit->text(), e.shown);
            for (const auto& b : bad) {
                SCOPED_TRACE(b.text.toStdString());
                typeText(*e.edit, b.text, b.finish);
                EXPECT_EQ(e.edit->text(), e.shown);
            }
        }
        click("btnOk");
    });
    EXPECT_EQ(prompter_.texts(),
              QStringList(std::size(edits) * std::size(bad), QStringLiteral("Значение должно быть числом")));
    ASSERT_TRUE(handOver);
    EXPECT_DOUBLE_EQ(static_cast<double>(handOver->cableR), 0.25);
    ASSERT_EQ(handOver->deviation.size(), 1u);
    // The good X0 and X1 survive the bad texts: 0.1 + 0.004 × 20.
    EXPECT_NEAR(static_cast<double>(handOver->deviation[0]), 0.1 + 0.004 * 20, 1e-12);
    for (const auto& e : edits)
        EXPECT_EQ(ini_.readText(ini_sections::kKtprProtocol, QString::fromLatin1(e.name)), e.shown);
}

TEST_F(KtprDialogTest, EnterInANumberEditTakesTheNumberAndPressesNoButton)
{
    const struct {
        const char* key;
        QLineEdit* edit;
    } edits[] = {{"R", dialog_.cableEdit()}, {"X0", dialog_.x0Edit()}, {"X1", dialog_.x1Edit()}};
    bool openAfterEnter = true;
    bool cellEditor = false;
    QString typeOfFirst;
    const auto handOver = run([&] {
        for (const auto& e : edits) {
            e.edit->setFocus();
            e.edit->selectAll();
            QTest::keyClicks(e.edit, QStringLiteral("12,5"));
            QTest::keyClick(e.edit, Qt::Key_Return);
            openAfterEnter = openAfterEnter && dialog_.isVisible();
        }
        // A cell of the table, opened by a double click.
        QTableView* grid = dialog_.calcGrid();
        const QPoint cell = grid->visualRect(grid->model()->index(0, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QWidget* editor = grid->indexWidget(grid->model()->index(0, 0));
        // When no editor opens, `cellEditor` stays false and the test fails on that check instead
        // of crashing.
        if (editor != nullptr) {
            QTest::keyClicks(editor, QStringLiteral("12,5"));
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
        }
        cellEditor = editor != nullptr;
        openAfterEnter = openAfterEnter && dialog_.isVisible();
        // The type of the first thermometer is still cold, so Enter did not press "Сменить".
        typeOfFirst = cellText(*dialog_.termGrid(), 0, 2);
        click("btnOk");
    });
    EXPECT_TRUE(openAfterEnter);
    EXPECT_TRUE(cellEditor);
    EXPECT_EQ(typeOfFirst, QStringLiteral("холодный"));
    ASSERT_TRUE(handOver);
    EXPECT_FALSE(handOver->firstHot);
    EXPECT_DOUBLE_EQ(static_cast<double>(handOver->cableR), 12.5);
    for (const auto& e : edits)
        EXPECT_EQ(ini_.readText(ini_sections::kKtprProtocol, QString::fromLatin1(e.key)), QStringLiteral("12.5"));
    EXPECT_EQ(ini_.readText(ini_sections::kKtprProtocol, QStringLiteral("Tx[1]")), QStringLiteral("12.5"));
    EXPECT_TRUE(prompter_.shown().isEmpty());
}

}  // namespace
}  // namespace workstation::testing
