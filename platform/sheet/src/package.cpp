/*
 * Reads a zip package into memory as named parts and writes a package out as a new file.
 * readPackage opens the archive read-only and refuses one with too many entries or with any entry
 * too large. It skips directory entries and reads each file entry whole. writePackageAsNew builds
 * the archive in a hidden temporary file beside the target, syncs it to disk and then hard-links
 * it to the target name; the temporary name is removed whether or not this succeeds. Library
 * errors become FileError values, carrying an errno wherever one applies.
 */
#include "platform/sheet/package.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <memory>

namespace platform::sheet {
namespace {

struct ArchiveCloser {
    // zip_discard closes without writing anything; a written archive is closed with zip_close and
    // released before the deleter runs.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

FileError::Reason archiveReason(int code)
{
    switch (code) {
    case ZIP_ER_NOZIP: return FileError::Reason::NoArchive;
    case ZIP_ER_CRC:
    case ZIP_ER_EOF:
    case ZIP_ER_INCONS:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return FileError::Reason::DamagedArchive;
    case ZIP_ER_MULTIDISK:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return FileError::Reason::UnreadableArchive;
    default: return FileError::Reason::ArchiveFailure;
    }
}

// The zip library's error as ours: its system errors by their errno, its own by what they mean.
FileError archiveError(const zip_error_t* error, std::string file, std::string part = {})
{
    const int code = zip_error_code_zip(error);
    FileError result{FileError::Reason::System, std::move(file), std::move(part), {}, 0};
    // System errors keep the library's errno, and not-found, already-exists and out-of-memory get
    // the matching errno. Every other code gets a reason, and the library code is kept as the
    // place.
    if (zip_error_system_type(error) == ZIP_ET_SYS) {
        result.systemError = zip_error_code_system(error);
    } else if (code == ZIP_ER_NOENT || code == ZIP_ER_EXISTS || code == ZIP_ER_MEMORY) {
        result.systemError = code == ZIP_ER_NOENT ? ENOENT : code == ZIP_ER_EXISTS ? EEXIST : ENOMEM;
    } else {
        result.reason = archiveReason(code);
        result.place = std::to_string(code);
    }
    return result;
}

Archive openArchive(const std::string& path, int flags, FileError& failure)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &error);
    zip_t* archive = source != nullptr ? zip_open_from_source(source, flags, &error) : nullptr;
    if (archive == nullptr) {
        // zip_open_from_source takes over the source only on success, so on failure it is freed
        // here.
        if (source != nullptr) zip_source_free(source);
        failure = archiveError(&error, path);
    }
    zip_error_fini(&error);
    return Archive(archive);
}

std::optional<std::string> readEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t size, FileError& failure,
                                     const std::string& file, const std::string& part)
{
    Entry entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        failure = archiveError(zip_get_error(archive), file, part);
        return std::nullopt;
    }
    // The buffer is sized from the entry's recorded size; a read that returns 0 before the buffer
    // is full means the entry is shorter than recorded, which is reported as damage.
    std::string bytes(size, '\0');
    zip_uint64_t done = 0;
    while (done < size) {
        zip_int64_t got = zip_fread(entry.get(), bytes.data() + done, size - done);
        if (got <= 0) {
            failure = got < 0 ? archiveError(zip_file_get_error(entry.get()), file, part)
                              : FileError{FileError::Reason::DamagedArchive, file, part, {}, 0};
            return std::nullopt;
        }
        done += static_cast<zip_uint64_t>(got);
    }
    return bytes;
}

FileError systemError(const std::filesystem::path& path)
{
    return {FileError::Reason::System, path.string(), {}, {}, errno};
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

FileError syncFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return systemError(path);
    // fsync makes the archive's data durable before it appears under the target name.
    FileError error = ::fsync(fd) == 0 ? FileError() : systemError(path);
    ::close(fd);
    return error;
}

FileError buildArchive(const Package& package, const std::string& path)
{
    FileError failure;
    Archive archive = openArchive(path, ZIP_CREATE | ZIP_TRUNCATE, failure);
    if (!archive) return failure;
    for (const Part& part : package.parts) {
        // The buffer source points into part.bytes without taking it over, so the package must
        // outlive zip_close, where the data is actually read.
        zip_source_t* source = zip_source_buffer(archive.get(), part.bytes.data(), part.bytes.size(), 0);
        if (source == nullptr) return archiveError(zip_get_error(archive.get()), path, part.name);
        if (zip_file_add(archive.get(), part.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add takes over the source only on success.
            zip_source_free(source);
            return archiveError(zip_get_error(archive.get()), path, part.name);
        }
    }
    // zip_close writes the whole archive, so compression and write errors show up here.
    if (zip_close(archive.get()) != 0) return archiveError(zip_get_error(archive.get()), path);
    // A successful zip_close has already freed the archive, so it is released rather than
    // discarded again.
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
    // The non-const search reuses the const one; casting const away is valid because this object
    // is not const.
    return const_cast<Part*>(static_cast<const Package*>(this)->find(name));
}

PackageRead readPackage(const std::filesystem::path& path)
{
    const std::string file = path.string();
    FileError failure;
    Archive archive = openArchive(file, ZIP_RDONLY, failure);
    if (!archive) return {std::nullopt, failure};
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // The count is checked before any entry is read.
    if (count < 0 || static_cast<std::size_t>(count) > kMaxParts) {
        return {std::nullopt, {FileError::Reason::TooManyParts, file, {}, {}, 0}};
    }
    Package package;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            return {std::nullopt, archiveError(zip_get_error(archive.get()), file)};
        }
        std::string name = stat.name != nullptr ? stat.name : "";
        // Directory entries, named with a trailing "/", and nameless entries hold no part and are
        // skipped.
        if (name.empty() || name.back() == '/') continue;
        // The size is checked before reading, so an oversized entry is never allocated.
        if (stat.size > kMaxPartBytes) return {std::nullopt, {FileError::Reason::PartTooLarge, file, name, {}, 0}};
        auto bytes = readEntry(archive.get(), static_cast<zip_uint64_t>(i), stat.size, failure, file, name);
        if (!bytes) return {std::nullopt, failure};
        package.parts.push_back({std::move(name), std::move(*bytes)});
    }
    return {std::move(package), {}};
}

FileError writePackageAsNew(const Package& package, const std::filesystem::path& path)
{
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    // E.g. "out/book.xlsx" gives "out/.book.xlsx.XXXXXX": a hidden name in the same folder, so the
    // hard link stays within one file system.
    std::string pattern = (folder / std::string(".").append(path.filename().string()).append(".XXXXXX")).string();
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return systemError(folder);
    ::close(fd);
    TemporaryFile temporary(pattern);

    FileError error = buildArchive(package, temporary.path());
    if (error.empty()) error = syncFile(temporary.path());
    if (!error.empty()) {
        // The temporary file is ours; the operator knows the file asked for.
        error.file = path.string();
        return error;
    }
    // link fails with EEXIST when the target exists, so an existing file is never replaced; either
    // way the temporary name is unlinked when this returns.
    if (::link(temporary.path().c_str(), path.c_str()) != 0) return systemError(path);
    return {};
}

}  // namespace platform::sheet
