/*
 * Decides, from the project state and whether an exchange is running, which commands are enabled
 * and what the status shows. A table indexed by state and exchange gives the command flags. The
 * editors are enabled only with no exchange, and the glyphs and texts follow the state.
 */
#include "core/project/project_state.h"

#include <array>

namespace workstation {

namespace {

struct CommandRow {
    // One flag per command group; New and Open share newOpen.
    bool newOpen, save, saveAs, close, calibration, adc;
};

// Rows by project state (modified, saved, none), each without and with an exchange running.
constexpr std::array<std::array<CommandRow, 2>, 3> kCommandTable = {{
    {{{true, true, true, true, true, true}, {false, true, true, false, false, false}}},
    {{{true, false, true, true, true, true}, {false, false, false, false, false, false}}},
    {{{true, false, false, false, false, true}, {false, false, false, false, false, false}}},
}};

}  // namespace

bool StateView::enabled(Command command) const
{
    switch (command) {
    case Command::New:
    case Command::Open: return newOpen;
    case Command::Save: return save;
    case Command::SaveAs: return saveAs;
    case Command::Close: return close;
    case Command::Calibration: return calibration;
    case Command::Adc: return adc;
    }
    // Reached only for a Command value outside the listed cases.
    return false;
}

StateView stateView(ProjectState state, bool exchangeActive)
{
    // The row is chosen by the enum's value: Modified 0, Saved 1, NoProject 2. at() throws for any
    // other value. For example, Saved with an exchange running gives the all-false row.
    const CommandRow& row = kCommandTable.at(static_cast<size_t>(state)).at(exchangeActive ? 1 : 0);
    StateView view;
    view.newOpen = row.newOpen;
    view.save = row.save;
    view.saveAs = row.saveAs;
    view.close = row.close;
    view.calibration = row.calibration;
    view.adc = row.adc;
    view.editorsEnabled = !exchangeActive;

    // Glyph 2 is shown with an exchange running and 3 without one.
    view.exchangeGlyph = exchangeActive ? 2 : 3;
    view.exchangeText = exchangeActive ? QStringLiteral("Идет обмен") : QStringLiteral("Нет обмена");
    view.exchangeTextBlue = exchangeActive;

    switch (state) {
    case ProjectState::Modified:
        view.projectGlyph = 0;
        view.projectText = QStringLiteral("Текущий проект изменен");
        view.projectPagesShown = true;
        break;
    case ProjectState::Saved:
        view.projectGlyph = 1;
        view.projectText = QStringLiteral("Текущий проект сохранен");
        view.projectPagesShown = true;
        break;
    case ProjectState::NoProject:
        view.projectGlyph = -1;
        view.projectText = QStringLiteral("Нет открытого проекта");
        view.projectPagesShown = false;
        break;
    }
    return view;
}

}  // namespace workstation
