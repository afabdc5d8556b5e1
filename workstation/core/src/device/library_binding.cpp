#include "core/device/library_binding.h"

#include <dlfcn.h>

#include <QFile>

#include "core/device/loader_failure_reason.h"

namespace workstation {

namespace {

// Resolves the functions of one library by name and remembers the first that is missing.
class Binder {
public:
    Binder(void* library, QString path) : library_(library), path_(std::move(path)) {}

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

#define WS_BIND(name) b.bind(f.name, #name);

void bindPortix(Binder& b, PortixFunctions& f)
{
    WS_PORTIX_FUNCTIONS(WS_BIND)
}

void bindVesk(Binder& b, VeskFunctions& f)
{
    WS_VESK_FUNCTIONS(WS_BIND)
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
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        error = QStringLiteral("Не удалось загрузить библиотеку %1: %2")
                    .arg(path, loaderFailureReason(path, why != nullptr ? QFile::decodeName(why) : QString()));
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
    error = binder.error();
    return error.isEmpty();
}

}  // namespace

const char* const LibraryBinding::kPortixFileName = "libportix.so";
const char* const LibraryBinding::kVeskFileName = "libvesk.so";

LibraryBinding::LoadResult LibraryBinding::load(const QString& programDir)
{
    std::unique_ptr<LibraryBinding> binding(new LibraryBinding());
    LoadResult result;
    if (!openAndBind(programDir + QLatin1String(kPortixFileName), binding->portixHandle_, binding->portix_, bindPortix,
                     result.error) ||
        !openAndBind(programDir + QLatin1String(kVeskFileName), binding->veskHandle_, binding->vesk_, bindVesk,
                     result.error)) {
        return result;
    }
    result.binding = std::move(binding);
    return result;
}

LibraryBinding::~LibraryBinding()
{
    if (veskHandle_ != nullptr) dlclose(veskHandle_);
    if (portixHandle_ != nullptr) dlclose(portixHandle_);
}

}  // namespace workstation
