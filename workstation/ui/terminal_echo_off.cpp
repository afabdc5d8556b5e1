/*
 * Saves the terminal settings of standard input, switches typed characters' echo off but keeps the
 * newline echo, and restores the saved settings on destruction only if it changed them.
 */
#include "terminal_echo_off.h"

#include <unistd.h>

namespace workstation::ui {

TerminalEchoOff::TerminalEchoOff()
{
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    changed_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
}

TerminalEchoOff::~TerminalEchoOff()
{
    if (changed_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
}

}  // namespace workstation::ui
