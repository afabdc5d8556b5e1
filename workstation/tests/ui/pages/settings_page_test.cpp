/*
 * Drives the settings page over the fake libraries, whose shared state is reset for each test, the
 * way an operator does: typing, picking, clicking and answering dialogs through the harness's
 * scripted prompter and file chooser. A parameterised suite checks which single actions turn a
 * saved project Modified and which leave it Saved. Other tests cover start-up from the program's
 * ini file, resetting fields on close, the rule between the save boxes, the access level, the
 * additional-information dialog, opening a project from its field and the program options dialog's
 * write to the ini. Dialogs that run modally are acted on from a zero-delay timer queued just
 * before the click that opens them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "access_dialog.h"
#include "core/vocabulary/vocabulary.h"
#include "fake_portix.h"
#include "fake_vesk.h"
#include "main_actions.h"
#include "pages/settings_page.h"
#include "settings/additional_info_dialog.h"
#include "settings/program_options_dialog.h"
#include "status_panes.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

using ui::SettingsPage;

template <typename W>
W* control(SettingsPage& page, const char* name)
{
    return childNamed<W>(page, name);
}

// What the operator does: typing into an edit, picking an item, turning a spin edit, clicking a box.
void type(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    // setText alone does not emit textEdited, the signal Qt keeps for user edits, so it is emitted
    // by hand to reach the page's operator-only handler.
    emit edit->textEdited(text);
}
void pick(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so the
    // test emits it to act as the operator.
    emit combo->activated(index);
}

class SettingsPageTest : public ::testing::Test {
protected:
    SettingsPageTest()
    {
        // The fakes keep static state across tests, such as the count of live port objects checked
        // at start-up, so each test resets it; the harness itself is started only later, in
        // start().
        FakeVesk::reset();
        FakePortix::reset();
    }

    // With "-qib" the access field shows a level and the correction spin box is visible; without
    // it the field shows kAccessHiddenName.
    SettingsPage& start(const QStringList& arguments = {QStringLiteral("vesk")})
    {
        h.start(arguments);
        return page();
    }
    SettingsPage& page() { return h.window().settingsPage(); }
    // A project saved under a name, so that any change shows.
    void saveProject() { ASSERT_EQ(h.window().commands().saveProject(h.path("p.prj")), SaveOutcome::Saved); }

    WindowHarness h{FakeVesk::functions()};
};

// One row of the marking suite: name becomes the test's suffix, act performs a single action on
// the page or window, and marks says whether the project must end Modified.
struct MarkCase {
    const char* name;
    std::function<void(SettingsPage&, ui::MainWindow&)> act;
    bool marks;
};

class SettingsMarkTest : public SettingsPageTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(SettingsMarkTest, OnlyTheOperatorsChangeOfAStoredValueMarksTheProject)
{
    start({QStringLiteral("vesk"), QStringLiteral("-qib")});
    // Saving leaves the project Saved under a name, so a single action either flips it to Modified
    // or leaves it Saved.
    saveProject();
    GetParam().act(page(), h.window());
    EXPECT_EQ(h.workstation().projectState(), GetParam().marks ? ProjectState::Modified : ProjectState::Saved);
}

// Typed, picked, spun and clicked changes mark the project. The continuous save box is not stored,
// and picking index 0 chooses the port already selected, so neither marks it. The window's own
// fills, a new project and a path shown, are not operator changes.
INSTANTIATE_TEST_SUITE_P(
    Controls, SettingsMarkTest,
    ::testing::Values(
        MarkCase{"Verifier", [](SettingsPage& p, ui::MainWindow&) { type(control<QLineEdit>(p, "edSet01"), "x"); },
                 true},
        MarkCase{"SystemNumber", [](SettingsPage& p, ui::MainWindow&) { type(control<QLineEdit>(p, "edSet09"), "7"); },
                 true},
        MarkCase{"PressureUnit", [](SettingsPage& p, ui::MainWindow&) { pick(control<QComboBox>(p, "cbPressure"), 1); },
                 true},
        MarkCase{"Port", [](SettingsPage& p, ui::MainWindow&) { pick(control<QComboBox>(p, "cbCOM"), 1); }, true},
        MarkCase{"CorrectionInterval",
                 [](SettingsPage& p, ui::MainWindow&) { control<QDoubleSpinBox>(p, "seTempCorrect")->setValue(7); },
                 true},
        MarkCase{"ResultsFile",
                 [](SettingsPage& p, ui::MainWindow&) { type(control<QLineEdit>(p, "edSet14"), "r.txt"); }, true},
        MarkCase{"PeriodicBox",
                 [](SettingsPage& p, ui::MainWindow&) { control<QCheckBox>(p, "ChBxRezSave1")->click(); }, true},
        MarkCase{"ContinuousBoxIsNotStored",
                 [](SettingsPage& p, ui::MainWindow&) { control<QCheckBox>(p, "ChBxRezSave2")->click(); }, false},
        MarkCase{"SamePortAgain", [](SettingsPage& p, ui::MainWindow&) { pick(control<QComboBox>(p, "cbCOM"), 0); },
                 false},
        MarkCase{"NewProjectFill", [](SettingsPage&, ui::MainWindow& w) { w.prepareNewProject(); }, false},
        MarkCase{"ProjectPath", [](SettingsPage&, ui::MainWindow& w) { w.showProjectPath("/x.prj"); }, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SettingsPageTest, StartUpListsThePortsAndReadsCommonOfTheProgramIni)
{
    // The port stored as "com3" must come back selected as "COM3" among the two ports the fake
    // lists.
    h.writeFile(QStringLiteral("vesk.ini"),
                "[Program]\r\nAutoNew=0\r\n[Common]\r\nFIO=Petrov\r\nCOMPort=com3\r\nTempCorrect=12\r\n");
    SettingsPage& p = start();
    EXPECT_EQ(control<QComboBox>(p, "cbCOM")->count(), 2);
    EXPECT_EQ(control<QComboBox>(p, "cbCOM")->currentText(), QStringLiteral("COM3"));
    EXPECT_EQ(control<QLineEdit>(p, "edSet01")->text(), QStringLiteral("Petrov"));
    EXPECT_EQ(control<QDoubleSpinBox>(p, "seTempCorrect")->value(), 12);
    EXPECT_EQ(control<QComboBox>(p, "cbBaudRate")->currentText(), QStringLiteral("300"));
    EXPECT_FALSE(control<QComboBox>(p, "cbBaudRate")->isVisibleTo(&p));
    EXPECT_FALSE(control<QDoubleSpinBox>(p, "seAddr")->isVisibleTo(&p));
    EXPECT_EQ(control<QLabel>(p, "csSetTime")->text(), QStringLiteral("09:05:07"));
    EXPECT_EQ(control<QLabel>(p, "csSetDate")->text(), QStringLiteral("14/12/26"));
    // No port object of the fake is left alive once the list is built.
    EXPECT_EQ(FakePortix::liveObjects(), 0);
}

TEST_F(SettingsPageTest, NewAndClosedProjectsResetTheirFields)
{
    SettingsPage& p = start();
    EXPECT_EQ(control<QLineEdit>(p, "edSet07")->text(), QStringLiteral("VESK"));
    EXPECT_EQ(control<QComboBox>(p, "cbBaudRate")->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(control<QLineEdit>(p, "edSet12")->text(), h.path("noname.prj"));
    type(control<QLineEdit>(p, "edSet01"), "Petrov");
    // Scripts answers for the prompts raised by closing a project whose operator field was just
    // changed.
    h.prompter.script({Button::Yes, Button::No});
    h.window().commands().commandClose();
    EXPECT_EQ(control<QLineEdit>(p, "edSet01")->text(), QString());
    EXPECT_EQ(control<QLineEdit>(p, "edSet07")->text(), QString());
    EXPECT_EQ(control<QLineEdit>(p, "edSet12")->text(), QString());
}

TEST_F(SettingsPageTest, TheSaveBoxesFollowTheRuleOnThePage)
{
    SettingsPage& p = start();
    auto* periodic = control<QCheckBox>(p, "ChBxRezSave1");
    auto* continuous = control<QCheckBox>(p, "ChBxRezSave2");
    auto* period = control<QDoubleSpinBox>(p, "seRezSave");
    EXPECT_FALSE(period->isEnabled());
    // Ticking periodic after continuous leaves only periodic ticked, and the period spin box is
    // enabled only while periodic is ticked.
    continuous->click();
    periodic->click();
    EXPECT_TRUE(periodic->isChecked());
    EXPECT_FALSE(continuous->isChecked());
    EXPECT_TRUE(period->isEnabled());
    periodic->click();
    EXPECT_FALSE(periodic->isChecked());
    EXPECT_FALSE(period->isEnabled());
}

TEST_F(SettingsPageTest, TheResultsFileChooserStartsInTheFilesFolderOrTheProgramFolder)
{
    SettingsPage& p = start();
    h.chooser.script({h.path("results.txt")});
    control<QToolButton>(p, "edSet14Button")->click();
    EXPECT_EQ(control<QLineEdit>(p, "edSet14")->text(), h.path("results.txt"));
    EXPECT_EQ(h.workstation().settings().resultsFile(), h.path("results.txt"));
    // A path in a folder that does not exist still opens the chooser in h.folder(), as the second
    // request shows.
    type(control<QLineEdit>(p, "edSet14"), "/nowhere/r.txt");
    control<QToolButton>(p, "edSet14Button")->click();
    ASSERT_EQ(h.chooser.requests().size(), 2);
    EXPECT_EQ(h.chooser.requests()[0].folder, h.folder());
    EXPECT_EQ(h.chooser.requests()[1].folder, h.folder());
    EXPECT_FALSE(h.chooser.requests()[0].mustExist);
    EXPECT_EQ(h.chooser.requests()[0].filter, QStringLiteral("Текстовый файл (*.txt)|*.txt"));
}

TEST_F(SettingsPageTest, TheAccessFieldShowsTheLevelAndTheCorrectionFollowsTheMenu)
{
    SettingsPage& p = start({QStringLiteral("vesk"), QStringLiteral("-qib")});
    auto* field = control<QLineEdit>(p, "edSet13");
    auto* correction = control<QDoubleSpinBox>(p, "seTempCorrect");
    EXPECT_EQ(field->text(), QStringLiteral("минимальный"));
    EXPECT_TRUE(correction->isVisibleTo(&p));

    struct Step {
        const char* word;
        const char* shown;
        bool correctionShown;
    };
    // Each word is answered in turn, starting from the level the previous step left: "wemb" shows
    // "отсутствует" and hides the correction; the word with a leading space and the upper-case one
    // keep "ограниченный"; the exact lower-case word gives "специальный".
    const Step steps[] = {{"wemb", "отсутствует", false},
                          {"tazelk", "ограниченный", true},
                          {" drumnex4", "ограниченный", true},
                          {"DRUMNEX4", "ограниченный", true},
                          {"drumnex4", "специальный", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.word);
        // The answer is queued before the click, because the click opens the access dialog and
        // waits for it.
        answerAccessDialog(h.window().accessDialog(), QString::fromUtf8(step.word));
        control<QToolButton>(p, "edSet13Button")->click();
        EXPECT_EQ(field->text(), QString::fromUtf8(step.shown));
        EXPECT_EQ(correction->isVisibleTo(&p), step.correctionShown);
    }
}

TEST_F(SettingsPageTest, WithoutTheAdcMenuTheAccessFieldSaysAbsent)
{
    SettingsPage& p = start();
    EXPECT_EQ(control<QLineEdit>(p, "edSet13")->text(), kAccessHiddenName);
    EXPECT_FALSE(control<QDoubleSpinBox>(p, "seTempCorrect")->isVisibleTo(&p));
}

// Acts on the additional-information dialog once it is shown.
void withInfoDialog(const std::function<void(ui::AdditionalInfoDialog&)>& act)
{
    // A zero-delay shot runs once the clicked button's modal dialog is running its own loop, since
    // the click does not return until the dialog closes; throwing when no such dialog is active
    // makes a missing dialog fail loudly.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<ui::AdditionalInfoDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) throw std::runtime_error("no additional information dialog");
        act(*dialog);
    });
}

TEST_F(SettingsPageTest, AdditionalInformationRefusesTheSeparatorAndKeepsTheText)
{
    SettingsPage& p = start();
    saveProject();
    QString shownAfterRefusal;
    withInfoDialog([&shownAfterRefusal](ui::AdditionalInfoDialog& dialog) {
        dialog.memo()->setPlainText(QStringLiteral("a|b"));
        // The text holds the separator "|", so accept() shows a prompt naming it and leaves the
        // dialog open with the text unchanged.
        dialog.accept();  // refused: the dialog stays
        shownAfterRefusal = dialog.isVisible() ? dialog.memo()->toPlainText() : QString();
        dialog.memo()->setPlainText(QStringLiteral("a\n"));
        dialog.accept();
    });
    control<QPushButton>(p, "btnInfo")->click();
    EXPECT_EQ(shownAfterRefusal, QStringLiteral("a|b"));
    ASSERT_EQ(h.prompter.shown().size(), 1);
    EXPECT_TRUE(h.prompter.shown()[0].text.contains(QStringLiteral("\"|\"")));
    // Lines are stored with "|" before the first and after each, so "a\n", the lines "a" and "",
    // becomes "|a||" and a single "a" becomes "|a|".
    EXPECT_EQ(h.workstation().settings().additionalInfo(), QStringLiteral("|a||"));
    EXPECT_EQ(h.workstation().projectState(), ProjectState::Modified);

    QString shownAgain;
    withInfoDialog([&shownAgain](ui::AdditionalInfoDialog& dialog) {
        shownAgain = dialog.memo()->toPlainText();
        dialog.reject();
    });
    control<QPushButton>(p, "btnInfo")->click();
    EXPECT_EQ(shownAgain, QStringLiteral("a\n"));
}

void pressClear(ui::AdditionalInfoDialog& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        // The button is found by its caption, so a renamed caption makes the click silently do
        // nothing.
        if (button->text() == QStringLiteral("Очистить")) button->click();
    }
}

TEST_F(SettingsPageTest, ClearAndCancelOfTheAdditionalInformation)
{
    SettingsPage& p = start();
    ASSERT_TRUE(h.workstation().settings().editAdditionalInfo({QStringLiteral("a")}));
    withInfoDialog([](ui::AdditionalInfoDialog& dialog) {
        pressClear(dialog);
        // Clear followed by cancel stores nothing, so the earlier "|a|" remains; clear followed by
        // OK stores an empty string.
        dialog.reject();
    });
    control<QPushButton>(p, "btnInfo")->click();
    EXPECT_EQ(h.workstation().settings().additionalInfo(), QStringLiteral("|a|"));
    withInfoDialog([](ui::AdditionalInfoDialog& dialog) {
        pressClear(dialog);
        dialog.accept();
    });
    control<QPushButton>(p, "btnInfo")->click();
    EXPECT_EQ(h.workstation().settings().additionalInfo(), QString());
}

TEST_F(SettingsPageTest, TheProjectFieldOpensAProject)
{
    SettingsPage& p = start();
    saveProject();
    h.writeFile(QStringLiteral("other.prj"), "[Common]\r\nFIO=Sidorov\r\n");
    // Answers Yes to the prompt raised by opening another project; the opened file's FIO then
    // fills the operator field and the project is Saved.
    h.prompter.script({Button::Yes});
    h.chooser.script({h.path("other.prj")});
    control<QToolButton>(p, "edSet12Button")->click();
    EXPECT_EQ(control<QLineEdit>(p, "edSet12")->text(), h.path("other.prj"));
    EXPECT_EQ(control<QLineEdit>(p, "edSet01")->text(), QStringLiteral("Sidorov"));
    EXPECT_EQ(h.workstation().projectState(), ProjectState::Saved);
}

// Acts on the program options dialog once it is shown.
void withOptionsDialog(ui::ProgramOptionsDialog& dialog, const std::function<void(ui::ProgramOptionsDialog&)>& act)
{
    // The dialog is the timer's context, so the callback is dropped if the dialog goes first; it
    // runs once trigger() has opened the dialog modally.
    QTimer::singleShot(0, &dialog, [&dialog, act] { act(dialog); });
}

TEST_F(SettingsPageTest, ProgramOptionsOkWritesAndReportsCancelWritesNothing)
{
    // Cancel must leave the ini byte for byte as written, while OK keeps ComplFunc=1 and adds
    // AutoLoad, AutoRead and a cp1251 PrjLoad path.
    h.writeFile(QStringLiteral("vesk.ini"), "[Program]\r\nComplFunc=1\r\n");
    start();
    ui::ProgramOptionsDialog& dialog = h.window().programOptionsDialog();
    bool readShownTicked = false;
    withOptionsDialog(dialog, [&readShownTicked](ui::ProgramOptionsDialog& d) {
        // With no AutoRead key in the ini, its box is expected ticked when the dialog opens.
        readShownTicked = d.box(OptionBox::AutoRead)->isChecked();
        d.box(OptionBox::AutoNew)->click();
        d.reject();
    });
    h.window().actions().programOptions->trigger();
    EXPECT_TRUE(readShownTicked);
    EXPECT_EQ(h.readFile(QStringLiteral("vesk.ini")), QByteArray("[Program]\r\nComplFunc=1\r\n"));

    h.chooser.script({h.path("p.prj")});
    withOptionsDialog(dialog, [](ui::ProgramOptionsDialog& d) {
        d.box(OptionBox::AutoLoad)->click();
        d.projectButton()->click();
        d.accept();
    });
    h.window().actions().programOptions->trigger();
    EXPECT_EQ(h.window().status().messageText(), options_texts::kSaved);
    ASSERT_EQ(h.chooser.requests().size(), 1);
    EXPECT_EQ(h.chooser.requests()[0].title, options_texts::kListTitle);
    EXPECT_EQ(h.chooser.requests()[0].folder, h.folder());
    const QByteArray ini = h.readFile(QStringLiteral("vesk.ini"));
    EXPECT_TRUE(ini.contains("ComplFunc=1\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("AutoLoad=1\r\nAutoRead=1\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("PrjLoad=" + cp1251(h.path("p.prj")))) << ini.toStdString();
}

}  // namespace
}  // namespace workstation::testing
