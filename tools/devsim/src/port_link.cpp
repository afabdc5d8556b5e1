/*
 * Publishes the pseudo-terminal's slave under a COMn name as a symbolic link in a given folder or
 * a newly made temporary one, and removes it on destruction. The constructor checks the name,
 * creates the folder, refuses a non-link file of that name, and swaps the link in through a hidden
 * scratch link and a rename.
 */
#include "port_link.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <system_error>

namespace devsim {

namespace fs = std::filesystem;

namespace {

bool validPortName(const std::string& name)
{
    static const std::regex pattern("COM([1-9][0-9]{0,2})");
    std::smatch match;
    // The pattern takes 1 to 999 without a leading zero, and the stoi check caps it at 256: COM257
    // and COM07 are both refused.
    return std::regex_match(name, match, pattern) && std::stoi(match[1]) <= 256;
}

fs::path makeTemporaryFolder()
{
    std::string pattern = (fs::temp_directory_path() / "devsim-XXXXXX").string();
    // mkdtemp fills the XXXXXX in place in the string's buffer, so pattern then names the created
    // folder.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw fs::filesystem_error("cannot make a temporary port folder", pattern,
                                   std::error_code(errno, std::generic_category()));
    return pattern;
}

}  // namespace

PortLink::PortLink(const std::string& portName, fs::path folder, const std::string& target)
    : name_(portName), target_(target)
{
    if (!validPortName(portName)) throw std::runtime_error("port name must be COM1 to COM256: " + portName);
    temporaryFolder_ = folder.empty();
    folder_ = temporaryFolder_ ? makeTemporaryFolder() : fs::absolute(folder);
    try {
        fs::create_directories(folder_);
        const fs::path link = path();
        const fs::file_status existing = fs::symlink_status(link);
        if (fs::exists(existing) && !fs::is_symlink(existing))
            throw fs::filesystem_error("a file that is not a link holds the port's name", link,
                                       std::make_error_code(std::errc::file_exists));
        // The process id keeps two simulators in one folder from sharing a scratch link.
        const fs::path fresh = folder_ / ("." + name_ + "." + std::to_string(::getpid()) + ".new");
        fs::remove(fresh);
        fs::create_symlink(target_, fresh);
        // The rename replaces any older link of that name in one step.
        fs::rename(fresh, link);
    } catch (...) {
        // Only a folder this object made is removed on failure.
        if (temporaryFolder_) fs::remove_all(folder_);
        throw;
    }
}

// Another device may have taken the name over since; its link stays.
PortLink::~PortLink()
{
    std::error_code ignored;
    const fs::path link = path();
    // The link is removed only while it still points at this target.
    if (fs::is_symlink(fs::symlink_status(link, ignored)) && fs::read_symlink(link, ignored) == target_)
        fs::remove(link, ignored);
    if (temporaryFolder_) fs::remove_all(folder_, ignored);
}

}  // namespace devsim
