// The calibration dialogs in the window, over the built libraries and the simulated device on a
// pseudo-terminal, with vesk.ini in the harness's program folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdlib>

#include "calibration/cable_calibration_dialog.h"
#include "calibration/resistor_calibration_dialog.h"
#include "calibration/voltage_calibration_dialog.h"
#include "command_line.h"
#include "core/calibration/cable_list.h"
#include "core/calibration/calibration_adc.h"
#include "core/channels/channel_table.h"
#include "core/text/clock_text.h"
#include "core/text/text_helpers.h"
#include "core/vocabulary/vocabulary.h"
#include "devsim/sensor_curves.h"
#include "devsim/simulated_device.h"
#include "devsim_layouts.h"
#include "main_actions.h"
#include "pages/channels_page.h"
#include "pages/settings_page.h"
#include "walkthrough.h"
#include "widgets/number_edit.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

using namespace std::chrono_literals;
using ui::CalibrationDialog;

// Zero-based channel indices as the simulator takes them; the dialogs' channel spin box takes the
// one-based number, hence the + 1 wherever they are typed in.
constexpr uint8_t kStandardChannel = 8;  // channel 9: the 100 ohm standard
constexpr uint8_t kSourceChannel = 9;    // channel 10: the 25 mV source
constexpr uint8_t kCableChannel = 11;    // channel 12: a 10 ohm cable stand-in
constexpr double kStandardOhm = 100.0;
constexpr double kCableOhm = 10.0;

// A four-wire resistance thermometer whose resistance stays at ohm, so a run reads a known,
// unchanging value; the other arguments are the same for every channel built here.
devsim::Scenario fixedStandard(double ohm)
{
    return devsim::ResistanceThermometer{20.0, devsim::fixedResistor(ohm), devsim::Wiring::FourWire, 0.5, {}};
}

void choose(QComboBox* box, int index)
{
    // setCurrentIndex alone does not emit activated, which Qt sends only for an operator's pick,
    // so the signal is emitted by hand to reach the dialogs' handlers.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void type(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    // setText does not emit textEdited, so the signal is emitted by hand as if the operator had
    // typed the text.
    emit edit->textEdited(text);
}

// Keys over what the edit holds, ended with Enter, as the operator types them.
void typeKeys(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // Selecting everything first makes the typed keys replace the old text instead of being
    // inserted into it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Return is what lets the field take or refuse the typed text, as the comma tests below expect
    // of it.
    QTest::keyClick(edit, Qt::Key_Return);
}

double shownNumber(const QString& text)
{
    // Parsed with the program's own reader of stored numbers, so a shown text that is not a number
    // fails the test with an exception instead of comparing as 0.
    const std::optional<double> value = parseStoredReal(text);
    if (!value) throw std::runtime_error("not a number: " + text.toStdString());
    return *value;
}

// What a dialog shows of its locks: inputs, start, stop and progress.
struct Locks {
    bool inputsEnabled;
    bool calibVisible;
    bool calibEnabled;
    bool cancelVisible;
    bool progressVisible;
    // The defaulted comparison lets EXPECT_EQ compare whole lock states at once.
    bool operator==(const Locks&) const = default;
};

// Found by Google Test in this namespace, so a failed comparison prints each flag instead of raw
// bytes.
void PrintTo(const Locks& l, std::ostream* out)
{
    *out << "inputs " << l.inputsEnabled << " calib " << l.calibVisible << '/' << l.calibEnabled << " cancel "
         << l.cancelVisible << " progress " << l.progressVisible;
}

// Idle: inputs enabled, start shown and enabled, no stop and no progress.
const Locks kIdle{true, true, true, false, false};
// A run: inputs locked, start hidden, stop and progress shown.
const Locks kRunning{false, false, false, true, true};
// Reading or writing the stored values: inputs locked, start shown but disabled, no stop and no
// progress.
const Locks kReadingOrWriting{false, true, false, false, false};

class CalibrationWindow : public ::testing::Test {
protected:
    CalibrationWindow()
    {
        // The simulator's port folder goes into the environment, overwriting any earlier value,
        // before the harness is built below.
        setenv("PORTIX_PORT_DIR", sim.portDir().c_str(), 1);
        // A failed library load throws here, which fails the test before any window exists.
        if (!libraries.ok()) throw std::runtime_error(libraries.error.toStdString());
        // The three channels runs read: the resistance standard, the voltage source and the
        // cable's resistor.
        sim.setChannel(kStandardChannel, fixedStandard(kStandardOhm));
        sim.setChannel(kSourceChannel, devsim::VoltageSource{25.0, {}});
        sim.setChannel(kCableChannel, fixedStandard(kCableOhm));
        h = std::make_unique<WindowHarness>(libraries.binding->vesk(), libraries.binding->portix());
    }
    ~CalibrationWindow() override
    {
        // A test that ends while a thread still runs, for example after a failed ASSERT, waits for
        // it here, before the members, the harness among them, are destroyed.
        if (h->workstation().workers().liveCount() > 0) finish();
    }

    ui::MainWindow& start() { return h->start(); }
    // Blocks until every worker thread has ended; the tests call it after each action that starts
    // a read, write or run, before they check its outcome.
    void finish() { h->workstation().workers().waitForAll(); }

    template <typename W>
    static W* control(QWidget& dialog, const char* name)
    {
        return childNamed<W>(dialog, name);
    }
    static QString status(QWidget& dialog) { return control<QLabel>(dialog, "spCalib")->text(); }
    static QString cell(QWidget& dialog, int row, int column)
    {
        // Display text of the calibration grid; column 0 holds the row's name and column 1 its
        // value, read by rowValue.
        return control<QTableView>(dialog, "asgCalib")->model()->index(row, column).data().toString();
    }
    static QString rowValue(QWidget& dialog, int row) { return cell(dialog, row, 1); }
    static int rowCount(QWidget& dialog) { return control<QTableView>(dialog, "asgCalib")->model()->rowCount(); }
    // The rows whose value is shown in bold.
    static std::vector<int> boldRows(QWidget& dialog)
    {
        const QAbstractItemModel* grid = control<QTableView>(dialog, "asgCalib")->model();
        std::vector<int> rows;
        for (int row = 0; row < grid->rowCount(); ++row) {
            // A row with no font set gives a default QFont, which is not bold, so only rows the
            // dialog marked are collected.
            if (grid->index(row, 1).data(Qt::FontRole).value<QFont>().bold()) rows.push_back(row);
        }
        return rows;
    }
    static Locks locks(QWidget& dialog)
    {
        auto* calib = control<QPushButton>(dialog, "btnCalib");
        // Inputs count as enabled only when the item box and both spin boxes are; isHidden is used
        // rather than isVisible so the answer does not depend on the dialog itself being on
        // screen.
        return {control<QComboBox>(dialog, "cb1")->isEnabled() &&
                    control<QDoubleSpinBox>(dialog, "spin1")->isEnabled() &&
                    control<QDoubleSpinBox>(dialog, "spin2")->isEnabled(),
                !calib->isHidden(), calib->isEnabled(), !control<QPushButton>(dialog, "btnCancel")->isHidden(),
                !control<QProgressBar>(dialog, "pbCalib")->isHidden()};
    }

    // Shown and its stored values read.
    template <typename D>
    D& shown(D& dialog)
    {
        // Showing starts the thread that reads the stored values, as the exit test below relies
        // on; finish waits for it so rows and status are filled before the test reads them.
        dialog.show();
        finish();
        return dialog;
    }

    // Item, channel, exemplary value and N of a run; "Калибровать" answered with "Да".
    void calibrate(CalibrationDialog& d, int item, int channel, const QString& exemplary, int average)
    {
        choose(control<QComboBox>(d, "cb1"), item);
        control<QDoubleSpinBox>(d, "spin1")->setValue(channel);
        // An empty exemplary value leaves the field as it is; the cable dialog is called with {}
        // because its run takes none.
        if (!exemplary.isEmpty()) type(control<QLineEdit>(d, "edit1"), exemplary);
        control<QDoubleSpinBox>(d, "spin2")->setValue(average);
        // The scripted Yes answers the confirmation the start button asks, so the click starts the
        // run instead of being turned down.
        h->prompter.script({Button::Yes});
        control<QPushButton>(d, "btnCalib")->click();
    }

    // Measure requests of the closing ADC pack in the simulator's received log: the tests expect 1
    // after a completed run and 0 after a failed one.
    int closingMeasurements() const { return measureRequestsOf(sim.received(), kClosingAdcPack); }

    // Each answer's last byte comes late, so a run or a reading is still going on.
    void slowDown() { sim.injectFault({.kind = devsim::Fault::LateByte, .delay = 60ms, .times = 0}); }

    // Declared before h, so the harness is destroyed first and the simulated device outlives it.
    devsim::SimulatedDevice sim{devsim::DeviceOptions{.portName = "COM1"}};
    // Loaded from the build's binary folder; h is built from its binding, so it must be declared
    // before h.
    LibraryBinding::LoadResult libraries = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    std::unique_ptr<WindowHarness> h;
};

TEST_F(CalibrationWindow, AResistorRunFindsTheTruthAndItsWriteGoesIntoTheParameterAndTheRow)
{
    devsim::DeviceConstants truth = sim.constants();
    // The run must find this value, which differs from the parameter stored in the device.
    truth.referenceOhm[1] = 150.0412;  // the stored parameter is off by 0.0375 ohm
    sim.setConstants(truth);
    auto& d = shown(start().resistorCalibrationDialog());
    // Rows 0 to 3 show the device's parameters 0 to 3 as the showing read them.
    for (int row = 0; row < 4; ++row)
        EXPECT_NEAR(shownNumber(rowValue(d, row)), sim.parameter(static_cast<uint8_t>(row)).value, 1e-5) << row;
    EXPECT_EQ(status(d), calibration_texts::kReadDone);

    // Clearing the log makes closingMeasurements count only this run's requests.
    sim.clearReceived();
    // Item 1, one-based channel 9 (the 100 ohm standard), exemplary 100 ohm, averaged over 2.
    calibrate(d, 1, kStandardChannel + 1, QStringLiteral("100"), 2);
    EXPECT_EQ(h->prompter.texts().last(), QStringLiteral("Начать калибровку опорного сопротивления?"));
    finish();
    EXPECT_EQ(status(d), calibration_texts::kSucceeded);
    EXPECT_EQ(closingMeasurements(), 1);
    const double result = shownNumber(control<QLineEdit>(d, "edit2")->text());
    // Measuring against the 100 ohm standard recovers the device's true reference to within 2e-4
    // ohm.
    EXPECT_NEAR(result, truth.referenceOhm[1], 2e-4);
    EXPECT_TRUE(control<QPushButton>(d, "btnWrite")->isEnabled());
    EXPECT_EQ(locks(d), kIdle);

    control<QPushButton>(d, "btnWrite")->click();
    finish();
    EXPECT_EQ(status(d), calibration_texts::kWritten);
    EXPECT_NEAR(sim.parameter(1).value, result, 1e-6);
    // The write stamps the parameter with the day count of the harness clock, not of the system
    // clock.
    EXPECT_EQ(sim.parameter(1).day, static_cast<int32_t>(dayCountOf(h->clock.now())));
    EXPECT_NEAR(shownNumber(rowValue(d, 1)), result, 1e-9);
    EXPECT_FALSE(h->workstation().deviceInitialized());
}

TEST_F(CalibrationWindow, OnlyTheChosenItemsValueIsBold)
{
    auto& d = shown(start().resistorCalibrationDialog());
    // At showing, the bold row is whichever item the box starts on.
    EXPECT_EQ(boldRows(d), std::vector<int>{control<QComboBox>(d, "cb1")->currentIndex()});
    // Picks out of order check that the bold follows each pick and that no earlier row stays bold.
    for (int item : {0, 3, 2}) {
        choose(control<QComboBox>(d, "cb1"), item);
        EXPECT_EQ(boldRows(d), std::vector<int>{item});
    }
}

TEST_F(CalibrationWindow, AVoltageRunFindsTheReferenceAndWritesParameterFour)
{
    devsim::DeviceConstants truth = sim.constants();
    truth.referenceMilliVolt[0] = 29.9702;
    sim.setConstants(truth);
    auto& d = shown(start().voltageCalibrationDialog());
    calibrate(d, 0, kSourceChannel + 1, QStringLiteral("25"), 1);
    finish();
    ASSERT_EQ(status(d), calibration_texts::kSucceeded);
    const double result = shownNumber(control<QLineEdit>(d, "edit2")->text());
    EXPECT_NEAR(result, truth.referenceMilliVolt[0], 1e-4);
    control<QPushButton>(d, "btnWrite")->click();
    finish();
    // The voltage dialog's item 0 is written to parameter 4 and shown back in row 0.
    EXPECT_NEAR(sim.parameter(4).value, result, 1e-6);
    EXPECT_NEAR(shownNumber(rowValue(d, 0)), result, 1e-9);
}

TEST_F(CalibrationWindow, ReadingAndWritingUseTheDeviceOfTheSettingsPage)
{
    // A second device on COM5 in the same port folder, with its own reference 0 of 15.0456 ohm.
    devsim::DeviceOptions other{.portName = "COM5", .portDir = sim.portDir()};
    other.constants.referenceOhm[0] = 15.0456;
    devsim::SimulatedDevice second(other);
    ui::MainWindow& window = start();
    auto* ports = childNamed<QComboBox>(window.settingsPage(), "cbCOM");
    const int com5 = ports->findText(QStringLiteral("COM5"));
    ASSERT_GE(com5, 0);
    // Picking COM5 on the settings page must send the dialog's read and write to the second
    // device.
    choose(ports, com5);

    auto& d = shown(window.resistorCalibrationDialog());
    // The row shows the second device's value with five decimals, so the read went to COM5.
    EXPECT_EQ(rowValue(d, 0), QStringLiteral("15.04560"));
    choose(control<QComboBox>(d, "cb1"), 3);
    type(control<QLineEdit>(d, "edit2"), QStringLiteral("101.5"));
    control<QPushButton>(d, "btnWrite")->click();
    finish();
    EXPECT_EQ(second.parameter(3).value, 101.5);
    // The first device keeps its own parameter 3.
    EXPECT_NE(sim.parameter(3).value, 101.5);
}

TEST_F(CalibrationWindow, TheExternalResistorIsWrittenAsTypedAndAZeroIsRefused)
{
    auto& d = shown(start().resistorCalibrationDialog());
    choose(control<QComboBox>(d, "cb1"), 3);
    auto* edit2 = control<QLineEdit>(d, "edit2");
    EXPECT_FALSE(edit2->isReadOnly());
    // Item 3's result field is editable and starts at 0; writing that 0 is refused with the
    // bad-value status and leaves parameter 3 as it was.
    EXPECT_EQ(edit2->text(), QStringLiteral("0"));
    const devsim::ParameterValue stored = sim.parameter(3);
    sim.clearReceived();
    control<QPushButton>(d, "btnWrite")->click();
    finish();
    EXPECT_EQ(status(d), calibration_texts::kWriteBadValue);
    EXPECT_EQ(sim.parameter(3), stored);

    type(edit2, QStringLiteral("99.875"));
    control<QPushButton>(d, "btnWrite")->click();
    finish();
    EXPECT_EQ(sim.parameter(3).value, 99.875);
    // The written value is shown back in its row with five decimals.
    EXPECT_EQ(rowValue(d, 3), QStringLiteral("99.87500"));
    // Another resistor takes its result from a run only.
    choose(control<QComboBox>(d, "cb1"), 0);
    EXPECT_TRUE(edit2->isReadOnly());
    EXPECT_FALSE(control<QPushButton>(d, "btnWrite")->isEnabled());
}

TEST_F(CalibrationWindow, AnExemplaryValueThatIsNotAboveZeroIsRefusedBeforeTheQuestion)
{
    auto& d = shown(start().resistorCalibrationDialog());
    // Clearing the log lets the test show at the end that no refused case sent anything.
    sim.clearReceived();
    // No number at all is refused by the field itself, which brings back the 0 it held.
    const struct {
        QString typed;
        QStringList messages;
    } cases[] = {{QStringLiteral("0"), {}},
                 {QString(), {QStringLiteral("Значение должно быть числом")}},
                 {QStringLiteral("."), {QStringLiteral("Значение должно быть числом")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Counting the prompts first lets mid() compare only the messages of this case.
        const qsizetype asked = h->prompter.shown().size();
        type(control<QLineEdit>(d, "edit1"), c.typed);
        control<QPushButton>(d, "btnCalib")->click();
        EXPECT_EQ(h->prompter.texts().mid(asked), c.messages);
        // Every case leaves 0 in the field: a typed 0 stays, and the other two bring back the 0
        // held before.
        EXPECT_EQ(control<QLineEdit>(d, "edit1")->text(), QStringLiteral("0"));
    }
    EXPECT_EQ(status(d), QStringLiteral("Неверное значение образцового сопротивления   "));
    // No worker started and the simulator received nothing, so each refusal came before the
    // question was asked.
    EXPECT_EQ(h->workstation().workers().liveCount(), 0);
    sim.waitUntilQuiet();
    EXPECT_TRUE(sim.received().empty());
}

TEST_F(CalibrationWindow, AnExemplaryValueTypedWithACommaKeepsItsMagnitude)
{
    ui::MainWindow& window = start();
    const struct {
        const char* name;
        CalibrationDialog* dialog;
        // A reference to the dialog's section constant, read after each close.
        const QString& section;
        QString key;
    } dialogs[] = {
        {"resistor", &window.resistorCalibrationDialog(), ini_sections::kCalibrationResistor,
         QStringLiteral("ExemplaryResValue")},
        {"voltage", &window.voltageCalibrationDialog(), ini_sections::kCalibrationVoltage,
         QStringLiteral("ExemplaryVoltageValue")},
    };
    for (const auto& c : dialogs) {
        SCOPED_TRACE(c.name);
        CalibrationDialog& d = shown(*c.dialog);
        auto* edit1 = control<QLineEdit>(d, "edit1");
        // A comma is taken as the decimal point, so 25,5 shows as 25.5.
        typeKeys(edit1, QStringLiteral("25,5"));
        EXPECT_EQ(edit1->text(), QStringLiteral("25.5"));
        // A second comma makes no number: the field keeps the earlier 25.5 and one message is
        // shown.
        typeKeys(edit1, QStringLiteral("25,5,1"));
        EXPECT_EQ(edit1->text(), QStringLiteral("25.5"));
        // Enter ended the typing only.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(h->prompter.texts().last(), QStringLiteral("Значение должно быть числом"));
        EXPECT_TRUE(d.close());
        // Closing saves the field into the dialog's own ini section under its own key.
        EXPECT_EQ(ProgramIni(h->folder()).readText(c.section, c.key), QStringLiteral("25.5"));
    }
    // Exactly one message per dialog, from the 25,5,1 typing.
    EXPECT_EQ(h->prompter.shown().size(), std::size(dialogs));
}

TEST_F(CalibrationWindow, TheExternalResistorTypedWithACommaIsWrittenAsTaken)
{
    auto& d = shown(start().resistorCalibrationDialog());
    choose(control<QComboBox>(d, "cb1"), 3);
    auto* edit2 = control<QLineEdit>(d, "edit2");
    typeKeys(edit2, QStringLiteral("99,875"));
    // The comma becomes a point in the field, and the write takes that number unchanged.
    EXPECT_EQ(edit2->text(), QStringLiteral("99.875"));
    control<QPushButton>(d, "btnWrite")->click();
    finish();
    EXPECT_EQ(sim.parameter(3).value, 99.875);
    EXPECT_EQ(rowValue(d, 3), QStringLiteral("99.87500"));
}

TEST_F(CalibrationWindow, TheControlsLockBeforeTheThreadStartsAndComeBackAfterAFailure)
{
    auto& d = shown(start().resistorCalibrationDialog());
    // The device falls silent, so the run started next ends in an error.
    sim.injectFault({.kind = devsim::Fault::Silence, .times = 0});
    calibrate(d, 1, kStandardChannel + 1, QStringLiteral("100"), 1);
    // The locks apply at the click itself, before the thread has got anywhere.
    EXPECT_EQ(locks(d), kRunning);
    EXPECT_EQ(d.activity(), CalibrationDialog::Activity::Calibrating);
    // A second click cannot start a second thread on the handle.
    const qsizetype asked = h->prompter.shown().size();
    control<QPushButton>(d, "btnCalib")->click();
    EXPECT_EQ(h->prompter.shown().size(), asked);
    // Still exactly one worker: the second click neither asked the question nor started a thread.
    EXPECT_EQ(h->workstation().workers().liveCount(), 1);
    finish();
    EXPECT_EQ(locks(d), kIdle);
    // The status begins with the stopped-error text; the rest of it is not checked.
    EXPECT_TRUE(status(d).startsWith(calibration_texts::kStoppedError)) << status(d).toStdString();
    EXPECT_EQ(closingMeasurements(), 0);
    EXPECT_FALSE(control<QPushButton>(d, "btnWrite")->isEnabled());
    // After the failure the progress bar is back at 0.
    EXPECT_EQ(control<QProgressBar>(d, "pbCalib")->value(), 0);

    // A write locks as a read does and comes back the same way.
    choose(control<QComboBox>(d, "cb1"), 3);
    // The device is still silent, so this write fails; while it runs the locks are the read/write
    // state.
    type(control<QLineEdit>(d, "edit2"), QStringLiteral("99.5"));
    control<QPushButton>(d, "btnWrite")->click();
    EXPECT_EQ(locks(d), kReadingOrWriting);
    finish();
    EXPECT_EQ(locks(d), kIdle);
    EXPECT_TRUE(status(d).startsWith(calibration_texts::kWriteFailed)) << status(d).toStdString();
}

TEST_F(CalibrationWindow, EveryWayOutWhileAThreadRunsIsRefusedWithItsMessage)
{
    auto& r = start().resistorCalibrationDialog();
    slowDown();
    r.show();  // the reading thread runs
    // reject takes the same refusal as the other exits; during the read the message names reading
    // and writing of the coefficients.
    r.reject();
    EXPECT_EQ(h->prompter.texts().last(),
              QStringLiteral("Выход невозможен. Дождитесь окончания чтения/записи коэффициентов."));
    EXPECT_TRUE(r.isVisible());
    finish();

    // Averaging over 3 with late bytes keeps the run going long enough to try all three exits.
    calibrate(r, 1, kStandardChannel + 1, QStringLiteral("100"), 3);
    // The three ways out: the close button, a close request as from the title bar, and an Escape
    // key press; each must be refused with exactly one message and leave the dialog open.
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"close button", [&] { control<QPushButton>(r, "btnClose")->click(); }},
        {"title bar", [&] { r.close(); }},
        {"Escape",
         [&] {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&r, &escape);
         }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        const qsizetype asked = h->prompter.shown().size();
        way();
        ASSERT_EQ(h->prompter.shown().size(), asked + 1);
        EXPECT_EQ(h->prompter.texts().last(), QStringLiteral("Выход невозможен. Дождитесь окончания калибровки."));
        EXPECT_TRUE(r.isVisible());
    }
    EXPECT_EQ(r.activity(), CalibrationDialog::Activity::Calibrating);
    finish();
    // Once the run has ended, a close is accepted.
    EXPECT_TRUE(r.close());
    EXPECT_FALSE(r.isVisible());
}

// Answers the stop question only after the run it was asked for has ended.
class LatePrompter : public ScriptedPrompter {
public:
    Button ask(const Prompt& prompt) override
    {
        // Only the resistor stop question waits; waitFor blocks until the dialog's worker has
        // ended, so the answer comes after the run finished.
        if (dialog != nullptr && prompt.text == calibrationTexts(CalibrationKind::Resistor).stopQuestion) {
            workers->waitFor(dialog->worker());
        }
        return ScriptedPrompter::ask(prompt);
    }
    // Set after the dialog is built, because the dialog takes this prompter in its constructor.
    WorkerHost* workers = nullptr;
    CalibrationDialog* dialog = nullptr;
};

TEST_F(CalibrationWindow, AStopConfirmedAfterItsRunEndedChangesNothing)
{
    start();
    LatePrompter prompter;
    const ProgramIni ini(h->folder());
    Workstation& w = h->workstation();
    // A dialog built from the workstation's parts, so that it asks through LatePrompter instead of
    // the harness prompter.
    ui::ResistorCalibrationDialog d({w.calibrationEngines(), w.workers(), w.cables(), w.lists(), w.settings(),
                                     [&w] { return w.adcMenuVisible(); }, [&w] { return w.accessLevel(); }, ini,
                                     prompter, h->help, h->clock});
    prompter.workers = &w.workers();
    prompter.dialog = &d;
    shown(d);
    choose(control<QComboBox>(d, "cb1"), 1);
    control<QDoubleSpinBox>(d, "spin1")->setValue(kStandardChannel + 1);
    type(control<QLineEdit>(d, "edit1"), QStringLiteral("100"));
    // Three Yes answers: the first start question, the stop question, and the start question of
    // the second run.
    prompter.script({Button::Yes, Button::Yes, Button::Yes});
    control<QPushButton>(d, "btnCalib")->click();
    // The stop asks its question; LatePrompter lets the run end first, so the confirmed stop meets
    // a finished run and the success stands.
    control<QPushButton>(d, "btnCancel")->click();
    EXPECT_EQ(status(d), calibration_texts::kSucceeded);
    EXPECT_EQ(locks(d), kIdle);

    // A second run after the late stop still succeeds and enables the write, so the stop left
    // nothing behind.
    control<QPushButton>(d, "btnCalib")->click();
    finish();
    EXPECT_EQ(status(d), calibration_texts::kSucceeded);
    EXPECT_TRUE(control<QPushButton>(d, "btnWrite")->isEnabled());
}

TEST_F(CalibrationWindow, AFailedSaveOfTheSectionIsShownAndTheDialogStillCloses)
{
    auto& d = shown(start().voltageCalibrationDialog());
    control<QDoubleSpinBox>(d, "spin2")->setValue(7);
    // vesk.ini replaced by a folder: writes fail even as root.
    QFile::remove(h->path("vesk.ini"));
    ASSERT_TRUE(QDir(h->folder()).mkdir(QStringLiteral("vesk.ini")));
    // The failed save is reported, yet the close is accepted and the dialog hides.
    EXPECT_TRUE(d.close());
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(h->prompter.shown().size(), 1);
    // The single message carries the attention title.
    EXPECT_EQ(h->prompter.shown().first().title, kAttentionTitle);
}

TEST_F(CalibrationWindow, TheSectionIsWrittenAtCloseAndReadAtTheNextShowing)
{
    auto& d = shown(start().resistorCalibrationDialog());
    type(control<QLineEdit>(d, "edit1"), QStringLiteral("100.25"));
    control<QDoubleSpinBox>(d, "spin2")->setValue(4);
    EXPECT_TRUE(d.close());
    const ProgramIni ini(h->folder());
    EXPECT_EQ(ini.readText(ini_sections::kCalibrationResistor, QStringLiteral("ExemplaryResValue")),
              QStringLiteral("100.25"));
    EXPECT_EQ(ini.readText(ini_sections::kCalibrationResistor, QStringLiteral("Average")), QStringLiteral("4"));
    // Changing the file between showings checks that the next showing reads the section again
    // instead of keeping the earlier 4.
    ini.writeValues(ini_sections::kCalibrationResistor, {{QStringLiteral("Average"), QStringLiteral("9")}});
    shown(d);
    EXPECT_EQ(control<QDoubleSpinBox>(d, "spin2")->value(), 9);
    EXPECT_EQ(control<QLineEdit>(d, "edit1")->text(), QStringLiteral("100.25"));
}

TEST_F(CalibrationWindow, TheAdcButtonShowsTheDialogsConfigurationOnlyWhileTheAdcMenuIs)
{
    auto& d = shown(start().voltageCalibrationDialog());
    // Without the access word the ADC button stays hidden.
    EXPECT_TRUE(control<QPushButton>(d, "btnSetADC")->isHidden());
    d.close();
    // The access word makes the ADC menu visible, and the button appears at the next showing.
    h->workstation().enterAccessWord(QStringLiteral("tazelk"));
    shown(d);
    ASSERT_FALSE(control<QPushButton>(d, "btnSetADC")->isHidden());

    control<QDoubleSpinBox>(d, "spin1")->setValue(5);
    choose(control<QComboBox>(d, "cb1"), 0);
    QString caption;
    // The ADC dialog is modal, so the click below returns only after it closes; this zero-time
    // timer runs inside its event loop, records its title and closes it.
    QTimer::singleShot(0, &d, [&caption] {
        QWidget* adc = QApplication::activeModalWidget();
        if (adc == nullptr) return;
        caption = adc->windowTitle();
        adc->close();
    });
    control<QPushButton>(d, "btnSetADC")->click();
    EXPECT_EQ(caption, QStringLiteral("Настройка АЦП измерения напряжения"));
    // The dialog's fields went into its configuration before it was shown.
    CalibrationAdcFields fields;
    // Reads the configuration held by the device's calibration 1 for voltage; the test takes a
    // code of 0 as a successful read.
    ASSERT_EQ(readCalibrationAdc(h->workstation().device()->calibration(1), CalibrationKind::Voltage, fields).code, 0);
    // Channel 5 and item 0 came from the form's fields.
    EXPECT_EQ(fields.channel, 5);
    EXPECT_EQ(fields.voltage, 0);
}

// The library's ADC dialog as an operator who sets channel 12 and the second reference voltage
// there and presses OK.
const VeskFunctions* libraryVesk = nullptr;
VeskFunctions withChangingAdcDialog;  // outlives the window that holds it
// Takes the place of the library's modal ADC dialog: reports a change and writes channel 12 and
// the second reference voltage into the configuration through the library's own functions.
int32_t adcDialogChangingTheFields(TADCCfgHandle cfg, const char*, uint8_t, uint8_t* changed)
{
    *changed = 1;
    return applyCalibrationAdc(AdcConfigRef(*libraryVesk, cfg), CalibrationKind::Voltage, {.channel = 12, .voltage = 1})
        .code;
}

TEST_F(CalibrationWindow, WhatTheAdcDialogChangedComesBackIntoTheForm)
{
    libraryVesk = &libraries.binding->vesk();
    // The library's function table is copied with only the ADC dialog entry swapped.
    withChangingAdcDialog = *libraryVesk;
    withChangingAdcDialog.VESK_ADCCfg_ShowModal = adcDialogChangingTheFields;
    // The old harness goes before the new one is built on the changed table.
    h.reset();
    h = std::make_unique<WindowHarness>(withChangingAdcDialog, libraries.binding->portix());
    h->workstation().enterAccessWord(QStringLiteral("tazelk"));
    auto& d = shown(start().voltageCalibrationDialog());
    control<QDoubleSpinBox>(d, "spin1")->setValue(5);
    choose(control<QComboBox>(d, "cb1"), 0);

    control<QPushButton>(d, "btnSetADC")->click();

    // The form takes back channel 12, and item 1 for the second reference voltage.
    EXPECT_EQ(control<QDoubleSpinBox>(d, "spin1")->value(), 12);
    EXPECT_EQ(control<QComboBox>(d, "cb1")->currentIndex(), 1);
}

TEST_F(CalibrationWindow, HelpOpensTheDialogsTopic)
{
    ui::MainWindow& window = start();
    const std::vector<std::pair<CalibrationDialog*, QString>> dialogs{
        {&window.resistorCalibrationDialog(), QStringLiteral("resistancecalibration")},
        {&window.voltageCalibrationDialog(), QStringLiteral("voltagecalibration")},
        {&window.cableCalibrationDialog(), QStringLiteral("currentcalibration")},
    };
    for (const auto& [dialog, topic] : dialogs) {
        control<QPushButton>(*dialog, "btnHelp")->click();
        // Each help button opens its own topic, recorded last by the harness help.
        EXPECT_EQ(h->help.shown.last(), topic);
    }
}

// The fields are locked while the showing reads the stored values; the focus then comes to the
// first field at every showing, unless the operator moved it while the values were read.
TEST_F(CalibrationWindow, EachDialogOpensWithTheFocusOnItsFirstField)
{
    ui::MainWindow& window = start();
    window.show();
    const std::vector<CalibrationDialog*> dialogs{&window.resistorCalibrationDialog(),
                                                  &window.voltageCalibrationDialog(), &window.cableCalibrationDialog()};
    for (CalibrationDialog* dialog : dialogs) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        auto* close = control<QPushButton>(*dialog, "btnClose");
        auto* help = control<QPushButton>(*dialog, "btnHelp");
        shown(*dialog).activateWindow();
        // Focus is checked only once the window is really active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("cb1"));
        auto* first = control<QComboBox>(*dialog, "cb1");
        // Grabbed while focused, to compare with how it looks once the focus has moved away.
        const QImage focused = first->grab().toImage();

        close->setFocus(Qt::TabFocusReason);
        EXPECT_NE(first->grab().toImage(), focused) << "the first field shows its focus";
        // Enter on the focused close button closes the dialog.
        QTest::keyClick(close, Qt::Key_Return);
        ASSERT_FALSE(dialog->isVisible());
        dialog->show();
        // The focus is moved while the showing's read still runs; finish lets the read end, and
        // the focus must stay where the operator put it.
        help->setFocus(Qt::TabFocusReason);
        finish();
        EXPECT_EQ(dialog->focusWidget()->objectName(), QStringLiteral("btnHelp")) << "the operator's move is kept";
        dialog->reject();

        // A fresh showing with no move puts the focus back on the first field.
        shown(*dialog).activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("cb1"));
        dialog->reject();
    }
}

// The focus of "Калибровать", which hides as the run starts, must not fall on "Помощь": the next
// Enter would open help instead of stopping.
TEST_F(CalibrationWindow, EnterOnTheStartLeavesTheFocusOnTheStopAndItsEndGivesItBack)
{
    ui::MainWindow& window = start();
    window.show();
    auto& d = shown(window.resistorCalibrationDialog());
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    control<QDoubleSpinBox>(d, "spin1")->setValue(kStandardChannel + 1);
    type(control<QLineEdit>(d, "edit1"), QStringLiteral("100"));
    // Silence keeps the run going, so the stop button is still showing when the focus is checked.
    sim.injectFault({.kind = devsim::Fault::Silence, .times = 0});
    auto* calib = control<QPushButton>(d, "btnCalib");
    calib->setFocus(Qt::TabFocusReason);
    h->prompter.script({Button::Yes});
    QTest::keyClick(calib, Qt::Key_Return);
    ASSERT_EQ(d.activity(), CalibrationDialog::Activity::Calibrating);
    // The focus passed from the hidden start button to the stop button.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btnCancel"));
    finish();
    // When the run ends the focus goes back to the start button.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btnCalib"));
}

class CableWindow : public CalibrationWindow {
protected:
    // "Новый токовый кабель" with the proposed number confirmed.
    void addProposedCable(ui::CableCalibrationDialog& d)
    {
        // The add dialog is modal; this zero-time timer runs inside its event loop, records the
        // proposed number and accepts it.
        QTimer::singleShot(0, &d, [&d] {
            proposed = d.addDialog().numberEdit()->text();
            d.addDialog().accept();
        });
        control<QPushButton>(d, "btnNew")->click();
    }
    void openMenuOnRow(ui::CableCalibrationDialog& d, int row)
    {
        auto* grid = control<QTableView>(d, "asgCalib");
        // Emits the context-menu request at the row's centre, as a right-click would, then hides
        // the menu so the test goes on; the delete action stays set up for that row.
        emit grid->customContextMenuRequested(grid->visualRect(grid->model()->index(row, 0)).center());
        d.cableMenu()->hide();
    }
    QString iniCable(const QString& number) const
    {
        return ProgramIni(h->folder()).readText(ini_sections::kCurrentCableValues, number);
    }

    // Static, so the timer lambdas, which capture only the dialog, can write it.
    static inline QString proposed;
};

TEST_F(CableWindow, ANewCableIsMeasuredAndItsValueKeptInVeskIni)
{
    auto& d = shown(start().cableCalibrationDialog());
    // Before any cable the grid holds a single row.
    EXPECT_EQ(rowCount(d), 1);
    addProposedCable(d);
    EXPECT_EQ(proposed, QStringLiteral("1"));
    // Adding writes the number with two digits and a zero value into the ini.
    EXPECT_EQ(iniCable(QStringLiteral("01")), QStringLiteral("0.00000"));
    EXPECT_EQ(cell(d, 0, 0), QStringLiteral("№ 01"));
    EXPECT_EQ(control<QComboBox>(d, "cb1")->currentText(), QStringLiteral("Токовый кабель № 01"));
    EXPECT_EQ(status(d), cable_texts::kAdded);

    choose(control<QComboBox>(d, "cb3"), 1);  // the 150 ohm reference
    // A cable run takes no exemplary value, so the field is left alone.
    calibrate(d, 0, kCableChannel + 1, {}, 2);
    finish();
    ASSERT_EQ(status(d), calibration_texts::kSucceeded);
    const double result = shownNumber(control<QLineEdit>(d, "edit2")->text());
    EXPECT_NEAR(result, kCableOhm, 1e-3);
    control<QPushButton>(d, "btnWrite")->click();
    finish();
    EXPECT_EQ(status(d), cable_texts::kSaved);
    // Saving the cable writes the run's result into the ini and into its row.
    EXPECT_EQ(shownNumber(iniCable(QStringLiteral("01"))), result);
    EXPECT_EQ(shownNumber(rowValue(d, 0)), result);
}

TEST_F(CableWindow, TheAddDialogProposesTheFirstFreeNumberAndRefusesATakenOne)
{
    // Cables 07 and 01 stand out of order in the file; the rows come out sorted, so 07 is in row
    // 1.
    h->writeFile(QStringLiteral("vesk.ini"), "[Current Cable Values]\r\n07=7.5\r\n01=1.25\r\n");
    auto& d = shown(start().cableCalibrationDialog());
    EXPECT_EQ(rowValue(d, 1), QStringLiteral("7.50000"));
    // OK answers the number-taken message.
    h->prompter.script({Button::Ok});
    QTimer::singleShot(0, &d, [&d] {
        ui::CableAddDialog& add = d.addDialog();
        proposed = add.numberEdit()->text();
        add.numberEdit()->setText(QStringLiteral("7"));
        // The accept with the taken 7 is refused and the dialog stays open, so the second accept
        // with 5 goes through.
        add.accept();
        add.numberEdit()->setText(QStringLiteral("5"));
        add.accept();
    });
    control<QPushButton>(d, "btnNew")->click();
    // With 01 and 07 taken, 2 is the first free number.
    EXPECT_EQ(proposed, QStringLiteral("2"));
    EXPECT_EQ(h->prompter.texts(), QStringList{cable_texts::kNumberTaken});
    // The rows stay sorted: 01, 05, 07.
    ASSERT_EQ(rowCount(d), 3);
    EXPECT_EQ(cell(d, 1, 0), QStringLiteral("№ 05"));
    EXPECT_EQ(rowValue(d, 1), QStringLiteral("0.00000"));
    EXPECT_EQ(rowValue(d, 2), QStringLiteral("7.50000"));
    EXPECT_EQ(control<QComboBox>(d, "cb1")->currentText(), QStringLiteral("Токовый кабель № 05"));
    EXPECT_EQ(iniCable(QStringLiteral("05")), QStringLiteral("0.00000"));
}

TEST_F(CableWindow, TheAddDialogTakesAWholeNumberFrom1To99AsTypedOrRefusesIt)
{
    auto& d = shown(start().cableCalibrationDialog());
    // None of these is a whole number from 1 to 99; each Enter is refused with a message and the
    // field goes back to the proposed 1.
    const QStringList typed = {QStringLiteral("2,3"), QStringLiteral("1,5"), QStringLiteral("4.5"),
                               QStringLiteral("150"), QStringLiteral("0"),   QStringLiteral("abc")};
    QStringList shownAfterEnter;
    bool openAfterRefusal = true;
    bool closedByEnter = false;
    QTimer::singleShot(0, &d, [&] {
        ui::CableAddDialog& add = d.addDialog();
        QLineEdit* edit = add.numberEdit();
        for (const QString& text : typed) {
            typeKeys(edit, text);
            shownAfterEnter << edit->text();
            openAfterRefusal = openAfterRefusal && add.isVisible();
        }
        // An emptied field with OK clicked gives the missing-number message instead.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::mouseClick(control<QPushButton>(add, "btnOk"), Qt::LeftButton);
        openAfterRefusal = openAfterRefusal && add.isVisible();
        // A number taken, Enter goes on to the dialog's default button "OK".
        typeKeys(edit, QStringLiteral("12"));
        closedByEnter = !add.isVisible();
        if (add.isVisible()) add.reject();
    });
    control<QPushButton>(d, "btnNew")->click();
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(closedByEnter);
    // After every refusal the field shows the proposed 1 again.
    EXPECT_EQ(shownAfterEnter, QStringList(typed.size(), QStringLiteral("1")));
    QStringList messages(typed.size(), QStringLiteral("Значение должно быть целым числом от 1 до 99"));
    messages << cable_texts::kNumberMissing;
    EXPECT_EQ(h->prompter.texts(), messages);
    // The last message, about the missing number, carries the error title.
    EXPECT_EQ(h->prompter.shown().last().title, kErrorTitle);
    // Only 12 reaches the ini.
    EXPECT_EQ(ProgramIni(h->folder()).keys(ini_sections::kCurrentCableValues), QStringList{QStringLiteral("12")});
    EXPECT_EQ(control<QComboBox>(d, "cb1")->currentText(), QStringLiteral("Токовый кабель № 12"));
}

TEST_F(CableWindow, AFailedWriteOfVeskIniChangesNoList)
{
    auto& d = shown(start().cableCalibrationDialog());
    // "Записать" with no cable known writes nothing.
    type(control<QLineEdit>(d, "edit2"), QStringLiteral("10"));
    // Enabled by hand because with no cable the button is off; the write must then report failure
    // instead of saving.
    control<QPushButton>(d, "btnWrite")->setEnabled(true);
    control<QPushButton>(d, "btnWrite")->click();
    finish();
    EXPECT_EQ(status(d), cable_texts::kSaveFailed);

    QFile::remove(h->path("vesk.ini"));
    // A folder named vesk.ini makes the add's write fail.
    ASSERT_TRUE(QDir(h->folder()).mkdir(QStringLiteral("vesk.ini")));
    addProposedCable(d);
    EXPECT_EQ(status(d), cable_texts::kAddFailed);
    // The failed add leaves the item box empty and the grid with no number.
    EXPECT_EQ(control<QComboBox>(d, "cb1")->count(), 0);
    EXPECT_TRUE(cell(d, 0, 0).isEmpty());
}

TEST_F(CableWindow, DeletingIsUnavailableWhileAThreadRuns)
{
    auto& d = shown(start().cableCalibrationDialog());
    addProposedCable(d);
    // Two cables, 01 and 02.
    addProposedCable(d);
    slowDown();
    // A slowed run on item 1, cable 02, so the thread is still running when the menu opens.
    calibrate(d, 1, kCableChannel + 1, {}, 1);
    openMenuOnRow(d, 0);
    EXPECT_EQ(d.deleteAction()->text(), QStringLiteral("Удалить токовый кабель № 01"));
    EXPECT_FALSE(d.deleteAction()->isEnabled());
    d.deleteAction()->trigger();
    // Triggering the disabled action leaves cable 01 in the ini.
    EXPECT_EQ(iniCable(QStringLiteral("01")), QStringLiteral("0.00000"));
    finish();

    openMenuOnRow(d, 0);
    EXPECT_TRUE(d.deleteAction()->isEnabled());
    // Once the run has ended, the delete goes through.
    d.deleteAction()->trigger();
    EXPECT_EQ(status(d), cable_texts::kDeleted);
    EXPECT_FALSE(ProgramIni(h->folder()).hasKey(ini_sections::kCurrentCableValues, QStringLiteral("01")));
    EXPECT_EQ(rowCount(d), 1);
    EXPECT_EQ(cell(d, 0, 0), QStringLiteral("№ 02"));
    // The result of the run stayed with its cable.
    EXPECT_FALSE(rowValue(d, 0).isEmpty());
}

TEST_F(CableWindow, AfterTheDialogTheThermometerEditorAndTheChannelRowsOfferTheCables)
{
    // Channel 7 takes a current output whose cable is not known yet.
    h->writeFile(QStringLiteral("vesk.ini"),
                 "[Channels]\r\nChan7=|5|Demo 7|007|1|14|0|1|0|0|0|1|0|0|100|0|-1|-1|01||\r\n");
    ui::MainWindow& window = start();
    auto& d = window.cableCalibrationDialog();
    // Before the dialog, channel 7's cable cell is empty.
    EXPECT_TRUE(window.channelTable().cell(7, ColCable).isEmpty());
    // Runs once events are processed after the action shows the dialog: waits for the read, adds a
    // cable and closes the dialog.
    QTimer::singleShot(0, &d, [&] {
        finish();
        addProposedCable(d);
        d.close();
    });
    // The third calibration action opens the cable dialog.
    window.actions().calibration[2]->trigger();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(h->workstation().lists().CableLongList, QStringList{QStringLiteral("токовый кабель № 01")});
    auto* editorCables = childNamed<QComboBox>(window, "cb02");
    EXPECT_EQ(editorCables->count(), 1);
    EXPECT_EQ(editorCables->itemText(0), QStringLiteral("токовый кабель № 01"));
    // Channel 7's cell now names the new cable; the channels page grid counts rows from zero, so
    // it is row 6.
    EXPECT_EQ(window.channelTable().cell(7, ColCable), QStringLiteral("каб. 01"));
    EXPECT_EQ(window.channelsPage().grid()->model()->index(6, ColCable).data().toString(), QStringLiteral("каб. 01"));
    // Closing the dialog left CurrentCableActive at 0 in its section.
    EXPECT_EQ(
        ProgramIni(h->folder()).readText(ini_sections::kCalibrationCurrentCable, QStringLiteral("CurrentCableActive")),
        QStringLiteral("0"));
}

// What scripts/demo.sh offers: the simulator's demonstration set with the standards on channels
// 9 and 10.
TEST_F(CableWindow, TheDemonstrationSetIsCalibratedThroughTheThreeDialogs)
{
    // The demonstration scenarios replace the channels the fixture set up.
    for (const auto& [channel, scenario] : devsim::demoChannels())
        sim.setChannel(channel, scenario);
    const devsim::DeviceConstants truth = sim.constants();
    ui::MainWindow& window = start();
    // Takes pictures only when the walk-through folder is set; otherwise each shot returns at
    // once.
    Walkthrough walkthrough(QStringLiteral("calibration"));

    auto& r = shown(window.resistorCalibrationDialog());
    for (int row = 0; row < 4; ++row)
        EXPECT_NEAR(shownNumber(rowValue(r, row)), truth.referenceOhm[static_cast<size_t>(row)], 1e-4) << row;
    // One-based channels 9 and 10 hold the demonstration standards, and channel 7 the cable used
    // below.
    calibrate(r, 1, 9, QStringLiteral("100"), 1);
    finish();
    ASSERT_EQ(status(r), calibration_texts::kSucceeded);
    EXPECT_NEAR(shownNumber(control<QLineEdit>(r, "edit2")->text()), truth.referenceOhm[1], 2e-4);
    control<QPushButton>(r, "btnWrite")->click();
    finish();
    EXPECT_EQ(status(r), calibration_texts::kWritten);
    walkthrough.shot(window, QStringLiteral("resistor-written"));
    EXPECT_TRUE(r.close());

    auto& u = shown(window.voltageCalibrationDialog());
    calibrate(u, 0, 10, QStringLiteral("25"), 1);
    finish();
    ASSERT_EQ(status(u), calibration_texts::kSucceeded);
    EXPECT_NEAR(shownNumber(control<QLineEdit>(u, "edit2")->text()), truth.referenceMilliVolt[0], 1e-4);
    walkthrough.shot(window, QStringLiteral("voltage-calibrated"));
    EXPECT_TRUE(u.close());

    auto& k = shown(window.cableCalibrationDialog());
    addProposedCable(k);
    calibrate(k, 0, 7, {}, 1);
    finish();
    ASSERT_EQ(status(k), calibration_texts::kSucceeded);
    // The cable measures at 10 ohm within 1e-3.
    EXPECT_NEAR(shownNumber(control<QLineEdit>(k, "edit2")->text()), 10.0, 1e-3);
    control<QPushButton>(k, "btnWrite")->click();
    finish();
    EXPECT_NEAR(shownNumber(iniCable(QStringLiteral("01"))), 10.0, 1e-3);
    walkthrough.shot(window, QStringLiteral("cable-written"));
}

}  // namespace
}  // namespace workstation::testing
