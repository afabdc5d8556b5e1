#pragma once
#include <QString>

namespace workstation {

// Outcome of an operation that can fail: ok, or the reason in words the operator can read.
struct OpResult {
    bool ok = true;
    QString error;

    static OpResult success() { return {}; }
    static OpResult failure(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace workstation
