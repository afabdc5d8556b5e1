/*
 * Finds the folder the program runs from and returns it cleaned, with one trailing slash, so file
 * names can be appended directly. A non-empty environment override wins; otherwise the folder of
 * the /proc/self/exe link target is used.
 */
#include "core/program/program_dir.h"

#include <QDir>
#include <QFileInfo>

namespace workstation {

namespace {

QString withSeparator(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    // cleanPath drops trailing slashes except on the root "/", so the root is the only result that
    // already ends with one.
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

}  // namespace

QString programDir()
{
    const QString overridden = qEnvironmentVariable(kProgramDirOverrideVariable);
    if (!overridden.isEmpty()) return withSeparator(QFileInfo(overridden).absoluteFilePath());
    // Works before and without an application object, unlike applicationDirPath().
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    return withSeparator(program.absolutePath());
}

}  // namespace workstation
