#pragma once
// The operator's words for an exception that ended an operation. The program's own failures throw
// std::runtime_error with a reason already in those words; the standard library's speak English.
#include <QString>

#include <exception>

namespace workstation {

QString exceptionReason(const std::exception& e);

}  // namespace workstation
