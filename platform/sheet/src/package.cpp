#include "platform/sheet/package.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace platform::sheet {
namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

std::string zipError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string archiveError(zip_t* archive)
{
    return zip_error_strerror(zip_get_error(archive));
}

std::optional<std::string> readEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t size, std::string& error)
{
    Entry entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        error = archiveError(archive);
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    zip_uint64_t done = 0;
    while (done < size) {
        zip_int64_t got = zip_fread(entry.get(), bytes.data() + done, size - done);
        if (got <= 0) {
            error = got < 0 ? zip_error_strerror(zip_file_get_error(entry.get())) : "unexpected end of a part";
            return std::nullopt;
        }
        done += static_cast<zip_uint64_t>(got);
    }
    return bytes;
}

std::string errnoText(const std::string& what, const std::filesystem::path& path)
{
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// The temporary archive is removed on every way out; after a successful link the name stays.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { ::unlink(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string syncFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errnoText("cannot open", path);
    bool synced = ::fsync(fd) == 0;
    std::string error = synced ? std::string() : errnoText("cannot flush", path);
    ::close(fd);
    return error;
}

std::string buildArchive(const Package& package, const std::string& path)
{
    int code = 0;
    Archive archive(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive) return "cannot create " + path + ": " + zipError(code);
    for (const Part& part : package.parts) {
        zip_source_t* source = zip_source_buffer(archive.get(), part.bytes.data(), part.bytes.size(), 0);
        if (source == nullptr) return archiveError(archive.get());
        if (zip_file_add(archive.get(), part.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            return "cannot add " + part.name + ": " + archiveError(archive.get());
        }
    }
    if (zip_close(archive.get()) != 0) return "cannot write " + path + ": " + archiveError(archive.get());
    archive.release();
    return {};
}

}  // namespace

const Part* Package::find(const std::string& name) const
{
    for (const Part& part : parts) {
        if (part.name == name) return &part;
    }
    return nullptr;
}

Part* Package::find(const std::string& name)
{
    return const_cast<Part*>(static_cast<const Package*>(this)->find(name));
}

PackageRead readPackage(const std::filesystem::path& path)
{
    int code = 0;
    Archive archive(zip_open(path.c_str(), ZIP_RDONLY, &code));
    if (!archive) return {std::nullopt, "cannot open " + path.string() + ": " + zipError(code)};
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<std::size_t>(count) > kMaxParts) {
        return {std::nullopt, path.string() + ": too many parts"};
    }
    Package package;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            return {std::nullopt, path.string() + ": " + archiveError(archive.get())};
        }
        std::string name = stat.name != nullptr ? stat.name : "";
        if (name.empty() || name.back() == '/') continue;
        if (stat.size > kMaxPartBytes) return {std::nullopt, path.string() + ": part " + name + " is too large"};
        std::string error;
        auto bytes = readEntry(archive.get(), static_cast<zip_uint64_t>(i), stat.size, error);
        if (!bytes) return {std::nullopt, path.string() + ": part " + name + ": " + error};
        package.parts.push_back({std::move(name), std::move(*bytes)});
    }
    return {std::move(package), {}};
}

std::string writePackageAsNew(const Package& package, const std::filesystem::path& path)
{
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / std::string(".").append(path.filename().string()).append(".XXXXXX")).string();
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return errnoText("cannot create a temporary file in", folder);
    ::close(fd);
    TemporaryFile temporary(pattern);

    if (std::string error = buildArchive(package, temporary.path()); !error.empty()) return error;
    if (std::string error = syncFile(temporary.path()); !error.empty()) return error;
    if (::link(temporary.path().c_str(), path.c_str()) != 0) return errnoText("cannot create", path);
    return {};
}

}  // namespace platform::sheet
