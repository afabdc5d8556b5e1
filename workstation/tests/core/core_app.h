#pragma once
// One application object for the tests that need an event loop or a GUI thread.
#include <QCoreApplication>

namespace workstation::testing {

inline QCoreApplication& coreApp()
{
    static int argc = 1;
    static char name[] = "workstation_core_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

}  // namespace workstation::testing
