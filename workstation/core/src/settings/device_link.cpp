#include "core/settings/device_link.h"

#include "core/runtime/gui_invoker.h"
#include "platform/text/float_format.h"

namespace workstation {

namespace link_texts {
const QString kInitializing = QStringLiteral("Производится инициализация прибора...");
const QString kInitialized = QStringLiteral("Инициализация успешно завершена");
const QString kInitFailedText = QStringLiteral("Ошибка инициализации: ");
}  // namespace link_texts

namespace {

// What a link thread needs, taken on the GUI thread before it starts.
struct LinkJob {
    MeasuringDevice device;
    LinkSettings link;

    // Links the device, initialises it when asked, then reads the factory number; the first
    // failure ends it.
    DeviceResult<long double> factoryNumber(bool initialize) const
    {
        if (const DeviceStatus linked = device.applyLink(link); !linked.ok()) return {linked.code};
        if (initialize) {
            if (const DeviceStatus loaded = device.initialize(); !loaded.ok()) return {loaded.code};
        }
        const DeviceResult<DeviceParameter> number = device.readParameter(kFactoryNumberParameter);
        return {number.code, number.value.value};
    }
};

LinkJob takeJob(const LinkParts& parts)
{
    return {parts.device->measuringDevice(), parts.settings.linkSettings()};
}

QString factoryNumberText(long double number)
{
    return QString::fromStdString(platform::text::formatGeneral(number));
}

}  // namespace

DeviceLink::DeviceLink(const LinkParts& parts, ProjectCommands& commands) : parts_(parts), commands_(commands)
{
}

bool DeviceLink::startCheck()
{
    const LinkJob job = takeJob(parts_);
    const bool started = launch(QStringLiteral("ThreadCheckTie"), [this, job](Worker&) {
        const int32_t code = job.factoryNumber(false).code;
        GuiInvoker::call([this, code] {
            parts_.settings.setCheckResult(code == 0 ? LinkResult::success() : LinkResult::failure(code));
        });
    });
    if (started) parts_.settings.setCheckResult({});
    return started;
}

bool DeviceLink::startInitialization()
{
    const LinkJob job = takeJob(parts_);
    const bool started = launch(QStringLiteral("ThreadInitialize"), [this, job](Worker&) {
        const DeviceResult<long double> number = job.factoryNumber(true);
        GuiInvoker::call([this, number] {
            SettingsModel& settings = parts_.settings;
            if (number.ok()) {
                commands_.showMessage(link_texts::kInitialized);
                parts_.deviceInitialized.store(true);
                settings.setInitResult(LinkResult::success());
                settings.adoptFactoryNumber(factoryNumberText(number.value));
            } else {
                // The parameter table may be half replaced: the next run reads it again.
                parts_.deviceInitialized.store(false);
                settings.setInitResult(LinkResult::failure(number.code));
                settings.clearFactoryNumber();
                commands_.showMessage(link_texts::kInitFailedText + QString::number(number.code));
            }
        });
    });
    if (!started) return false;
    commands_.showMessage(link_texts::kInitializing);
    parts_.settings.setInitResult({});
    return true;
}

// The thread's first synchronised call runs only after the caller has returned to the event
// loop, so what the caller shows after a successful start comes before the thread's results.
bool DeviceLink::launch(const QString& name, WorkerHost::Body body)
{
    if (!parts_.workers.startExchange(name, std::move(body))) return false;
    commands_.updateState();
    return true;
}

}  // namespace workstation
