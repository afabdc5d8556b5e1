/*
 * Creates a unique temporary folder with mkdtemp and publishes it through the port-folder
 * variable. The destructor unsets the variable and deletes the folder with its links, ignoring
 * errors.
 */
#include "port_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/serial/port_path.h"

namespace platform::serial::testing {

PortFolder::PortFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "portix-ports-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed, errno " + std::to_string(errno));
    path_ = pattern;
    ::setenv(kPortDirVariable, path_.c_str(), 1);
}

PortFolder::~PortFolder()
{
    ::unsetenv(kPortDirVariable);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void PortFolder::link(const std::string& name, const std::string& target) const
{
    // create_symlink throws when the link name already exists; the target is not checked.
    std::filesystem::create_symlink(target, std::filesystem::path(path_) / name);
}

}  // namespace platform::serial::testing
