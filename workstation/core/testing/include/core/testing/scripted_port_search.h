#pragma once
// The port search of the serial library as a script: these ports, or a failure.
#include <QByteArray>

#include "core/device/library_binding.h"

namespace workstation::testing {

struct ScriptedPortSearch {
    static inline QByteArray found;
    static inline int32_t result = 0;
    static inline int created = 0;
    static inline int freed = 0;

    static PortixFunctions functions()
    {
        created = freed = 0;
        PortixFunctions f;
        f.EX_CreateCOM = [] { return TPortixHandle(++created); };
        f.EX_FreeCOM = [](TPortixHandle* handle) {
            ++freed;
            *handle = 0;
            return int32_t{0};
        };
        f.EX_SearchAvailableCOMPorts = [](TPortixHandle, uint8_t, uintptr_t, char** list) {
            if (result == 0) qstrcpy(*list, found.constData());
            return result;
        };
        return f;
    }
};

}  // namespace workstation::testing
