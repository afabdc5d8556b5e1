#include "core/runtime/exception_reason.h"

#include <algorithm>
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

// The standard library throws runtime errors too (a regular expression, a locale, an overflow), in
// English; only a reason written for the operator is in Russian.
bool inOperatorsWords(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

}  // namespace

QString exceptionReason(const std::exception& e)
{
    if (const auto* failed = dynamic_cast<const std::system_error*>(&e)) {
        if (!holdsAnErrno(failed->code())) return kInternalFailure;
        return QString::fromStdString(platform::text::systemErrorText(failed->code().value()));
    }
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return QStringLiteral("недостаточно памяти");
    if (dynamic_cast<const std::runtime_error*>(&e) != nullptr && inOperatorsWords(QString::fromUtf8(e.what())))
        return QString::fromUtf8(e.what());
    return kInternalFailure;
}

}  // namespace workstation
