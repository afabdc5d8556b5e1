#pragma once
// Which of the ports COM1 to COM256 exist: "COM" n ";" for each, in ascending order.
#include <cstdint>
#include <string>

namespace portix {

class PortixPort;

// A port that cannot be opened because it is busy or fails otherwise is still listed; only an
// absent one is left out. With progress, after every 64th port the port-search message goes to
// window (0: every receiver) with the port number in both parameters, followed by a 100 ms pause.
int32_t searchAvailableComPorts(const PortixPort& port, bool postProgress, uintptr_t window, std::string& list);

}  // namespace portix
