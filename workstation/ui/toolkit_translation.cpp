/*
 * Loads Qt's Russian qtbase translation from a folder and installs it for the whole application
 * while the object lives. The destructor removes it only if both the load and the install
 * succeeded.
 */
#include "toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace workstation::ui {

ToolkitTranslation::ToolkitTranslation(const QString& folder)
{
    installed_ = translator_.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                                  QStringLiteral("_"), folder) &&
                 QCoreApplication::installTranslator(&translator_);
}

ToolkitTranslation::~ToolkitTranslation()
{
    if (installed_) QCoreApplication::removeTranslator(&translator_);
}

QString ToolkitTranslation::defaultFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

}  // namespace workstation::ui
