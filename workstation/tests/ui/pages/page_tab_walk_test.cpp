// Each page of the main window, and each page of a page's own tabs, walked with the keyboard: Tab
// and Shift+Tab reach every control in the order the operator reads them and leave every grid.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "fake_vesk.h"
#include "platform/widgets/focus_walk.h"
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
class PageTabWalkTest : public ::testing::TestWithParam<QStringList> {};

TEST_P(PageTabWalkTest, TabAndShiftTabReachEveryControlOfEveryPage)
{
    FakeVesk::reset();
    WindowHarness h{FakeVesk::functions()};
    h.start(GetParam());  // no vesk.ini: one thermometer and a new project
    ui::MainWindow& window = h.window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A point recorded: the results page shows its grid.
    window.findChild<QPushButton*>(QStringLiteral("btnIzmWrite"))->click();
    QTabWidget* pages = window.pages();
    for (int page = 0; page < pages->count(); ++page) {
        SCOPED_TRACE(pages->tabText(page).toStdString());
        pages->setCurrentIndex(page);
        expectTabReachesEveryControl(window);
        for (const auto& [inner, tab] : innerTabs(*pages->widget(page))) {
            SCOPED_TRACE(inner->tabText(tab).toStdString());
            inner->setCurrentIndex(tab);
            expectTabReachesEveryControl(window);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, PageTabWalkTest,
                         ::testing::Values(QStringList{QStringLiteral("vesk")},
                                           QStringList{QStringLiteral("vesk"), QStringLiteral("-qib")}),
                         [](const ::testing::TestParamInfo<QStringList>& switches) {
                             return switches.param.size() == 1 ? std::string("Plain") : std::string("AdcControlsShown");
                         });

}  // namespace
}  // namespace workstation::testing
