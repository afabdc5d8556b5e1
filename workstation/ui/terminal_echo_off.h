#pragma once
// While it lives, what is typed on a terminal at the standard input is not shown: a secret read
// there stays off the screen. Nothing happens when the input is not a terminal.
#include <termios.h>

namespace workstation::ui {

class TerminalEchoOff {
public:
    TerminalEchoOff();
    ~TerminalEchoOff();
    TerminalEchoOff(const TerminalEchoOff&) = delete;
    TerminalEchoOff& operator=(const TerminalEchoOff&) = delete;

private:
    termios saved_{};
    bool changed_ = false;
};

}  // namespace workstation::ui
