#include "core/device/loader_failure_reason.h"

#include <cstring>

#include "platform/text/system_error_text.h"

namespace workstation {
namespace {

const QString kSeparator = QStringLiteral(": ");
const QString kUndefinedSymbol = QStringLiteral("undefined symbol: ");

// The error number whose system text ends the loader's text (the loader writes strerror()), or 0.
int trailingErrno(const QString& text)
{
    constexpr int kHighestErrno = 200;
    const qsizetype at = text.lastIndexOf(kSeparator);
    const QString tail = at < 0 ? text : text.mid(at + kSeparator.size());
    for (int error = 1; error <= kHighestErrno; ++error) {
        if (tail == QString::fromLocal8Bit(std::strerror(error))) return error;
    }
    return 0;
}

// Why one object failed, from what the loader says after its name.
QString causeOf(const QString& said)
{
    if (said.startsWith(kUndefinedSymbol)) {
        const QString symbol = said.mid(kUndefinedSymbol.size()).section(QLatin1Char(','), 0, 0);
        return QStringLiteral("нет нужной ей функции %1").arg(symbol);
    }
    if (const int error = trailingErrno(said); error != 0) {
        return QString::fromStdString(platform::text::systemErrorText(error));
    }
    if (said.contains(QLatin1String("ELF")) || said.contains(QLatin1String("file too short"))) {
        return QStringLiteral("файл не является библиотекой для этой системы");
    }
    return QStringLiteral("системный загрузчик не смог ее загрузить");
}

}  // namespace

// The loader's text is "object: what failed[: system text]", the object being the library itself or
// one it needs.
QString loaderFailureReason(const QString& libraryPath, const QString& loaderText)
{
    if (loaderText.startsWith(libraryPath + kSeparator))
        return causeOf(loaderText.mid(libraryPath.size() + kSeparator.size()));
    const qsizetype end = loaderText.indexOf(kSeparator);
    if (end <= 0) return causeOf(loaderText);
    return QStringLiteral("не удалось загрузить нужную ей библиотеку %1: %2")
        .arg(loaderText.left(end), causeOf(loaderText.mid(end + kSeparator.size())));
}

}  // namespace workstation
