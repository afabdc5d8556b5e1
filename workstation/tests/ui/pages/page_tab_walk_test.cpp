// Each page of the main window, and each page of a page's own tabs, walked with the keyboard: Tab
// and Shift+Tab reach every control and leave every grid.
#include <gtest/gtest.h>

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

TEST(PageTabWalkTest, TabAndShiftTabReachEveryControlOfEveryPage)
{
    FakeVesk::reset();
    WindowHarness h{FakeVesk::functions()};
    h.start();  // no vesk.ini: one thermometer and a new project
    ui::MainWindow& window = h.window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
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

}  // namespace
}  // namespace workstation::testing
