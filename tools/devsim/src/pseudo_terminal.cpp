/*
 * Opens a pseudo-terminal master, grants and unlocks it, opens its slave and puts the slave into
 * raw mode. Both descriptors stay open until destruction.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace devsim {

namespace {

[[noreturn]] void fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), std::string("pseudo-terminal: ") + what);
}

}  // namespace

PseudoTerminal::PseudoTerminal()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (master_ < 0) fail("posix_openpt");
    try {
        char name[128];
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
        // slave_ stays -1 until its open succeeds, so only an opened slave is closed.
        if (slave_ >= 0) ::close(slave_);
        ::close(master_);
        throw;
    }
}

PseudoTerminal::~PseudoTerminal()
{
    ::close(slave_);
    ::close(master_);
}

}  // namespace devsim
