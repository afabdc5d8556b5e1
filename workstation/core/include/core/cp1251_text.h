#pragma once
// Texts cross into files and the libraries as Windows-1251 bytes; the program works in QString.
// A character Windows-1251 cannot hold becomes "?".
#include <QString>

#include <string>

#include "platform/text/cp1251.h"

namespace workstation {

inline std::string toCp1251(const QString& text)
{
    return platform::text::utf8ToCp1251(text.toStdString());
}

inline QString fromCp1251(const std::string& bytes)
{
    return QString::fromStdString(platform::text::cp1251ToUtf8(bytes));
}

}  // namespace workstation
