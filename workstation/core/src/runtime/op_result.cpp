#include "core/runtime/op_result.h"

#include <exception>

namespace workstation {

OpResult runCaught(const std::function<void()>& fn)
{
    try {
        fn();
        return OpResult::success();
    } catch (const std::exception& e) {
        return OpResult::failure(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return OpResult::failure(QStringLiteral("неизвестная ошибка"));
    }
}

}  // namespace workstation
