/*
 * Creates one process-wide QGuiApplication on first call, choosing the offscreen platform unless
 * QT_QPA_PLATFORM is already set.
 */
#include "gui_application.h"

#include <QGuiApplication>

namespace workstation::testing {

void ensureGuiApplication()
{
    if (QGuiApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because the application keeps argc and argv for its whole lifetime.
    static int argc = 1;
    static char name[] = "vesk-site-check";
    static char* argv[] = {name, nullptr};
    // A function-local static, so it is built once and lives until the program exits. The instance
    // check above also skips this when another part already made an application.
    static QGuiApplication application(argc, argv);
}

}  // namespace workstation::testing
