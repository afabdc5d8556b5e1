// An open cell edit at the program's questions, asked in real message boxes and answered by keys,
// on a platform where a box takes the focus from the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/channels/channel_columns.h"
#include "core/project/project_commands.h"
#include "core/vocabulary/vocabulary.h"
#include "fake_vesk.h"
#include "main_actions.h"
#include "message_box_prompter.h"
#include "pages/channels_page.h"
#include "pages/point_group.h"
#include "thermometers/thermometer_editor.h"
#include "thermometers/thermometer_library_page.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

using ui::MainWindow;

enum class Answer { Yes, No, Cancel };

// Answers the boxes in turn with a key to the active modal box, as the operator would, and
// records the questions.
class KeyAnswers {
public:
    // Polls every 10 ms for an active modal message box, so boxes opened inside a command's own
    // modal loop are still answered; polling lasts as long as this object, which each test scopes
    // to one leaving command.
    explicit KeyAnswers(QList<Answer> answers) : answers_(std::move(answers))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] { answerOpenBox(); });
        poll_.start(10);
    }

    // The text of each box answered, in order; the tests compare its size with the number of
    // answers they scripted.
    QStringList questions;

private:
    void answerOpenBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box is answered only once, and only after it has become the active window, so the key
        // goes to the box and not to the window behind it.
        if (box == nullptr || box == answered_ || !box->isActiveWindow()) return;
        answered_ = box;
        questions << box->text();
        // Once the scripted answers run out, any further box is escaped, and the extra question
        // shows up as a size mismatch in the test.
        const Answer answer = answers_.isEmpty() ? Answer::Cancel : answers_.takeFirst();
        if (answer == Answer::Yes) {
            QTest::keyClick(box, Qt::Key_Return);  // "Да" is the default
        } else if (answer == Answer::Cancel) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            // The button is given focus and pressed with Space, because Return would press the
            // default "Да" instead.
            QPushButton* no = buttonOf(*box, QStringLiteral("Нет"));
            no->setFocus();
            QTest::keyClick(no, Qt::Key_Space);
        }
    }

    static QPushButton* buttonOf(QMessageBox& box, const QString& caption)
    {
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == caption) return qobject_cast<QPushButton*>(button);
        }
        // Throws when no button has the caption.
        throw std::runtime_error("no button " + caption.toStdString());
    }

    QList<Answer> answers_;
    QTimer poll_;
    // QPointer turns null once the box is deleted, so only a box still alive counts as already
    // answered.
    QPointer<QMessageBox> answered_;
};

class OpenEditQuestionTest : public ::testing::Test {
protected:
    // The harness asks its questions through this prompter, so they appear as real message boxes.
    OpenEditQuestionTest() : prompter_(nullptr)
    {
        FakeVesk::reset();
        h.usePrompter(prompter_);
    }

    // A saved project with a recorded point, modified since, shown and active.
    void startWithPoints()
    {
        MainWindow& window = h.start();
        prompter_.setParent(&window);
        window.channelTable().choose(2, ColType, QStringLiteral("термопара"));
        window.pointGroup().recordButton()->click();
        ASSERT_FALSE(h.workstation().points().isEmpty());
        h.chooser.script({h.path(QStringLiteral("points.prj"))});
        window.commands().commandSaveAs();
        // Marked modified after the save, so every leaving command asks whether to save the
        // changes first.
        h.workstation().markModified();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The cell open in its editor with the text typed, no Enter.
    static QLineEdit* typeOpen(QTableView& grid, const QModelIndex& cell, const QString& text)
    {
        grid.setFocus();
        grid.setCurrentIndex(cell);  // a grid editing at any trigger opens the editor here
        // edit() is called only if changing the current index did not already open an editor.
        if (grid.indexWidget(cell) == nullptr) grid.edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(cell));
        // The cell must open a QLineEdit editor; any other editor stops the test here.
        if (editor == nullptr) throw std::runtime_error("no editor");
        editor->setFocus();
        QTest::keyClicks(editor, text);
        return editor;
    }

    // Row 2's Tmax.
    QLineEdit* typeOpenTmax(const QString& text)
    {
        QTableView& grid = *h.window().channelsPage().grid();
        // Index 1 is zero-based, so this is the second row.
        return typeOpen(grid, grid.model()->index(1, ColTmax), text);
    }

    QString tmaxShown()
    {
        QTableView* grid = h.window().channelsPage().grid();
        return grid->model()->index(1, ColTmax).data().toString();
    }

    QLineEdit* openEditor()
    {
        QTableView* grid = h.window().channelsPage().grid();
        // Null when no editor is open at the current cell; the tests use this to tell a kept edit
        // from a dropped one.
        return qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    }

    // The File menu's item chosen with the mouse; without an item the window is closed.
    void leave(QAction* ui::MainActions::*item)
    {
        MainWindow& window = h.window();
        if (item == nullptr) {
            window.close();
            return;
        }
        // The menu bar's first action is taken as the File menu, and the pointer to member picks
        // the item from MainActions.
        chooseFromMenu(window, *window.menuBar()->actions().at(0)->menu(), *(window.actions().*item));
    }

    WindowHarness h{FakeVesk::functions()};
    ui::MessageBoxPrompter prompter_;
};

TEST_F(OpenEditQuestionTest, CancelAtAnyLeavingQuestionKeepsTheEditTheProjectAndItsPoints)
{
    startWithPoints();
    const struct {
        const char* command;
        QAction* ui::MainActions::*item;
        QList<Answer> answers;
    } cases[] = {
        {"closing the window", nullptr, {Answer::Cancel}},
        {"Закрыть проект", &ui::MainActions::closeProject, {Answer::Cancel}},
        {"Закрыть проект, then cancel saving", &ui::MainActions::closeProject, {Answer::Yes, Answer::Cancel}},
        {"Новый проект", &ui::MainActions::newProject, {Answer::Cancel}},
        {"Открыть проект", &ui::MainActions::openProject, {Answer::Yes, Answer::Cancel}},
    };
    // Read from the model, which an uncommitted edit does not change.
    const QString before = tmaxShown();
    // All cases run in turn on the same window and project, so each case must leave them as it
    // found them.
    for (const auto& c : cases) {
        QLineEdit* editor = typeOpenTmax(QStringLiteral("170"));
        KeyAnswers answers(c.answers);
        leave(c.item);
        // One question per scripted answer; for example, Yes then Cancel on "Закрыть проект" means
        // two boxes were shown.
        EXPECT_EQ(answers.questions.size(), c.answers.size()) << c.command;
        EXPECT_TRUE(h.window().isVisible()) << c.command;
        EXPECT_EQ(h.workstation().projectState(), ProjectState::Modified) << c.command;
        EXPECT_FALSE(h.workstation().points().isEmpty()) << c.command;
        EXPECT_EQ(tmaxShown(), before) << c.command;
        // ASSERT ends the test here, since the later checks and the Escape need this same editor.
        ASSERT_EQ(openEditor(), editor) << c.command;
        EXPECT_EQ(editor->text(), QStringLiteral("170")) << c.command;
        // Escape drops the typed "170", so the next case opens a fresh editor over an unchanged
        // cell.
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

// A question the program asks of its own accord, as a run's message, while a cell is typed.
TEST_F(OpenEditQuestionTest, AQuestionOfItsOwnTakesNoCellEdit)
{
    startWithPoints();
    ui::ThermometerEditor& thermometers = *h.window().thermometerPage().editor();
    const struct {
        const char* grid;
        int page;
        QTableView* view;
        int row;
        int column;
    } cases[] = {
        {"channels", MainWindow::ChannelsPageIndex, h.window().channelsPage().grid(), 1, ColTmax},
        {"coefficients", MainWindow::ThermometersPageIndex,
         thermometers.grid(thermometers.coefficientPages()->currentIndex()), 0, 1},
    };
    for (const auto& c : cases) {
        // The first QTabWidget found is taken to be the page switcher.
        h.window().findChild<QTabWidget*>()->setCurrentIndex(c.page);
        const QModelIndex cell = c.view->model()->index(c.row, c.column);
        const QString before = cell.data().toString();
        QLineEdit* editor = typeOpen(*c.view, cell, QStringLiteral("7"));
        KeyAnswers answers({Answer::Yes});
        // The check that follows expects this box to be answered and recorded by the time ask
        // returns.
        prompter_.ask({kAttentionTitle, QStringLiteral("Измерение прервано"), Button::Ok});
        EXPECT_EQ(answers.questions.size(), 1) << c.grid;
        EXPECT_EQ(cell.data().toString(), before) << c.grid;
        EXPECT_FALSE(h.workstation().points().isEmpty()) << c.grid;
        ASSERT_EQ(c.view->indexWidget(cell), editor) << c.grid;
        EXPECT_EQ(editor->text(), QStringLiteral("7")) << c.grid;
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

// How the operator leaves the project, and the answers given.
struct Leaving {
    const char* name;
    QAction* ui::MainActions::*item;
    QList<Answer> answers;
};

// Reuses the fixture's window and prompter, with a Leaving value for each instance.
class LeavingWithAnOpenEdit : public OpenEditQuestionTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingWithAnOpenEdit, SavesThePointsAndDropsTheEditThatWouldDeleteThem)
{
    const Leaving& leaving = GetParam();
    startWithPoints();
    // Tmax is left typed but uncommitted while the project is left.
    typeOpenTmax(QStringLiteral("170"));
    KeyAnswers answers(leaving.answers);
    leave(leaving.item);
    EXPECT_EQ(answers.questions.size(), leaving.answers.size());
    const QByteArray saved = h.readFile(QStringLiteral("points.prj"));
    // The saved file must still hold the point and no "|170|" field, so the uncommitted Tmax was
    // neither applied nor saved.
    EXPECT_TRUE(saved.contains("\r\nPoint1="));
    EXPECT_FALSE(saved.contains("|170|"));
    // Only closing the project leaves a window to inspect; it must then have no project and no
    // open editor.
    if (leaving.item != nullptr) {
        EXPECT_EQ(h.workstation().projectState(), ProjectState::NoProject);
        EXPECT_EQ(openEditor(), nullptr);
    }
}

// Each instance is named after its Leaving name.
INSTANTIATE_TEST_SUITE_P(
    ClosingTheWindowOrTheProject, LeavingWithAnOpenEdit,
    ::testing::Values(Leaving{"Window", nullptr, {Answer::Yes}},
                      Leaving{"Project", &ui::MainActions::closeProject, {Answer::Yes, Answer::Yes}},
                      Leaving{"ProjectUnsaved", &ui::MainActions::closeProject, {Answer::Yes, Answer::No}}),
    [](const ::testing::TestParamInfo<Leaving>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace workstation::testing
