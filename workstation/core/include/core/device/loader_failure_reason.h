#pragma once
// The operator's words for why the system's loader refused a library, from the loader's own
// English text (dlerror()): which file it could not open or which function it missed.
#include <QString>

namespace workstation {

// loaderText is dlerror() after dlopen(libraryPath) failed.
QString loaderFailureReason(const QString& libraryPath, const QString& loaderText);

}  // namespace workstation
