#include "core/settings/device_link.h"

#include <string>

#include "core/cp1251_text.h"
#include "core/gui_invoker.h"
#include "platform/text/float_format.h"
#include "protocol/real6.h"

namespace workstation {

namespace link_texts {
const QString Initializing = QStringLiteral("Производится инициализация прибора...");
const QString Initialized = QStringLiteral("Инициализация успешно завершена");
const QString InitFailedText = QStringLiteral("Ошибка инициализации: ");
}  // namespace link_texts

namespace {

// What a link thread needs, taken on the GUI thread before it starts.
struct LinkJob {
    const VeskFunctions& vesk;
    TDeviceHandle device;
    std::string port;  // Windows-1251
    uint16_t baud;
    uint8_t address;

    int32_t connect() const { return vesk.VESK_Device_SetTieParameters(device, port.c_str(), baud, address); }
    int32_t readFactoryNumber(TDeviceParam& param) const
    {
        return vesk.VESK_Device_ReadParameter(device, FactoryNumberParameter, &param);
    }
};

LinkJob takeJob(const ProgramState& state)
{
    const LinkSettings link = state.settings.linkSettings();
    return {state.device->vesk(), state.device->device(), toCp1251(link.port), link.baud, link.address};
}

QString factoryNumberText(const TDeviceParam& param)
{
    return QString::fromStdString(platform::text::formatGeneral(vesk::device::decodeReal6(param.value)));
}

}  // namespace

DeviceLink::DeviceLink(ProgramState& state, ProjectCommands& commands, ProjectWindow& window)
    : state_(state), commands_(commands), window_(window)
{
}

bool DeviceLink::startCheck()
{
    const LinkJob job = takeJob(state_);
    const bool started = launch(QStringLiteral("ThreadCheckTie"), [this, job](Worker&) {
        TDeviceParam param{};
        int32_t code = job.connect();
        if (code == 0) code = job.readFactoryNumber(param);
        GuiInvoker::call([this, code] {
            state_.settings.setCheckResult(code == 0 ? LinkResult::success() : LinkResult::failure(code));
        });
    });
    if (started) state_.settings.setCheckResult({});
    return started;
}

bool DeviceLink::startInitialization()
{
    const LinkJob job = takeJob(state_);
    const bool started = launch(QStringLiteral("ThreadInitialize"), [this, job](Worker&) {
        TDeviceParam param{};
        int32_t code = job.connect();
        if (code == 0) code = job.vesk.VESK_Device_Initialize(job.device);
        if (code == 0) code = job.readFactoryNumber(param);
        GuiInvoker::call([this, code, param] {
            SettingsModel& settings = state_.settings;
            if (code == 0) {
                window_.showMessage(link_texts::Initialized);
                state_.deviceInitialized.store(true);
                settings.setInitResult(LinkResult::success());
                settings.adoptFactoryNumber(factoryNumberText(param));
            } else {
                // The parameter table may be half replaced: the next run reads it again.
                state_.deviceInitialized.store(false);
                settings.setInitResult(LinkResult::failure(code));
                settings.clearFactoryNumber();
                window_.showMessage(link_texts::InitFailedText + QString::number(code));
            }
        });
    });
    if (!started) return false;
    window_.showMessage(link_texts::Initializing);
    state_.settings.setInitResult({});
    return true;
}

// The thread's first synchronised call runs only after the caller has returned to the event
// loop, so what the caller shows after a successful start comes before the thread's results.
bool DeviceLink::launch(const QString& name, WorkerHost::Body body)
{
    if (!state_.workers.startExchange(name, std::move(body))) return false;
    commands_.updateState();
    return true;
}

}  // namespace workstation
