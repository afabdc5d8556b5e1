#pragma once
// The project state machine and what the main window enables in each state.
#include <QString>

#include <cstdint>

namespace workstation {

enum class ProjectState : uint8_t { Modified = 0, Saved = 1, NoProject = 2 };

// Commands of the file, calibration and ADC menus (menu item and toolbar button alike).
enum class Command { New, Open, Save, SaveAs, Close, Calibration, Adc };

// What the window shows and enables for one state; the window only applies it.
struct StateView {
    bool newOpen = false;
    bool save = false;
    bool saveAs = false;
    bool close = false;
    bool calibration = false;
    bool adc = false;
    // The thermometer editor and the connection group of the settings page.
    bool editorsEnabled = false;

    int projectGlyph = -1;  // -1: none
    QString projectText;
    int exchangeGlyph = 3;
    QString exchangeText;
    bool exchangeTextBlue = false;  // else the window text colour

    // Pages 1..5 shown; when false page 0 is made active and every thermometer is unticked.
    bool projectPagesShown = false;

    bool enabled(Command command) const;
};

StateView stateView(ProjectState state, bool exchangeActive);

}  // namespace workstation
