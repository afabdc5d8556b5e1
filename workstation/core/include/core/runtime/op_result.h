#pragma once
#include <QString>

#include <functional>

namespace workstation {

// Outcome of an operation that can fail: ok, or the reason in words the operator can read.
struct OpResult {
    bool ok = true;
    QString error;

    static OpResult success() { return {}; }
    static OpResult failure(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// Runs fn; an exception that escapes it becomes a failure with its text.
OpResult runCaught(const std::function<void()>& fn);

}  // namespace workstation
