/*
 * Tests that stateView enables the file and device commands for each project state with and
 * without an exchange running, and gives the status panes' texts and glyphs.
 */
#include <gtest/gtest.h>

#include "core/project/project_state.h"

namespace workstation {
namespace {

// newOpen is expected for both New and Open.
struct Row {
    ProjectState state;
    bool exchange;
    bool newOpen, save, saveAs, close, calibration, adc;
};

// Lets gtest name a failing row by its state and exchange flag.
void PrintTo(const Row& r, std::ostream* os)
{
    *os << "state " << static_cast<int>(r.state) << (r.exchange ? " exchanging" : " idle");
}

class StateTableTest : public ::testing::TestWithParam<Row> {};

TEST_P(StateTableTest, CommandsFollowTheTable)
{
    const Row r = GetParam();
    const StateView v = stateView(r.state, r.exchange);
    EXPECT_EQ(v.enabled(Command::New), r.newOpen);
    EXPECT_EQ(v.enabled(Command::Open), r.newOpen);
    EXPECT_EQ(v.enabled(Command::Save), r.save);
    EXPECT_EQ(v.enabled(Command::SaveAs), r.saveAs);
    EXPECT_EQ(v.enabled(Command::Close), r.close);
    EXPECT_EQ(v.enabled(Command::Calibration), r.calibration);
    EXPECT_EQ(v.enabled(Command::Adc), r.adc);
    // Editors are enabled exactly when no exchange is running.
    EXPECT_EQ(v.editorsEnabled, !r.exchange);
}

using PS = ProjectState;
// During an exchange only Save and SaveAs of a modified project stay enabled. With no project and
// no exchange, only New, Open and Adc are enabled.
INSTANTIATE_TEST_SUITE_P(Rows, StateTableTest,
                         ::testing::Values(Row{PS::Modified, false, true, true, true, true, true, true},
                                           Row{PS::Modified, true, false, true, true, false, false, false},
                                           Row{PS::Saved, false, true, false, true, true, true, true},
                                           Row{PS::Saved, true, false, false, false, false, false, false},
                                           Row{PS::NoProject, false, true, false, false, false, false, true},
                                           Row{PS::NoProject, true, false, false, false, false, false, false}));

TEST(StateView, PanesAndPages)
{
    const StateView none = stateView(ProjectState::NoProject, false);
    EXPECT_EQ(none.projectText, QStringLiteral("Нет открытого проекта"));
    EXPECT_EQ(none.projectGlyph, -1);
    EXPECT_FALSE(none.projectPagesShown);
    EXPECT_EQ(none.exchangeText, QStringLiteral("Нет обмена"));
    EXPECT_EQ(none.exchangeGlyph, 3);

    // A modified project with an exchange running shows pages, glyph 0, blue exchange text and
    // glyph 2.
    const StateView busy = stateView(ProjectState::Modified, true);
    EXPECT_EQ(busy.projectText, QStringLiteral("Текущий проект изменен"));
    EXPECT_EQ(busy.projectGlyph, 0);
    EXPECT_TRUE(busy.projectPagesShown);
    EXPECT_EQ(busy.exchangeText, QStringLiteral("Идет обмен"));
    EXPECT_TRUE(busy.exchangeTextBlue);
    EXPECT_EQ(busy.exchangeGlyph, 2);

    EXPECT_EQ(stateView(ProjectState::Saved, false).projectText, QStringLiteral("Текущий проект сохранен"));
}

}  // namespace
}  // namespace workstation
