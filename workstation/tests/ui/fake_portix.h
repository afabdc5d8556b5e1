#pragma once
// A stand-in for the serial library's port search: it finds the ports of a script and counts the
// port objects made and freed.
#include <QByteArray>

#include "core/device/library_binding.h"

namespace workstation::testing {

class FakePortix {
public:
    // "COM1;COM3;", a successful search, no objects counted.
    static void reset();
    static const PortixFunctions& functions();

    static void setPorts(const QByteArray& list);  // the search's text, e.g. "COM1;COM3;"
    static int liveObjects();
};

}  // namespace workstation::testing
