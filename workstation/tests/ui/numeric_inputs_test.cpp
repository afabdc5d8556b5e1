// Every numeric input of the program, typed into as the operator does: what the typing gives, how
// the field refuses a text, and that a command started while the text is open sees what was taken.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "core/project/project_commands.h"
#include "fake_vesk.h"
#include "main_actions.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

using ui::MainWindow;

// Where the input lives and what makes it editable.
// SavedProject: the measurement page of a project just saved, whose save command is disabled until
// a change is taken.
enum class Place { MeasurementPage, SavedProject, SettingsPage, HiddenOnSettingsPage, PeriodicSave };

// How the typing ends.
enum class Ending { Enter, Tab, ClickElsewhere, CtrlS, FileMenuSave, ToolbarSave, GoButton, Closing };

struct NumericCase {
    const char* input;  // object name
    Place place;
    QString typed;
    Ending ending;
    QString shown;    // the field afterwards
    QString refusal;  // the message; empty: the text is taken
    QString stored;   // the line a save of the project then holds; empty: not looked at
};

void PrintTo(const NumericCase& c, std::ostream* out)
{
    *out << c.input << " \"" << c.typed.toStdString() << "\" ending " << static_cast<int>(c.ending);
}

class NumericInputsTest : public ::testing::TestWithParam<NumericCase> {
protected:
    NumericInputsTest()
    {
        FakeVesk::reset();
        h.start();  // a new project
        h.window().show();
        h.window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&h.window()));
    }

    QWidget& reach(Place place)
    {
        switch (place) {
        case Place::MeasurementPage: h.window().pages()->setCurrentIndex(MainWindow::MeasurementPageIndex); break;
        case Place::SavedProject:
            h.chooser.script({h.path(QStringLiteral("p.prj"))});
            h.window().actions().saveProject->trigger();
            EXPECT_FALSE(h.window().actions().saveProject->isEnabled());
            h.window().pages()->setCurrentIndex(MainWindow::MeasurementPageIndex);
            break;
        case Place::SettingsPage:
        case Place::HiddenOnSettingsPage: h.window().pages()->setCurrentIndex(MainWindow::SettingsPageIndex); break;
        case Place::PeriodicSave:
            h.window().pages()->setCurrentIndex(MainWindow::SettingsPageIndex);
            click(*childNamed<QCheckBox>(h.window(), "ChBxRezSave1"));
            break;
        }
        return h.window();
    }

    // A press and release where the system delivers them: to the window, before the widget under
    // the pointer takes the focus.
    static void click(QWidget& widget, QPoint at = {})
    {
        const QPoint point = at.isNull() ? widget.rect().center() : at;
        QWidget* window = widget.window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget.mapTo(window, point));
    }

    void type(QWidget& field, const QString& text)
    {
        click(field, QPoint(4, field.height() / 2));
        ASSERT_TRUE(field.hasFocus());
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&field, text);
    }

    void end(QWidget& field, Ending ending)
    {
        const QString project = h.path(QStringLiteral("p.prj"));
        switch (ending) {
        case Ending::Enter: QTest::keyClick(&field, Qt::Key_Return); break;
        case Ending::Tab: QTest::keyClick(&field, Qt::Key_Tab); break;
        case Ending::ClickElsewhere: {
            QWidget* window = field.window();
            click(*window, QPoint(2, window->height() - 2));
            break;
        }
        case Ending::CtrlS:
            h.chooser.script({project});
            QTest::keyClick(&field, Qt::Key_S, Qt::ControlModifier);
            break;
        case Ending::FileMenuSave: {
            h.chooser.script({project});
            QMenuBar* bar = h.window().menuBar();
            QAction* file = bar->actions().at(0);
            click(*bar, bar->actionGeometry(file).center());
            QMenu* menu = file->menu();
            ASSERT_TRUE(menu->isVisible());
            click(*menu, menu->actionGeometry(h.window().actions().saveProject).center());
            break;
        }
        case Ending::ToolbarSave:
            h.chooser.script({project});
            click(*h.window().findChild<QToolBar*>()->widgetForAction(h.window().actions().saveProject));
            break;
        case Ending::GoButton: click(*childNamed<QPushButton>(h.window(), "btnIzmGo")); break;
        case Ending::Closing:
            h.chooser.script({project});
            h.prompter.script({Button::Yes});
            h.window().close();
            break;
        }
    }

    static bool isCommand(Ending ending) { return ending >= Ending::CtrlS; }

    // The command that ended the typing ran.
    bool commandRan(Ending ending)
    {
        switch (ending) {
        case Ending::CtrlS:
        case Ending::FileMenuSave:
        case Ending::ToolbarSave: return QFileInfo::exists(h.path(QStringLiteral("p.prj")));
        case Ending::GoButton: return childNamed<QPushButton>(h.window(), "btnIzmGo")->text() != QStringLiteral("Вкл.");
        case Ending::Closing: return !h.window().isVisible();
        default: return true;
        }
    }

    QString fieldText(QWidget& field)
    {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(&field)) return spin->text();
        return qobject_cast<QLineEdit*>(&field)->text();
    }

    QByteArray savedProject()
    {
        if (!QFileInfo::exists(h.path(QStringLiteral("p.prj")))) {
            h.chooser.script({h.path(QStringLiteral("p.prj"))});
            h.window().actions().saveProject->trigger();
        }
        return h.readFile(QStringLiteral("p.prj"));
    }

    WindowHarness h{FakeVesk::functions()};
};

TEST_P(NumericInputsTest, TakesOrRefusesTheTypedTextBeforeAnyCommand)
{
    const NumericCase& c = GetParam();
    QWidget& where = reach(c.place);
    QWidget* field = childNamed<QWidget>(where, c.input);
    if (c.place == Place::HiddenOnSettingsPage) field->show();
    type(*field, c.typed);
    end(*field, c.ending);

    const QStringList messages = h.prompter.texts();
    if (c.refusal.isEmpty()) {
        EXPECT_TRUE(messages.isEmpty() || messages == QStringList{project_texts::kSaveChanges})
            << messages.join('|').toStdString();
        EXPECT_TRUE(commandRan(c.ending)) << "the command runs with the taken number";
    } else {
        EXPECT_EQ(messages, QStringList{c.refusal});
        EXPECT_FALSE(isCommand(c.ending) && commandRan(c.ending)) << "the command waits for the next press";
    }
    if (c.ending != Ending::Closing) {
        EXPECT_EQ(fieldText(*field), c.shown);
    }
    if (!c.stored.isEmpty()) {
        EXPECT_TRUE(savedProject().contains(("\r\n" + c.stored + "\r\n").toLatin1())) << c.stored.toStdString();
    }
}

const QString kAveragingRefusal = QStringLiteral("Значение должно быть числом от 2 до 1000000");
const QString kWaitRefusal = QStringLiteral("Значение должно быть числом от 1 до 1000");
const QString kTemperatureRefusal = QStringLiteral("Значение должно быть числом от -275 до 9999");

INSTANTIATE_TEST_SUITE_P(
    EveryInput, NumericInputsTest,
    ::testing::Values(
        // The drift limit: "," and "." are the decimal mark, never a digit-grouping one.
        NumericCase{"seIzm1", Place::MeasurementPage, "0,02", Ending::Enter, "0.020", {}, "Drift=0.02"},
        NumericCase{"seIzm1", Place::MeasurementPage, "0.02", Ending::Tab, "0.020", {}, "Drift=0.02"},
        NumericCase{"seIzm1", Place::MeasurementPage, "0,005", Ending::CtrlS, "0.005", {}, "Drift=0.005"},
        NumericCase{"seIzm1", Place::MeasurementPage, "10", Ending::Enter, "0.010",
                    QStringLiteral("Значение должно быть числом от 0 до 9.999"), "Drift=0.01"},
        // Waiting time and averaging count take the whole part and show it.
        NumericCase{"seIzm2", Place::MeasurementPage, "2,5", Ending::Enter, "2", {}, "TimeWait=2"},
        NumericCase{"seIzm2", Place::MeasurementPage, "0", Ending::Tab, "1", kWaitRefusal, "TimeWait=1"},
        NumericCase{"seIzm2", Place::MeasurementPage, "0", Ending::ToolbarSave, "1", kWaitRefusal, {}},
        NumericCase{"seIzm3", Place::MeasurementPage, "3,5", Ending::ClickElsewhere, "3", {}, "Average=3"},
        NumericCase{"seIzm3", Place::MeasurementPage, "3,5", Ending::Closing, {}, {}, "Average=3"},
        NumericCase{"seIzm3", Place::MeasurementPage, "1", Ending::CtrlS, "10", kAveragingRefusal, "Average=10"},
        NumericCase{"seIzm3", Place::MeasurementPage, "1", Ending::Closing, "10", kAveragingRefusal, {}},
        NumericCase{"seIzm3", Place::MeasurementPage, "abc", Ending::Enter, "10", kAveragingRefusal, {}},
        NumericCase{"seIzm3", Place::MeasurementPage, "7", Ending::FileMenuSave, "7", {}, "Average=7"},
        // The fixed reference temperature.
        NumericCase{
            "edIzm01_", Place::MeasurementPage, "-12,25", Ending::CtrlS, "-12.25000", {}, "TemperConst=-12.25000"},
        NumericCase{"edIzm01_",
                    Place::MeasurementPage,
                    "-12,25",
                    Ending::FileMenuSave,
                    "-12.25000",
                    {},
                    "TemperConst=-12.25000"},
        NumericCase{"edIzm01_",
                    Place::MeasurementPage,
                    "-12,25",
                    Ending::ToolbarSave,
                    "-12.25000",
                    {},
                    "TemperConst=-12.25000"},
        NumericCase{"edIzm01_", Place::SavedProject, "-12,25", Ending::CtrlS, "-12.25000", {}, "TemperConst=-12.25000"},
        NumericCase{
            "edIzm01_", Place::SavedProject, "-12,25", Ending::ToolbarSave, "-12.25000", {}, "TemperConst=-12.25000"},
        NumericCase{"seIzm3", Place::SavedProject, "3,5", Ending::CtrlS, "3", {}, "Average=3"},
        NumericCase{"edIzm01_", Place::MeasurementPage, "abc", Ending::GoButton, "0.00000", kTemperatureRefusal,
                    "TemperConst=0.00000"},
        // The settings page keeps the whole part of its spin edits.
        NumericCase{"seRezSave", Place::PeriodicSave, "1,5", Ending::Enter, "1", {}, "SaveTime=1"},
        NumericCase{"seRezSave", Place::PeriodicSave, "0", Ending::Enter, "1",
                    QStringLiteral("Значение должно быть числом от 1 до 99"), "SaveTime=1"},
        NumericCase{"seTempCorrect", Place::HiddenOnSettingsPage, "2,5", Ending::CtrlS, "2", {}, "TempCorrect=2"},
        NumericCase{"seAddr", Place::HiddenOnSettingsPage, "7,9", Ending::Tab, "7", {}, "Address=7"}));

}  // namespace
}  // namespace workstation::testing
