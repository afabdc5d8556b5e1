#pragma once
// Texts cross into files and the libraries as Windows-1251 bytes; the program works in QString.
// A character Windows-1251 cannot hold becomes "?".
#include <QString>

#include <string>

#include "platform/text/cp1251.h"

namespace workstation {

// Character by character, without a UTF-8 step: whole journals pass here.
inline std::string toCp1251(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character beyond 16 bits is one character, as in the UTF-8 form.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        bytes += c.isSurrogate() ? '?' : platform::text::unicodeToCp1251(c.unicode());
    }
    return bytes;
}

inline QString fromCp1251(const std::string& bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        *out++ = QChar(static_cast<char16_t>(platform::text::cp1251ToUnicode(static_cast<unsigned char>(byte))));
    }
    return text;
}

}  // namespace workstation
