#pragma once
// A pseudo-terminal pair: the device works on the master; the slave is the serial port that the
// library opens. The slave stays open here too, so the master sees no hang-up while the library
// opens and closes the port for every operation, and the line is raw before the library sets it.
#include <string>

namespace devsim {

class PseudoTerminal {
public:
    // Throws std::system_error naming the call that failed.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int master() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace devsim
