// Each page of the main window, and each page of a page's own tabs, walked with the keyboard: Tab
// and Shift+Tab reach every control in the order the operator reads them and leave every grid;
// Enter presses the focused button, as in the dialogs, and no button elsewhere.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "fake_vesk.h"
#include "platform/widgets/focus_walk.h"
#include "platform/widgets/keyboard_checks.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

void expectTabReachesEveryControl(QWidget& window)
{
    const platform::widgets::testing::FocusWalk walk = platform::widgets::testing::walkFocus(window);
    EXPECT_GE(walk.round.size(), 3);
    EXPECT_EQ(walk.forward, walk.round);
    EXPECT_EQ(walk.backward, QStringList(walk.round.rbegin(), walk.round.rend()));
    EXPECT_EQ(walk.forward, walk.reading);
}

// The tabs of the page's own tab widgets that the operator can choose.
QList<std::pair<QTabWidget*, int>> innerTabs(QWidget& page)
{
    QList<std::pair<QTabWidget*, int>> tabs;
    for (QTabWidget* inner : page.findChildren<QTabWidget*>()) {
        if (!inner->isVisible()) continue;
        for (int tab = 0; tab < inner->count(); ++tab) {
            if (inner->isTabVisible(tab) && inner->isTabEnabled(tab)) tabs.append({inner, tab});
        }
    }
    return tabs;
}

// Without and with the switch that shows the ADC controls.
class PageTabWalkTest : public ::testing::TestWithParam<QStringList> {
protected:
    PageTabWalkTest()
    {
        FakeVesk::reset();
        h.start(GetParam());  // no vesk.ini: one thermometer and a new project
        window().show();
    }

    ui::MainWindow& window() { return h.window(); }

    // Every page and every tab of its own, each shown in turn.
    void forEachPage(const std::function<void()>& check)
    {
        QTabWidget* pages = window().pages();
        for (int page = 0; page < pages->count(); ++page) {
            SCOPED_TRACE(pages->tabText(page).toStdString());
            pages->setCurrentIndex(page);
            check();
            for (const auto& [inner, tab] : innerTabs(*pages->widget(page))) {
                SCOPED_TRACE(inner->tabText(tab).toStdString());
                inner->setCurrentIndex(tab);
                check();
            }
        }
    }

    WindowHarness h{FakeVesk::functions()};
};

TEST_P(PageTabWalkTest, TabAndShiftTabReachEveryControlOfEveryPage)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // A point recorded: the results page shows its grid.
    window().findChild<QPushButton*>(QStringLiteral("btnIzmWrite"))->click();
    forEachPage([this] { expectTabReachesEveryControl(window()); });
}

TEST_P(PageTabWalkTest, EnterPressesTheFocusedButtonOfEveryPageAndAltDownStillOpensTheMenu)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    window().findChild<QPushButton*>(QStringLiteral("btnIzmWrite"))->click();
    QStringList pressed;
    const QObject watching;
    // The buttons' commands are cut off: only the button a key reaches is looked at.
    for (QAbstractButton* button : window().findChildren<QAbstractButton*>()) {
        if (button->window() != &window()) continue;
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(button, &QAbstractButton::clicked, &watching,
                         [&pressed, button] { pressed << button->text(); });
    }
    QStringList buttonsPressed;
    forEachPage([&] {
        for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
            pressEnterEverywhere(
                window(),
                [&](QWidget& control) {
                    const auto* button = qobject_cast<const QPushButton*>(&control) != nullptr ||
                                                 qobject_cast<const QToolButton*>(&control) != nullptr
                                             ? qobject_cast<const QAbstractButton*>(&control)
                                             : nullptr;
                    EXPECT_EQ(pressed, button != nullptr ? QStringList{button->text()} : QStringList())
                        << control.metaObject()->className() << " " << control.objectName().toStdString() << " key "
                        << enter;
                    if (button != nullptr) buttonsPressed << button->text();
                    pressed.clear();
                },
                enter);
        }
    });
    for (const QString& caption : {QStringLiteral("Протокол"), QStringLiteral("Дополнительные сведения")})
        EXPECT_EQ(buttonsPressed.count(caption), 2) << caption.toStdString();

    window().pages()->setCurrentIndex(ui::MainWindow::MeasurementPageIndex);
    auto* button = window().findChild<QPushButton*>(QStringLiteral("btnRezToFile"));
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Alt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QMenu* file = window().menuBar()->actions().at(0)->menu();
    EXPECT_TRUE(file->isVisible());
    file->hide();
}

// The "..." buttons of the settings and the thermometer pages are tool buttons, which the platform
// leaves to Space.
TEST_P(PageTabWalkTest, EnterAndTheKeypadsEnterPressWhatSpacePressesOnEveryButtonOfEveryPage)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    window().findChild<QPushButton*>(QStringLiteral("btnIzmWrite"))->click();
    QStringList buttons;
    forEachPage([&] {
        for (const platform::widgets::testing::ButtonKeys& keys :
             platform::widgets::testing::pressEachButton(window())) {
            SCOPED_TRACE(keys.button.toStdString());
            buttons << keys.button;
            EXPECT_EQ(keys.space.size(), 1);
            EXPECT_EQ(keys.enter, keys.space);
            EXPECT_EQ(keys.keypadEnter, keys.space);
        }
    });
    for (const char* dots : {"edSet12Button", "edSet13Button", "edSet14Button", "ed01Button"})
        EXPECT_TRUE(buttons.contains(QStringLiteral("QToolButton ") + QLatin1String(dots))) << dots;
}

TEST_P(PageTabWalkTest, EveryFocusedControlOfEveryPageShowsAPlainMark)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    window().findChild<QPushButton*>(QStringLiteral("btnIzmWrite"))->click();
    forEachPage([this] { EXPECT_EQ(platform::widgets::testing::unmarkedControls(window()), QStringList()); });
}

INSTANTIATE_TEST_SUITE_P(Switches, PageTabWalkTest,
                         ::testing::Values(QStringList{QStringLiteral("vesk")},
                                           QStringList{QStringLiteral("vesk"), QStringLiteral("-qib")}),
                         [](const ::testing::TestParamInfo<QStringList>& switches) {
                             return switches.param.size() == 1 ? std::string("Plain") : std::string("AdcControlsShown");
                         });

}  // namespace
}  // namespace workstation::testing
