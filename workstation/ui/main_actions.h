#pragma once
// The commands of the main window: menu items and toolbar buttons share one action each.
#include <QList>
#include <QObject>

#include <array>

#include "core/device/device_resources.h"
#include "core/project/project_state.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace workstation::ui {

class MainActions : public QObject {
    Q_OBJECT
public:
    explicit MainActions(QWidget* window);

    void buildMenus(QMenuBar* bar);
    void buildToolBar(QToolBar* bar);

    // Enables every command as the state's view says.
    void apply(const StateView& view);

    QAction* newProject;
    QAction* openProject;
    QAction* saveProject;
    QAction* saveProjectAs;
    QAction* closeProject;
    QAction* programOptions;
    QAction* exit;
    std::array<QAction*, 3> calibration;  // resistors, voltages, current cables
    std::array<QAction*, kAdcPresetCount> adc;
    QAction* help;
    QAction* about;

    QMenu* adcMenu() const { return adcMenu_; }

private:
    QMenu* adcMenu_ = nullptr;
};

}  // namespace workstation::ui
