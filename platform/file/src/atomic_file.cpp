#include "platform/file/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text/system_error_text.h"

namespace platform::file {
namespace {

// The caller names the file, so a reason says only the step that failed and why.
std::string reason(const std::string& step, int error)
{
    return step + ": " + text::systemErrorText(error);
}

// Closes the descriptor when it goes out of scope, unless released.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and returns 0 or the errno of a failed close.
    int close()
    {
        int result = ::close(fd_) == 0 ? 0 : errno;
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// New files get rw-r--r--; a replaced file keeps its mode.
mode_t modeFor(const std::filesystem::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the save.
void syncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file a chain of symbolic links ends at (the path itself when it is no link), so that
// replacing it keeps the links. A dangling link names the file to create.
std::filesystem::path finalTarget(std::filesystem::path path, std::string& error)
{
    constexpr int kMaxLinks = 40;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code failed;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, failed))) return path;
        std::filesystem::path target = std::filesystem::read_symlink(path, failed);
        if (failed) {
            error = reason("не удалось пройти по символической ссылке", failed.value());
            return {};
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    error = reason("не удалось пройти по символической ссылке", ELOOP);
    return {};
}

// A file marked read-only is the operator's wish even where the permissions would not stop us.
std::string refusal(const std::filesystem::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return "файл доступен только для чтения";
    if (::access(path.c_str(), W_OK) != 0) return reason("файл нельзя изменить", errno);
    return {};
}

}  // namespace

FileContent readWholeFile(const std::filesystem::path& path)
{
    FileContent content;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno != ENOENT) content.error = text::systemErrorText(errno);
        return content;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && st.st_size > 0) content.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) return content;
        if (got < 0) {
            if (errno == EINTR) continue;
            content.error = text::systemErrorText(errno);
            content.bytes.clear();
            return content;
        }
        content.bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

WriteResult writeWholeFile(const std::filesystem::path& path, std::string_view bytes)
{
    return writeWholeFile(path, std::span<const std::string_view>(&bytes, 1));
}

WriteResult writeWholeFile(const std::filesystem::path& given, std::span<const std::string_view> pieces)
{
    std::string refused;
    const std::filesystem::path path = finalTarget(given, refused);
    if (refused.empty()) refused = refusal(path);
    if (!refused.empty()) return {false, refused};
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::string temp = (folder / std::string(".").append(path.filename().string()).append(".XXXXXX")).string();
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) return {false, reason("не удалось создать временный файл в папке файла", errno)};

    auto fail = [&](const std::string& step) {
        int error = errno;
        ::unlink(temp.c_str());
        return WriteResult{false, reason(step, error)};
    };
    if (::fchmod(fd.get(), modeFor(path)) != 0) return fail("не удалось задать права доступа временного файла");
    for (const std::string_view bytes : pieces) {
        if (!writeAll(fd.get(), bytes)) return fail("не удалось записать данные");
    }
    if (::fsync(fd.get()) != 0) return fail("не удалось сбросить данные на диск");
    if (int error = fd.close(); error != 0) {
        errno = error;
        return fail("не удалось закрыть временный файл");
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("не удалось заменить файл");
    syncFolder(folder);
    return {};
}

}  // namespace platform::file
