/*
 * Resolves a COM port number to a device path. A COMn entry in the folder named by the environment
 * variable wins; otherwise the number must fall into one of three blocks of 32 device names.
 */
#include "platform/serial/port_path.h"

#include <sys/stat.h>

#include <cstdlib>

namespace platform::serial {

namespace {

struct TableRange {
    uint32_t first;
    const char* prefix;
};

constexpr uint32_t kRangeSize = 32;
// Port n in a block maps to the prefix plus n minus the block's start: COM33 gives /dev/ttyUSB0
// and COM96 gives /dev/ttyACM31. Port 0 and any number above 96 match no block.
constexpr TableRange kTable[] = {{1, "/dev/ttyS"}, {33, "/dev/ttyUSB"}, {65, "/dev/ttyACM"}};

std::string folderLink(uint32_t number)
{
    const char* folder = std::getenv(kPortDirVariable);
    // An unset or empty variable means there is no folder, so only the table is used.
    if (folder == nullptr || *folder == '\0') return {};
    std::string link = std::string(folder) + "/COM" + std::to_string(number);
    struct stat info {};
    // A dangling link still names the port, which then is absent.
    return ::lstat(link.c_str(), &info) == 0 ? link : std::string{};
}

}  // namespace

std::string tablePortPath(uint32_t number)
{
    for (const TableRange& range : kTable) {
        if (number >= range.first && number < range.first + kRangeSize)
            return range.prefix + std::to_string(number - range.first);
    }
    return {};
}

std::string portPath(uint32_t number)
{
    std::string link = folderLink(number);
    return link.empty() ? tablePortPath(number) : link;
}

}  // namespace platform::serial
