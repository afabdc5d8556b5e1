// Every numeric input of the program, typed into as the operator does: what the typing gives, how
// the field refuses a text, and that a command started while the text is open sees what was taken.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "calibration/cable_calibration_dialog.h"
#include "calibration/resistor_calibration_dialog.h"
#include "calibration/voltage_calibration_dialog.h"
#include "core/calibration/cable_list.h"
#include "core/calibration/calibration_kind.h"
#include "core/device/library_binding.h"
#include "core/project/project_commands.h"
#include "devsim/simulated_device.h"
#include "fake_vesk.h"
#include "main_actions.h"
#include "report/ktpr_dialog.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

using ui::MainWindow;

// Where the input lives and what makes it editable. SavedProject is the measurement page of a
// project just saved, whose save command is disabled until a change is taken. The calibration
// dialogs are opened from their menu, the cable number from "Новый токовый кабель", the KTPR dialog
// as the protocol command runs it.
enum class Place {
    MeasurementPage,
    SavedProject,
    SettingsPage,
    HiddenOnSettingsPage,
    PeriodicSave,
    ResistorCalibration,
    ExternalResistor,  // the resistor dialog with "сопротивление №4 (внешнее)" chosen
    VoltageCalibration,
    CableCalibration,
    CableNumber,
    Ktpr,
};

// How the typing ends.
enum class Ending {
    Enter,
    Tab,
    ClickElsewhere,
    CtrlS,
    FileMenuSave,
    ToolbarSave,
    GoButton,
    Closing,
    CalibrateButton,
    WriteButton,
    OkButton,
};

// What the program says when it refuses: a message, or the text of a calibration dialog's status
// line when the field took a number its command refuses.
struct Refusal {
    enum Where { Message, StatusLine };
    Refusal() = default;
    Refusal(QString said, Where in = Message) : text(std::move(said)), where(in) {}
    QString text;  // empty: the text is taken
    Where where = Message;
};

struct NumericCase {
    const char* input;  // object name
    Place place;
    QString typed;
    Ending ending;
    QString shown;  // the field afterwards
    Refusal refusal;
    QString stored;  // the line the file then holds (the project, or vesk.ini for a dialog); empty: not looked at
};

void PrintTo(const NumericCase& c, std::ostream* out)
{
    *out << c.input << " place " << static_cast<int>(c.place) << " \"" << c.typed.toStdString() << "\" ending "
         << static_cast<int>(c.ending);
}

bool isDialog(Place place)
{
    return place >= Place::ResistorCalibration;
}

// The calibration dialogs read and write the device: they run over the built libraries and the
// simulated device on a pseudo-terminal.
bool needsDevice(Place place)
{
    return isDialog(place) && place != Place::Ktpr;
}

const LibraryBinding& builtLibraries()
{
    static const LibraryBinding::LoadResult libraries = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    if (!libraries.ok()) throw std::runtime_error(libraries.error.toStdString());
    return *libraries.binding;
}

std::unique_ptr<devsim::SimulatedDevice> deviceFor(Place place)
{
    if (!needsDevice(place)) return nullptr;
    auto device = std::make_unique<devsim::SimulatedDevice>(devsim::DeviceOptions{.portName = "COM1"});
    setenv("PORTIX_PORT_DIR", device->portDir().c_str(), 1);
    return device;
}

// What the row saw while the field's window was open.
struct Seen {
    QStringList messages;  // without the questions a command asks before it runs
    QString shown;
    bool commandRan = false;
    QString status;       // a calibration dialog's status line
    QStringList pressed;  // the dialog's buttons that were pressed
};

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
    ~NumericInputsTest() override { finish(); }

    void finish() { h.workstation().workers().waitForAll(); }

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
        default: break;
        }
        return h.window();
    }

    // Runs `inside` on the window where the field lives, opening and closing a dialog as the
    // operator does; a dialog's own command stores what it keeps.
    void visit(Place place, const std::function<void(QWidget&)>& inside)
    {
        switch (place) {
        case Place::ResistorCalibration:
        case Place::ExternalResistor:
            inCalibrationDialog(h.window().resistorCalibrationDialog(), 0, [&](QWidget& dialog) {
                if (place == Place::ExternalResistor) chooseLastItem(*childNamed<QComboBox>(dialog, "cb1"));
                inside(dialog);
            });
            break;
        case Place::VoltageCalibration: inCalibrationDialog(h.window().voltageCalibrationDialog(), 1, inside); break;
        case Place::CableCalibration: inCalibrationDialog(h.window().cableCalibrationDialog(), 2, inside); break;
        case Place::CableNumber: {
            ui::CableCalibrationDialog& cables = h.window().cableCalibrationDialog();
            inCalibrationDialog(cables, 2, [&](QWidget& dialog) {
                QDialog& add = cables.addDialog();
                whileShown(
                    add, [&] { click(*childNamed<QPushButton>(dialog, "btnNew")); },
                    [&] {
                        inside(add);
                        if (add.isVisible()) click(*childNamed<QPushButton>(add, "btnCancel"));
                    });
            });
            break;
        }
        case Place::Ktpr: {
            ui::KtprDialog& ktpr = h.window().ktprDialog();
            const report::KtprPair pair{QStringLiteral("ТС-1"), QStringLiteral("ТС-2"), QStringLiteral("11"),
                                        QStringLiteral("22")};
            whileShown(
                ktpr, [&] { ktpr.run(pair); },
                [&] {
                    inside(ktpr);
                    click(*childNamed<QPushButton>(ktpr, "btnOk"));
                });
            break;
        }
        default: inside(reach(place)); break;
        }
    }

    // The dialog from its item of the calibration menu, its stored values read; closed by its own
    // button, which saves its section.
    void inCalibrationDialog(QDialog& dialog, int item, const std::function<void(QWidget&)>& inside)
    {
        whileShown(
            dialog,
            [&] {
                chooseFromMenu(h.window(), *h.window().findChild<QMenu*>(QStringLiteral("miCalib")),
                               *h.window().actions().calibration.at(item));
            },
            [&] {
                finish();
                inside(dialog);
                finish();
                click(*childNamed<QPushButton>(dialog, "btnClose"));
            });
    }

    // `open` shows the dialog modally; `inside` runs once it is shown and leaves it closed.
    static void whileShown(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& inside)
    {
        bool ran = false;
        whenShown(dialog, [&] {
            ran = true;
            inside();
            // A dialog left open would never give the test back.
            if (dialog.isVisible()) dialog.done(QDialog::Rejected);
        });
        open();
        EXPECT_TRUE(ran) << dialog.objectName().toStdString() << " was not shown";
    }

    static void whenShown(QDialog& dialog, const std::function<void()>& then)
    {
        QTimer::singleShot(0, &dialog, [&dialog, then] {
            if (dialog.isVisible()) {
                then();
            } else {
                whenShown(dialog, then);
            }
        });
    }

    // The list opened by a click and its last item chosen with the keys.
    static void chooseLastItem(QComboBox& box)
    {
        click(box);
        QAbstractItemView* list = box.view();
        ASSERT_TRUE(list->isVisible());
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_EQ(box.currentIndex(), box.count() - 1);
    }

    void type(QWidget& field, const QString& text)
    {
        click(field, QPoint(4, field.height() / 2));
        ASSERT_TRUE(field.hasFocus());
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClicks(&field, text);
    }

    void end(QWidget& where, QWidget& field, Ending ending)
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
        case Ending::FileMenuSave:
            h.chooser.script({project});
            chooseFromMenu(h.window(), *h.window().menuBar()->actions().at(0)->menu(),
                           *h.window().actions().saveProject);
            break;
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
        case Ending::CalibrateButton:
            // The start question is answered "Нет": it was asked, so the run would have started.
            h.prompter.script({Button::No});
            click(*childNamed<QPushButton>(where, "btnCalib"));
            break;
        case Ending::WriteButton:
            click(*childNamed<QPushButton>(where, "btnWrite"));
            finish();
            break;
        case Ending::OkButton: click(*childNamed<QPushButton>(where, "btnOk")); break;
        }
    }

    static bool isCommand(Ending ending) { return ending >= Ending::CtrlS; }

    // The command that ended the typing ran.
    bool commandRan(QWidget& where, Ending ending)
    {
        switch (ending) {
        case Ending::CtrlS:
        case Ending::FileMenuSave:
        case Ending::ToolbarSave: return QFileInfo::exists(h.path(QStringLiteral("p.prj")));
        case Ending::GoButton: return childNamed<QPushButton>(h.window(), "btnIzmGo")->text() != QStringLiteral("Вкл.");
        case Ending::Closing: return !h.window().isVisible();
        case Ending::CalibrateButton: return asked(calibration_texts::kConfirm);
        case Ending::WriteButton: return statusLine(where) == calibration_texts::kWritten;
        case Ending::OkButton: return !where.isVisible();
        default: return true;
        }
    }

    bool asked(const QString& title) const
    {
        const QList<Prompt>& shown = h.prompter.shown();
        return std::any_of(shown.begin(), shown.end(), [&](const Prompt& p) { return p.title == title; });
    }

    // What the program said, without the question a command asks before it runs.
    QStringList messages() const
    {
        QStringList said;
        for (const Prompt& prompt : h.prompter.shown()) {
            if (prompt.title != calibration_texts::kConfirm) said << prompt.text;
        }
        return said;
    }

    static QString statusLine(QWidget& where)
    {
        const auto* line = where.findChild<QLabel*>(QStringLiteral("spCalib"));
        return line != nullptr ? line->text() : QString();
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

    std::unique_ptr<devsim::SimulatedDevice> device_{deviceFor(GetParam().place)};
    WindowHarness h{needsDevice(GetParam().place) ? builtLibraries().vesk() : FakeVesk::functions(),
                    needsDevice(GetParam().place) ? builtLibraries().portix() : FakePortix::functions()};
};

TEST_P(NumericInputsTest, TakesOrRefusesTheTypedTextBeforeAnyCommand)
{
    const NumericCase& c = GetParam();
    Seen seen;
    visit(c.place, [&](QWidget& where) {
        QWidget* field = childNamed<QWidget>(where, c.input);
        if (c.place == Place::HiddenOnSettingsPage) field->show();
        QStringList pressed;
        const QObject watching;  // the presses are counted while the row types
        if (isDialog(c.place)) {
            for (QAbstractButton* button : where.findChildren<QAbstractButton*>()) {
                QObject::connect(button, &QAbstractButton::clicked, &watching,
                                 [&pressed, button] { pressed << button->objectName(); });
            }
        }
        type(*field, c.typed);
        end(where, *field, c.ending);
        seen = {messages(), fieldText(*field), commandRan(where, c.ending), statusLine(where), pressed};
    });

    if (c.refusal.text.isEmpty()) {
        EXPECT_TRUE(seen.messages.isEmpty() || seen.messages == QStringList{project_texts::kSaveChanges})
            << seen.messages.join('|').toStdString();
        EXPECT_TRUE(seen.commandRan) << "the command runs with the taken number";
    } else {
        if (c.refusal.where == Refusal::Message) {
            EXPECT_EQ(seen.messages, QStringList{c.refusal.text});
        } else {
            EXPECT_TRUE(seen.messages.isEmpty()) << seen.messages.join('|').toStdString();
            EXPECT_EQ(seen.status, c.refusal.text);
        }
        EXPECT_FALSE(isCommand(c.ending) && seen.commandRan) << "the command waits for the next press";
    }
    if (isDialog(c.place) && !isCommand(c.ending)) {
        // The cable number dialog alone names a default button; Enter presses it once the number is taken.
        const bool pressesDefault =
            c.place == Place::CableNumber && c.ending == Ending::Enter && c.refusal.text.isEmpty();
        EXPECT_EQ(seen.pressed, pressesDefault ? QStringList{QStringLiteral("btnOk")} : QStringList())
            << "Enter and Tab press no other button";
    }
    if (c.ending != Ending::Closing) {
        EXPECT_EQ(seen.shown, c.shown);
    }
    if (!c.stored.isEmpty()) {
        const QByteArray file = isDialog(c.place) ? h.readFile(QStringLiteral("vesk.ini")) : savedProject();
        EXPECT_TRUE(file.contains(("\r\n" + c.stored + "\r\n").toLatin1())) << c.stored.toStdString();
    }
}

const QString kAveragingRefusal = QStringLiteral("Значение должно быть числом от 2 до 1000000");
const QString kWaitRefusal = QStringLiteral("Значение должно быть числом от 1 до 1000");
const QString kTemperatureRefusal = QStringLiteral("Значение должно быть числом от -275 до 9999");
const QString kNumberRefusal = QStringLiteral("Значение должно быть числом");
const QString kChannelRefusal = QStringLiteral("Значение должно быть числом от 1 до 16");
const QString kCalibrationAveragingRefusal = QStringLiteral("Значение должно быть числом от 1 до 100");
const QString kCableNumberRefusal = QStringLiteral("Значение должно быть целым числом от 1 до 99");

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
        NumericCase{"seAddr", Place::HiddenOnSettingsPage, "7,9", Ending::Tab, "7", {}, "Address=7"},
        // The exemplary value takes any number; "Калибровать" refuses one not above 0 in the status line.
        NumericCase{"edit1", Place::ResistorCalibration, "25,5", Ending::Enter, "25.5", {}, "ExemplaryResValue=25.5"},
        NumericCase{"edit1", Place::ResistorCalibration, "25,5", Ending::CalibrateButton, "25.5", {}, {}},
        NumericCase{"edit1", Place::ResistorCalibration, "abc", Ending::Tab, "0", kNumberRefusal, {}},
        NumericCase{"edit1",
                    Place::ResistorCalibration,
                    "0",
                    Ending::CalibrateButton,
                    "0",
                    {QStringLiteral("Неверное значение образцового сопротивления   "), Refusal::StatusLine},
                    {}},
        NumericCase{"edit1", Place::VoltageCalibration, "25,5", Ending::Tab, "25.5", {}, "ExemplaryVoltageValue=25.5"},
        NumericCase{"edit1", Place::VoltageCalibration, "abc", Ending::Enter, "0", kNumberRefusal, {}},
        NumericCase{"edit1",
                    Place::VoltageCalibration,
                    "-1",
                    Ending::CalibrateButton,
                    "-1",
                    {QStringLiteral("Неверное значение образцового напряжения   "), Refusal::StatusLine},
                    {}},
        // The external resistor's value is typed and written; "Записать" refuses one not above 0.
        NumericCase{"edit2", Place::ExternalResistor, "99,875", Ending::WriteButton, "99.875", {}, {}},
        NumericCase{"edit2", Place::ExternalResistor, "abc", Ending::Enter, "0", kNumberRefusal, {}},
        NumericCase{"edit2",
                    Place::ExternalResistor,
                    "0",
                    Ending::WriteButton,
                    "0",
                    {QStringLiteral("Параметр не записан, неверное значение   "), Refusal::StatusLine},
                    {}},
        // Channel and averaging count of the calibration dialogs take whole numbers only.
        NumericCase{"spin1", Place::ResistorCalibration, "12", Ending::Enter, "12", {}, {}},
        NumericCase{"spin1", Place::ResistorCalibration, "17", Ending::Enter, "1", kChannelRefusal, {}},
        NumericCase{"spin1", Place::VoltageCalibration, "2,5", Ending::Tab, "1", kChannelRefusal, {}},
        NumericCase{"spin1", Place::CableCalibration, "16", Ending::Tab, "16", {}, {}},
        NumericCase{"spin1", Place::CableCalibration, "0", Ending::Enter, "1", kChannelRefusal, {}},
        NumericCase{"spin2", Place::ResistorCalibration, "7", Ending::Tab, "7", {}, "Average=7"},
        NumericCase{"spin2", Place::ResistorCalibration, "0", Ending::Enter, "1", kCalibrationAveragingRefusal, {}},
        NumericCase{"spin2", Place::VoltageCalibration, "101", Ending::Tab, "1", kCalibrationAveragingRefusal, {}},
        NumericCase{"spin2", Place::CableCalibration, "5", Ending::Enter, "5", {}, "Average=5"},
        NumericCase{"spin2", Place::CableCalibration, "3,5", Ending::Enter, "1", kCalibrationAveragingRefusal, {}},
        // The number of a new current cable: a whole number from 1 to 99, or nothing added.
        NumericCase{"Edit1", Place::CableNumber, "12", Ending::OkButton, "12", {}, "12=0.00000"},
        NumericCase{"Edit1", Place::CableNumber, "7", Ending::Enter, "7", {}, "07=0.00000"},
        NumericCase{"Edit1", Place::CableNumber, "2,3", Ending::Enter, "1", kCableNumberRefusal, {}},
        NumericCase{"Edit1", Place::CableNumber, "1,5", Ending::Tab, "1", kCableNumberRefusal, {}},
        NumericCase{"Edit1", Place::CableNumber, "4.5", Ending::OkButton, "1", kCableNumberRefusal, {}},
        NumericCase{"Edit1", Place::CableNumber, "150", Ending::OkButton, "1", kCableNumberRefusal, {}},
        NumericCase{"Edit1", Place::CableNumber, "0", Ending::Enter, "1", kCableNumberRefusal, {}},
        NumericCase{"Edit1", Place::CableNumber, "abc", Ending::Tab, "1", kCableNumberRefusal, {}},
        NumericCase{"Edit1", Place::CableNumber, "", Ending::OkButton, "", cable_texts::kNumberMissing, {}},
        // The KTPR dialog's cable resistance and coefficients: Enter swaps no pair and closes nothing.
        NumericCase{"edR", Place::Ktpr, "12,5", Ending::Enter, "12.5", {}, "R=12.5"},
        NumericCase{"edX0", Place::Ktpr, "12,5", Ending::Enter, "12.5", {}, "X0=12.5"},
        NumericCase{"edX1", Place::Ktpr, "12,5", Ending::Tab, "12.5", {}, "X1=12.5"},
        NumericCase{"edR", Place::Ktpr, "abc", Ending::Tab, "0", kNumberRefusal, {}},
        NumericCase{"edX1", Place::Ktpr, "1..2", Ending::Enter, "0", kNumberRefusal, {}}));

}  // namespace
}  // namespace workstation::testing
