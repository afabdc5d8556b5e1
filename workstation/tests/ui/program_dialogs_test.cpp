// Every dialog of the program, each shown at its default size as the operator meets it: Tab and
// Shift+Tab reach every control in reading order, Enter presses the focused button and elsewhere no button but the
// default its dialog names, and every caption and choice shows whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "core/device/library_binding.h"
#include "devsim/simulated_device.h"
#include "platform/widgets/focus_walk.h"
#include "platform/widgets/keyboard_checks.h"
#include "settings/additional_info_dialog.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

const QStringList kDialogs{QStringLiteral("frmKTPR"),   QStringLiteral("frmCalibR"),   QStringLiteral("frmCalibU"),
                           QStringLiteral("frmCalibK"), QStringLiteral("frmCableAdd"), QStringLiteral("frmAbout"),
                           QStringLiteral("frmAccess"), QStringLiteral("frmPrSet"),    QStringLiteral("frmTermRename"),
                           QStringLiteral("frmSetInfo")};

// The width a combo box needs to show its widest choice whole.
int choiceWidth(const QComboBox& combo)
{
    QComboBox probe;
    probe.setFont(combo.font());
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i < combo.count(); ++i)
        probe.addItem(combo.itemText(i));
    return probe.sizeHint().width();
}

// The width a control needs to show its caption or choice whole; 0 for one without either.
int neededWidth(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->wordWrap() ? 0 : label->sizeHint().width();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->sizeHint().width();
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) return group->minimumSizeHint().width();
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) return choiceWidth(*combo);
    return 0;
}

std::string nameOf(const QWidget& control)
{
    return std::string(control.metaObject()->className()) + " " + control.objectName().toStdString();
}

class ProgramDialogsTest : public ::testing::Test {
protected:
    ProgramDialogsTest()
    {
        if (!libraries.ok()) throw std::runtime_error(libraries.error.toStdString());
        setenv("PORTIX_PORT_DIR", sim.portDir().c_str(), 1);
        h = std::make_unique<WindowHarness>(libraries.binding->vesk(), libraries.binding->portix());
        // Two known cables, whose numbers the cable calibration offers.
        h->writeFile(QStringLiteral("vesk.ini"), "[Current Cable Values]\r\n01=0.00000\r\n07=0.00000\r\n");
        h->start();
        h->window().show();
    }
    ~ProgramDialogsTest() override { finish(); }

    void finish() { h->workstation().workers().waitForAll(); }

    // Every dialog the window keeps, and the additional information the settings page makes for
    // each use: shown, its stored values read, and active.
    void forEachDialog(const std::function<void(QDialog&)>& check)
    {
        ui::AdditionalInfoDialog info(h->workstation().settings(), h->prompter, &h->window());
        QStringList seen;
        for (QDialog* dialog : h->window().findChildren<QDialog*>()) {
            SCOPED_TRACE(dialog->objectName().toStdString());
            seen << dialog->objectName();
            dialog->show();
            finish();
            activate(*dialog);
            check(*dialog);
            finish();
            dialog->hide();
        }
        seen.sort();
        QStringList expected = kDialogs;
        expected.sort();
        EXPECT_EQ(seen, expected);
    }

    // The offscreen platform activates a window at its first showing only, and only while no
    // other window of the program has been hidden active.
    static void activate(QDialog& dialog)
    {
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    devsim::SimulatedDevice sim{devsim::DeviceOptions{.portName = "COM1"}};
    LibraryBinding::LoadResult libraries = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    std::unique_ptr<WindowHarness> h;
};

TEST_F(ProgramDialogsTest, TabAndShiftTabReachEveryControlOfEveryDialog)
{
    forEachDialog([](QDialog& dialog) {
        const platform::widgets::testing::FocusWalk walk = platform::widgets::testing::walkFocus(dialog);
        EXPECT_GE(walk.round.size(), 2);  // a control, and it again
        EXPECT_EQ(walk.forward, walk.round);
        EXPECT_EQ(walk.backward, QStringList(walk.round.rbegin(), walk.round.rend()));
        EXPECT_EQ(walk.forward, walk.reading);
    });
}

// The lines go into the protocols: a tab character typed there would be printed.
TEST_F(ProgramDialogsTest, TabInTheAdditionalInformationMovesOnAndTypesNothing)
{
    ui::AdditionalInfoDialog info(h->workstation().settings(), h->prompter, &h->window());
    info.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&info));
    info.memo()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(info.memo(), QStringLiteral("Ivanov"));
    QTest::keyClick(info.memo(), Qt::Key_Tab);
    EXPECT_EQ(info.lines(), QStringList{QStringLiteral("Ivanov")});
    EXPECT_NE(info.focusWidget(), info.memo());
}

TEST_F(ProgramDialogsTest, EnterPressesTheFocusedButtonElseNoButtonButTheDefaultItsDialogNames)
{
    const QMap<QString, QString> defaults{{QStringLiteral("frmCableAdd"), QStringLiteral("OK")},
                                          {QStringLiteral("frmTermRename"), QStringLiteral("OK")}};
    forEachDialog([&](QDialog& dialog) {
        QStringList pressed;
        const QObject watching;
        // The buttons' commands are cut off: only the button a key reaches is looked at.
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (button->window() != &dialog) continue;
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(button, &QAbstractButton::clicked, &watching,
                             [&pressed, button] { pressed << button->text(); });
        }
        const QString named = defaults.value(dialog.objectName());
        for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
            pressEnterEverywhere(
                dialog,
                [&](QWidget& control) {
                    const auto* button = qobject_cast<const QAbstractButton*>(&control);
                    const bool pressable = qobject_cast<const QPushButton*>(&control) != nullptr ||
                                           qobject_cast<const QToolButton*>(&control) != nullptr;
                    const QString expected = pressable ? button->text() : named;
                    EXPECT_EQ(pressed, expected.isEmpty() ? QStringList() : QStringList{expected})
                        << nameOf(control) << " key " << enter;
                    pressed.clear();
                },
                enter);
        }
    });
}

// A "..." button is a tool button: the platform leaves it to Space.
TEST_F(ProgramDialogsTest, EnterAndTheKeypadsEnterPressWhatSpacePressesOnEveryButton)
{
    QStringList buttons;
    forEachDialog([&](QDialog& dialog) {
        for (const platform::widgets::testing::ButtonKeys& keys : platform::widgets::testing::pressEachButton(dialog)) {
            SCOPED_TRACE(keys.button.toStdString());
            buttons << keys.button;
            EXPECT_EQ(keys.space.size(), 1);
            EXPECT_EQ(keys.enter, keys.space);
            EXPECT_EQ(keys.keypadEnter, keys.space);
        }
    });
    EXPECT_TRUE(buttons.contains(QStringLiteral("QToolButton ed1Button"))) << buttons.join(u',').toStdString();
}

// The focus left on a button at the end of a showing would take the next Enter there.
TEST_F(ProgramDialogsTest, EveryShowingStartsAtTheFirstFieldWithAPlainMark)
{
    forEachDialog([&](QDialog& dialog) {
        for (const char* showing : {"first showing", "second showing"}) {
            SCOPED_TRACE(showing);
            const QList<QWidget*> controls = platform::widgets::testing::keyboardControls(dialog);
            ASSERT_GE(controls.size(), 1);
            if (showing != std::string("first showing")) {
                // The last showing ended on its last control, as a click on "Изменить" or "Отмена" ends it.
                controls.last()->setFocus(Qt::MouseFocusReason);
                dialog.hide();
                dialog.show();
                finish();
                activate(dialog);
            }
            EXPECT_EQ(platform::widgets::testing::controlName(QApplication::focusWidget()),
                      platform::widgets::testing::controlName(controls.first()));
            EXPECT_TRUE(platform::widgets::testing::markedApart(*controls.first(),
                                                                controls.size() > 1 ? controls.last() : nullptr));
        }
    });
}

TEST_F(ProgramDialogsTest, EveryFocusedControlShowsAPlainMark)
{
    forEachDialog(
        [](QDialog& dialog) { EXPECT_EQ(platform::widgets::testing::unmarkedControls(dialog), QStringList()); });
}

TEST_F(ProgramDialogsTest, EveryCaptionAndChoiceShowsWholeAtTheDefaultSize)
{
    forEachDialog([](QDialog& dialog) {
        for (const QWidget* control : dialog.findChildren<QWidget*>()) {
            if (control->window() != &dialog || !control->isVisible()) continue;
            EXPECT_GE(control->width(), neededWidth(*control)) << nameOf(*control);
        }
        for (const QTableView* grid : dialog.findChildren<QTableView*>()) {
            const auto* view = static_cast<const QAbstractItemView*>(grid);
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                SCOPED_TRACE(nameOf(*grid) + " column " + std::to_string(column));
                EXPECT_GE(grid->columnWidth(column), view->sizeHintForColumn(column));
                EXPECT_GE(grid->columnWidth(column), grid->horizontalHeader()->sectionSizeHint(column));
            }
        }
    });
}

}  // namespace
}  // namespace workstation::testing
