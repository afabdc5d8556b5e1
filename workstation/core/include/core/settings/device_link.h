#pragma once
// The two link commands of the settings page, each on a worker thread: the link check (connect,
// read the factory number) and the device initialisation (connect, read every parameter, read
// the factory number).
//
// Both start alike: on the GUI thread the link settings are taken and the busy state is set by
// WorkerHost::startExchange before the thread runs, so a second start is refused at once; the
// worker touches no model data and shows its result through one synchronised call at its end.
#include <QString>

#include <atomic>
#include <memory>

#include "core/device/device_resources.h"
#include "core/project/project_commands.h"
#include "core/runtime/worker_host.h"
#include "core/settings/settings_model.h"

namespace workstation {

namespace link_texts {
extern const QString kInitializing;    // "Производится инициализация прибора..."
extern const QString kInitialized;     // "Инициализация успешно завершена"
extern const QString kInitFailedText;  // "Ошибка инициализации: " (the code follows)
}  // namespace link_texts

// Index of the device parameter that holds the factory number.
inline constexpr uint8_t kFactoryNumberParameter = 17;

// What the link commands use: the settings page's values, the device once its handles are open,
// the flag a successful initialisation sets and the workers that run the exchange.
struct LinkParts {
    SettingsModel& settings;
    const std::unique_ptr<DeviceResources>& device;
    std::atomic<bool>& deviceInitialized;
    WorkerHost& workers;
};

class DeviceLink {
public:
    // The device handle is taken at each start; the results are shown in the commands' window.
    DeviceLink(const LinkParts& parts, ProjectCommands& commands);

    // "Проверка связи". False, changing nothing, while another exchange runs.
    bool startCheck();
    // "Чтение EEPROM" and the automatic reading at start-up. False while another exchange runs.
    bool startInitialization();

private:
    // Refused while another exchange runs; else the busy state is shown at once.
    bool launch(const QString& name, WorkerHost::Body body);

    const LinkParts parts_;
    ProjectCommands& commands_;
};

}  // namespace workstation
