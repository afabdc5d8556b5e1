/*
 * Writes a FileError as one line: reason number, file, part, place and system errno.
 */
#include "platform/sheet/file_error.h"

namespace platform::sheet {

std::ostream& operator<<(std::ostream& out, const FileError& error)
{
    return out << "file error " << static_cast<int>(error.reason) << " in " << error.file << " " << error.part << " "
               << error.place << " errno " << error.systemError;
}

}  // namespace platform::sheet
