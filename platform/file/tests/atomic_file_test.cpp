/*
 * Tests writeWholeFile and readWholeFile in a fresh temporary folder per case. Each WriteCase
 * prepares the folder, with plain files, relative and absolute links, chains, loops, read-only
 * modes or a wrong kind of entry, and writes through the path it returns. The test checks whether
 * the write succeeded; on failure it also checks that the reason names the cause without a Latin
 * letter and that no temporary file stayed. Each case then checks the folder itself, for example
 * that a link stays a link and only its final target changed.
 */
#include "platform/file/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace platform::file {
namespace {

namespace fs = std::filesystem;

// On destruction it removes the folder with all it holds; when mkdtemp fails the path stays empty,
// which the parameterised test asserts against before use.
class Folder {
public:
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "atomic-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Binary mode, so the CR LF pairs and high bytes of kOld reach the file unchanged.
void put(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Links and subfolders count too, so a temporary file left beside the target raises the count.
std::size_t entryCount(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// CR LF line ends and a byte that never occurs in UTF-8, so a kept file is compared as exact
// bytes, not as text.
const std::string kOld = "old\r\nbytes \xFF kept\r\n";

// A reason leaves the path to the caller, so any Latin letter in it is the system's English.
bool holdsLatinLetter(const std::string& text)
{
    return std::ranges::any_of(text, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

struct WriteCase {
    std::string name;
    // Prepares the folder and returns the path handed to the writer.
    std::function<fs::path(const fs::path& folder)> prepare;
    // When false, errorPart must appear in the reason and the folder must hold as many entries as
    // before.
    bool written;
    std::string errorPart;                              // the cause, in the failure's text
    std::function<void(const fs::path& folder)> check;  // what the folder holds afterwards
};

class AtomicWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(AtomicWrite, ReplacesWholeOrLeavesTheOldFile)
{
    const WriteCase& c = GetParam();
    Folder folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path path = c.prepare(folder.path());
    // Counted after prepare and before the write, so only what the write itself leaves shows in
    // the comparison.
    const std::size_t before = entryCount(folder.path());
    const WriteResult result = writeWholeFile(path, "new\r\n");
    EXPECT_EQ(result.ok, c.written) << result.error;
    if (!c.written) {
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
        EXPECT_FALSE(holdsLatinLetter(result.error)) << result.error;
        EXPECT_EQ(entryCount(folder.path()), before) << "no temporary file may stay";
    }
    c.check(folder.path());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicWrite,
    testing::Values(WriteCase{"NewFile", [](const fs::path& f) { return f / "a.txt"; }, true, "",
                              [](const fs::path& f) { EXPECT_EQ(contents(f / "a.txt"), "new\r\n"); }},
                    WriteCase{"ReplacedKeepsItsMode",
                              [](const fs::path& f) {
                                  put(f / "a.txt", kOld);
                                  // 0600 differs from the 0644 given to new files, so a kept mode
                                  // is visible.
                                  fs::permissions(f / "a.txt", fs::perms(0600));
                                  return f / "a.txt";
                              },
                              true, "",
                              [](const fs::path& f) {
                                  EXPECT_EQ(contents(f / "a.txt"), "new\r\n");
                                  // Masked to the nine permission bits so the type and special
                                  // bits play no part.
                                  EXPECT_EQ(fs::status(f / "a.txt").permissions() & fs::perms::all, fs::perms(0600));
                              }},
                    WriteCase{"RelativeLinkWritesItsTarget",
                              [](const fs::path& f) {
                                  fs::create_directory(f / "data");
                                  put(f / "data" / "journal.txt", kOld);
                                  // The link text is relative, so finalTarget must resolve it
                                  // against the link's own folder, giving data/journal.txt.
                                  fs::create_symlink("data/journal.txt", f / "link.txt");
                                  return f / "link.txt";
                              },
                              true, "",
                              [](const fs::path& f) {
                                  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f / "link.txt")));
                                  EXPECT_EQ(contents(f / "data" / "journal.txt"), "new\r\n");
                              }},
                    WriteCase{"ChainOfLinksWritesTheLastTarget",
                              [](const fs::path& f) {
                                  put(f / "real.txt", kOld);
                                  fs::create_symlink(f / "real.txt", f / "middle.txt");
                                  fs::create_symlink("middle.txt", f / "first.txt");
                                  return f / "first.txt";
                              },
                              true, "",
                              [](const fs::path& f) {
                                  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f / "first.txt")));
                                  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f / "middle.txt")));
                                  EXPECT_EQ(contents(f / "real.txt"), "new\r\n");
                              }},
                    WriteCase{"DanglingLinkCreatesItsTarget",
                              [](const fs::path& f) {
                                  // later.txt does not exist yet; the writer must create it
                                  // through the link rather than replace the link.
                                  fs::create_symlink("later.txt", f / "link.txt");
                                  return f / "link.txt";
                              },
                              true, "",
                              [](const fs::path& f) {
                                  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f / "link.txt")));
                                  EXPECT_EQ(contents(f / "later.txt"), "new\r\n");
                              }},
                    WriteCase{"LinkLoopIsRefused",
                              [](const fs::path& f) {
                                  // Each link names the other, so the walk never reaches a
                                  // non-link and gives up after its hop limit with ELOOP, reported
                                  // as a link failure.
                                  fs::create_symlink("b.txt", f / "a.txt");
                                  fs::create_symlink("a.txt", f / "b.txt");
                                  return f / "a.txt";
                              },
                              false, "символическ", [](const fs::path&) {}},
                    WriteCase{"ReadOnlyFileIsRefused",
                              [](const fs::path& f) {
                                  put(f / "a.txt", kOld);
                                  // 0444 has no write bit, so refusal rejects the file even when
                                  // the process's rights would let the rename through.
                                  fs::permissions(f / "a.txt", fs::perms(0444));
                                  return f / "a.txt";
                              },
                              false, "только для чтения",
                              [](const fs::path& f) { EXPECT_EQ(contents(f / "a.txt"), kOld); }},
                    WriteCase{"ReadOnlyTargetBehindALinkIsRefused",
                              [](const fs::path& f) {
                                  put(f / "a.txt", kOld);
                                  fs::permissions(f / "a.txt", fs::perms(0444));
                                  // refusal looks at the final target, so the read-only a.txt
                                  // behind the link stops the write.
                                  fs::create_symlink("a.txt", f / "link.txt");
                                  return f / "link.txt";
                              },
                              false, "только для чтения",
                              [](const fs::path& f) {
                                  EXPECT_EQ(contents(f / "a.txt"), kOld);
                                  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f / "link.txt")));
                              }},
                    WriteCase{"MissingFolder", [](const fs::path& f) { return f / "absent" / "a.txt"; }, false,
                              "нет такого файла или папки", [](const fs::path&) {}},
                    WriteCase{"FileWhereTheFolderShouldBe",
                              [](const fs::path& f) {
                                  // A plain file stands where a folder is expected, so creating
                                  // the temporary file fails and the cause is the system's text
                                  // for that error.
                                  put(f / "plain", kOld);
                                  return f / "plain" / "a.txt";
                              },
                              false, "часть пути не является папкой",
                              [](const fs::path& f) { EXPECT_EQ(contents(f / "plain"), kOld); }},
                    WriteCase{"FolderInTheWay",
                              [](const fs::path& f) {
                                  // The folder passes refusal and the temporary file is written,
                                  // so the failure comes at the rename, which cannot put a file
                                  // over a folder; the temporary file is then unlinked.
                                  fs::create_directory(f / "a.txt");
                                  return f / "a.txt";
                              },
                              false, "это папка, а не файл",
                              [](const fs::path& f) { EXPECT_TRUE(fs::is_directory(f / "a.txt")); }}),
    [](const testing::TestParamInfo<WriteCase>& caseInfo) { return caseInfo.param.name; });

TEST(ReadWholeFile, MissingIsEmptyWithoutErrorAndAFolderIsAnError)
{
    Folder folder;
    // Only ENOENT from open leaves the error empty.
    const FileContent missing = readWholeFile(folder.path() / "none");
    EXPECT_TRUE(missing.bytes.empty());
    EXPECT_TRUE(missing.error.empty());
    put(folder.path() / "a", kOld);
    EXPECT_EQ(readWholeFile(folder.path() / "a").bytes, kOld);
    // Opening a folder read-only succeeds, so this error comes from read, with the same text the
    // writer gives for a folder in the way.
    EXPECT_EQ(readWholeFile(folder.path()).error, "это папка, а не файл");
    EXPECT_EQ(readWholeFile(folder.path() / "a" / "b").error, "часть пути не является папкой");
}

}  // namespace
}  // namespace platform::file
