/*
 * Loads two shared libraries from the program directory, portix first and then vesk, and fills a
 * function table for each by looking up every function by name. The first missing file, failed
 * dlopen or missing function ends the load with a message. The binding built so far is then
 * dropped, which closes whatever was opened. A successful result owns both handles until the
 * binding is destroyed.
 */
#include "core/library_binding.h"

#include <dlfcn.h>

#include <QFile>

namespace workstation {

namespace {

// Resolves the functions of one library by name and remembers the first that is missing.
class Binder {
public:
    Binder(void* library, QString path) : library_(library), path_(std::move(path)) {}

    // Once a lookup has failed the rest are skipped, so error() names the first missing function
    // and later slots keep their prior values.
    template <class Fn>
    void bind(Fn& slot, const char* name)
    {
        if (!error_.isEmpty()) return;
        void* symbol = dlsym(library_, name);
        if (symbol == nullptr) {
            error_ = QStringLiteral("В библиотеке %1 нет функции %2").arg(path_, QString::fromLatin1(name));
            return;
        }
        slot = reinterpret_cast<Fn>(symbol);
    }

    const QString& error() const { return error_; }

private:
    void* library_;
    QString path_;
    QString error_;
};

// Stringizing the member name makes the symbol looked up match the field it fills.
#define WS_BIND(binder, functions, name) (binder).bind((functions).name, #name)

void bindPortix(Binder& b, PortixFunctions& f)
{
    WS_BIND(b, f, EX_CreateCOM);
    WS_BIND(b, f, EX_FreeCOM);
    WS_BIND(b, f, EX_SearchAvailableCOMPorts);
}

void bindVesk(Binder& b, VeskFunctions& f)
{
    WS_BIND(b, f, VESK_Device_Create);
    WS_BIND(b, f, VESK_Device_Free);
    WS_BIND(b, f, VESK_Device_SetCOMN);
    WS_BIND(b, f, VESK_Device_SetBaudRate);
    WS_BIND(b, f, VESK_Device_SetNumber);
    WS_BIND(b, f, VESK_Device_ReadParameter);
    WS_BIND(b, f, VESK_Device_WriteParameter);
    WS_BIND(b, f, VESK_Device_Measure);
    WS_BIND(b, f, VESK_Device_GetMeasureValue);
    WS_BIND(b, f, VESK_Device_Initialize);
    WS_BIND(b, f, VESK_Device_GetTemperature);
    WS_BIND(b, f, VESK_Device_Correction);
    WS_BIND(b, f, VESK_Device_SetTieParameters);
    WS_BIND(b, f, VESK_Device_GetCorrectParamValue);
    WS_BIND(b, f, VESK_Device_GetParamValue);
    WS_BIND(b, f, VESK_ADCCfg_Create);
    WS_BIND(b, f, VESK_ADCCfg_Free);
    WS_BIND(b, f, VESK_ADCCfg_SetUseMeasureStep);
    WS_BIND(b, f, VESK_ADCCfg_SetStateCurrent);
    WS_BIND(b, f, VESK_ADCCfg_SetGainFactor);
    WS_BIND(b, f, VESK_ADCCfg_SetFilterFrequency);
    WS_BIND(b, f, VESK_ADCCfg_SetAmountAverage);
    WS_BIND(b, f, VESK_ADCCfg_SetMeasureChannel);
    WS_BIND(b, f, VESK_ADCCfg_GetMeasureChannel);
    WS_BIND(b, f, VESK_ADCCfg_SetSupportingResistor);
    WS_BIND(b, f, VESK_ADCCfg_GetSupportingResistor);
    WS_BIND(b, f, VESK_ADCCfg_SetValuePolarityCurrent);
    WS_BIND(b, f, VESK_ADCCfg_GetValuePolarityCurrent);
    WS_BIND(b, f, VESK_ADCCfg_SetVoltageChannel);
    WS_BIND(b, f, VESK_ADCCfg_GetVoltageChannel);
    WS_BIND(b, f, VESK_ADCCfg_SetPack);
    WS_BIND(b, f, VESK_ADCCfg_GetPack);
    WS_BIND(b, f, VESK_ADCCfg_ShowModal);
    WS_BIND(b, f, VESK_DirectCalculation);
    WS_BIND(b, f, VESK_ProtocolByPoints);
    WS_BIND(b, f, VESK_ProtocolByPointsKTPR);
}

#undef WS_BIND

// dlopen by absolute path, every symbol resolved now, so a library with a missing dependency
// fails here rather than at its first call.
void* openLibrary(const QString& path, QString& error)
{
    if (!QFile::exists(path)) {
        error = QStringLiteral("Не найдена библиотека %1").arg(path);
        return nullptr;
    }
    // RTLD_LOCAL keeps this library's symbols from resolving references in libraries opened later.
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // dlerror may return null, in which case the message ends after the path.
        const char* why = dlerror();
        error = QStringLiteral("Не удалось загрузить библиотеку %1: %2")
                    .arg(path, why != nullptr ? QString::fromLocal8Bit(why) : QString());
    }
    return library;
}

// Opens the library into handle and binds its functions; false with the reason in error.
template <class Functions>
bool openAndBind(const QString& path, void*& handle, Functions& functions, void (*bindAll)(Binder&, Functions&),
                 QString& error)
{
    handle = openLibrary(path, error);
    if (handle == nullptr) return false;
    Binder binder(handle, path);
    bindAll(binder, functions);
    // The binder's error replaces what openLibrary left (empty on success), so the returned flag
    // and the error agree.
    error = binder.error();
    return error.isEmpty();
}

}  // namespace

// The name is appended straight to programDir, so programDir must end with a separator: "dir/"
// gives "dir/libportix.so".
const char* const LibraryBinding::PortixFileName = "libportix.so";
const char* const LibraryBinding::VeskFileName = "libvesk.so";

LibraryBinding::LoadResult LibraryBinding::load(const QString& programDir)
{
    std::unique_ptr<LibraryBinding> binding(new LibraryBinding());
    LoadResult result;
    if (!openAndBind(programDir + QLatin1String(PortixFileName), binding->portixHandle_, binding->portix_, bindPortix,
                     result.error) ||
        !openAndBind(programDir + QLatin1String(VeskFileName), binding->veskHandle_, binding->vesk_, bindVesk,
                     result.error)) {
        // Returning here destroys binding, whose destructor closes any handle already opened, so
        // the portix handle does not outlive a vesk failure.
        return result;
    }
    result.binding = std::move(binding);
    return result;
}

// Handles are closed in the reverse of opening order, and a handle left null by a failed open is
// skipped.
LibraryBinding::~LibraryBinding()
{
    if (veskHandle_ != nullptr) dlclose(veskHandle_);
    if (portixHandle_ != nullptr) dlclose(portixHandle_);
}

}  // namespace workstation
