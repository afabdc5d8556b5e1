#pragma once
// A pseudo-terminal pair standing in for a serial line: whoever plays the device works on the
// master; the slave path is the port that the code under test opens. The slave stays open here
// too, so the master sees no hang-up while the port is opened and closed for every exchange,
// and the line is raw before anyone sets it.
#include <string>

namespace platform::serial {

class PseudoTerminalPair {
public:
    // Throws std::system_error naming the call that failed.
    PseudoTerminalPair();
    ~PseudoTerminalPair();
    PseudoTerminalPair(const PseudoTerminalPair&) = delete;
    PseudoTerminalPair& operator=(const PseudoTerminalPair&) = delete;

    int master() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }

    // Closes both ends: the line goes down, as when the device is unplugged.
    void close();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace platform::serial
