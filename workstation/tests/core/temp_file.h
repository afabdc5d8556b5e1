#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

namespace workstation::testing {

// Writes bytes as they are (Windows-1251, LF or CRLF) into a fixture file.
inline bool writeFixture(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace workstation::testing
