#pragma once
// Texts the operator types into fields that files store between "|" separators, and names that
// become ini keys. A refused text is reported in words the operator can read.
#include <QString>

#include <optional>

namespace workstation {

// Why the text cannot be stored in a "|"-separated line of a Windows-1251 file; nothing when it can.
std::optional<QString> storedTextProblem(const QString& text);

// Why the (already trimmed) name cannot be an ini key as well; nothing when it can.
std::optional<QString> keyNameProblem(const QString& name);

}  // namespace workstation
