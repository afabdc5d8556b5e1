#include "core/runtime/exception_reason.h"

#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/text/system_error_text.h"

namespace workstation {
namespace {

const QString kInternalFailure = QStringLiteral("внутренняя ошибка программы");

bool holdsAnErrno(const std::error_code& code)
{
    return code.category() == std::generic_category() || code.category() == std::system_category();
}

}  // namespace

QString exceptionReason(const std::exception& e)
{
    if (const auto* failed = dynamic_cast<const std::system_error*>(&e)) {
        if (!holdsAnErrno(failed->code())) return kInternalFailure;
        return QString::fromStdString(platform::text::systemErrorText(failed->code().value()));
    }
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return QStringLiteral("недостаточно памяти");
    if (dynamic_cast<const std::runtime_error*>(&e) != nullptr) return QString::fromUtf8(e.what());
    return kInternalFailure;
}

}  // namespace workstation
