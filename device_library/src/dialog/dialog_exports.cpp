// The exported editing dialog of ADC configurations.
#include <QApplication>
#include <QThread>

#include "adc/adc_registry.h"
#include "dialog/adc_config_dialog.h"
#include "platform/abi/export_guard.h"
#include "platform/text/cp1251.h"
#include "vesk.h"

namespace {

// A modal window needs the widget application's event loop on this very thread.
bool canShowWindows()
{
    // qobject_cast gives null when no application object exists or when it is a plain
    // QCoreApplication or QGuiApplication.
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace

extern "C" int32_t VESK_ADCCfg_ShowModal(TADCCfgHandle handle, const char* caption, uint8_t accessLevel,
                                         uint8_t* changed)
{
    return platform::abi::guarded(VESK_ERR_BAD_ARGUMENT, [&]() -> int32_t {
        vesk::adc::TADCCfg* cfg = vesk::adc::findConfig(handle);
        if (cfg == nullptr) return VESK_ERR_NIL_HANDLE;
        // The handle is checked first, so an unknown handle with a null `changed` gives
        // VESK_ERR_NIL_HANDLE.
        if (changed == nullptr) return VESK_ERR_BAD_ARGUMENT;
        *changed = 0;
        // Without a usable event loop the call reports Cancel rather than an error, and *changed
        // stays 0.
        if (!canShowWindows()) return vesk::dialog::AdcConfigDialog::Cancel;

        // The caption arrives in cp1251 and is turned into UTF-8, because QString::fromStdString
        // reads UTF-8.
        const std::string title = platform::text::cp1251ToUtf8(platform::abi::textIn(caption));
        bool wasChanged = false;
        vesk::dialog::AdcConfigDialog dialog;
        const int32_t result = dialog.execute(*cfg, QString::fromStdString(title), accessLevel, wasChanged);
        *changed = wasChanged ? 1 : 0;
        return result;
    });
}
