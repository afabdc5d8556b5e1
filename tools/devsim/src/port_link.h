#pragma once
// The entry of a port folder through which the library finds the simulated port: the link
// <folder>/COMn -> the pseudo-terminal's slave.
#include <filesystem>
#include <string>

namespace devsim {

class PortLink {
public:
    // An empty folder makes a new temporary one, removed again with the link. The link replaces
    // an older link of that name in one step; any other file of that name is left alone and
    // refused. Throws std::runtime_error for a name that is not COM1..COM256, and
    // std::filesystem::filesystem_error when the folder or link cannot be made.
    PortLink(const std::string& portName, std::filesystem::path folder, const std::string& target);
    ~PortLink();
    PortLink(const PortLink&) = delete;
    PortLink& operator=(const PortLink&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path path() const { return folder_ / name_; }

private:
    std::string name_;
    std::filesystem::path folder_;
    std::string target_;
    bool temporaryFolder_ = false;
};

}  // namespace devsim
