/*
 * Opens a master, unlocks and opens its slave, and puts the slave into raw mode, all in the
 * constructor. Any failing step throws with the current errno and leaves no descriptor open.
 */
#include "platform/serial/pseudo_terminal_pair.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace platform::serial {

namespace {

[[noreturn]] void fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), std::string("pseudo-terminal: ") + what);
}

}  // namespace

PseudoTerminalPair::PseudoTerminalPair()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) fail("posix_openpt");
    try {
        char name[128];
        // grantpt and unlockpt must succeed before the slave can be opened.
        if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) fail("grantpt/unlockpt");
        if (::ptsname_r(master_, name, sizeof name) != 0) fail("ptsname_r");
        slavePath_ = name;
        slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0) fail("open slave");
        termios settings{};
        if (::tcgetattr(slave_, &settings) != 0) fail("tcgetattr");
        ::cfmakeraw(&settings);
        if (::tcsetattr(slave_, TCSANOW, &settings) != 0) fail("tcsetattr");
    } catch (...) {
        // A throwing constructor runs no destructor, so the descriptors opened so far are closed
        // here.
        close();
        throw;
    }
}

PseudoTerminalPair::~PseudoTerminalPair()
{
    close();
}

void PseudoTerminalPair::close()
{
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    // Resetting both to -1 lets the destructor call close again after an explicit close without
    // closing anything twice.
    slave_ = master_ = -1;
}

}  // namespace platform::serial
