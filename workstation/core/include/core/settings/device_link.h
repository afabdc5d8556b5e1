#pragma once
// The two link commands of the settings page, each on a worker thread: the link check (connect,
// read the factory number) and the device initialisation (connect, read every parameter, read
// the factory number).
//
// Both start alike: on the GUI thread the link settings are taken and the busy state is set by
// WorkerHost::startExchange before the thread runs, so a second start is refused at once; the
// worker touches no model data and shows its result through one synchronised call at its end.
#include <QString>

#include "core/program/program_state.h"
#include "core/project/project_commands.h"
#include "core/project/project_window.h"

namespace workstation {

namespace link_texts {
extern const QString kInitializing;    // "Производится инициализация прибора..."
extern const QString kInitialized;     // "Инициализация успешно завершена"
extern const QString kInitFailedText;  // "Ошибка инициализации: " (the code follows)
}  // namespace link_texts

// Index of the device parameter that holds the factory number.
inline constexpr uint8_t kFactoryNumberParameter = 17;

class DeviceLink {
public:
    // The device handle is taken from state.device at each start.
    DeviceLink(ProgramState& state, ProjectCommands& commands, ProjectWindow& window);

    // "Проверка связи". False, changing nothing, while another exchange runs.
    bool startCheck();
    // "Чтение EEPROM" and the automatic reading at start-up. False while another exchange runs.
    bool startInitialization();

private:
    // Refused while another exchange runs; else the busy state is shown at once.
    bool launch(const QString& name, WorkerHost::Body body);

    ProgramState& state_;
    ProjectCommands& commands_;
    ProjectWindow& window_;
};

}  // namespace workstation
