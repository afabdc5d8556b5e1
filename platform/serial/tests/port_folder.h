#pragma once
// A temporary port folder named by PORTIX_PORT_DIR while the object lives, holding COMn links.
#include <string>

namespace platform::serial::testing {

class PortFolder {
public:
    PortFolder();
    ~PortFolder();
    PortFolder(const PortFolder&) = delete;
    PortFolder& operator=(const PortFolder&) = delete;

    const std::string& path() const { return path_; }
    // Makes the link `name` (e.g. "COM7") point at target, which need not exist.
    void link(const std::string& name, const std::string& target) const;

private:
    std::string path_;
};

}  // namespace platform::serial::testing
