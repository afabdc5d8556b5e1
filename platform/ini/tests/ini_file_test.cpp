/*
 * Checks IniFile against files written byte for byte into a fresh temporary folder for each test.
 * The tests cover lookups that ignore case and take the first match, edits that keep every other
 * line and write CRLF, and one-pass section replacement against erasing and writing key by key.
 * They also cover refused writes, typed reads, and saves that fail with a stated reason. Cyrillic
 * test text is UTF-8 in the source and goes through utf8ToCp1251 before it reaches a file or a
 * call. Several cases reopen the written text and compare lookups, so what the in-memory copy
 * reads matches what a fresh parse of its bytes reads.
 */
#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "platform/text/cp1251.h"

namespace platform::ini {
namespace {

using text::utf8ToCp1251;
namespace fs = std::filesystem;

class IniFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "ini-test-XXXXXX").string();
        // mkdtemp replaces the X's in place and creates a unique folder, so tests never share
        // files; a null result stops the test before folder_ is set.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    // remove_all clears the folder together with whatever a test left in it, stray temporary files
    // included.
    void TearDown() override { fs::remove_all(folder_); }

    fs::path write(const std::string& bytes)
    {
        fs::path path = folder_ / "test.ini";
        // Binary mode writes the bytes as given, so LF and CRLF endings in a test text reach the
        // file unchanged; every call rewrites the same test.ini.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Test texts are UTF-8 sources; the file holds Windows-1251.
    IniFile openUtf8(const std::string& utf8) { return IniFile::open(write(utf8ToCp1251(utf8))); }

    fs::path folder_;
};

// In [Main], "name" repeats "Name" and the upper-case Cyrillic key repeats the one before it, so
// the second of each is shadowed. [main] is a second section of the same name, so its Other is
// never found. The upper-case Cyrillic section repeats the one before it and holds no keys.
const char* const kSample =
    "; first comment\n"
    "[Main]\n"
    "  Name =  Value one  \n"
    "name=shadowed\n"
    "Число=42\n"
    "ЧИСЛО=shadowed\n"
    "\n"
    "[main]\n"
    "Other=2\n"
    "[Раздел]\n"
    "Ключ=знач\n"
    "[РАЗДЕЛ]\n";

struct Lookup {
    std::string section;
    std::string key;
    std::string expected;
};

class IniLookup : public IniFileTest, public testing::WithParamInterface<Lookup> {};

TEST_P(IniLookup, IgnoresCaseAndTakesTheFirstMatch)
{
    IniFile ini = openUtf8(kSample);
    const Lookup& c = GetParam();
    EXPECT_EQ(ini.readString(utf8ToCp1251(c.section), utf8ToCp1251(c.key), "default"), utf8ToCp1251(c.expected));
}

// Covers names in other case, names with blanks and tabs, Cyrillic case folding, a key found only
// in a skipped duplicate section, and missing sections and keys that give the default.
INSTANTIATE_TEST_SUITE_P(Cases, IniLookup,
                         testing::Values(Lookup{"Main", "Name", "Value one"}, Lookup{"MAIN", "NAME", "Value one"},
                                         Lookup{" Main ", "\tName", "Value one"}, Lookup{"main", "число", "42"},
                                         Lookup{"Main", "Other", "default"}, Lookup{"РАЗДЕЛ", "КЛЮЧ", "знач"},
                                         Lookup{"Missing", "Name", "default"}, Lookup{"Main", "Missing", "default"}));

TEST_F(IniFileTest, ListsSectionsAndKeysInFileOrderOnce)
{
    IniFile ini = openUtf8(kSample);
    // Each section is listed once, as first spelled: "Main", not "main".
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Main", utf8ToCp1251("Раздел")}));
    EXPECT_EQ(ini.sectionKeys("MAIN"), (std::vector<std::string>{"Name", utf8ToCp1251("Число")}));
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(ini.sectionValues("main"), (Pairs{{"Name", "Value one"}, {utf8ToCp1251("Число"), "42"}}));
    EXPECT_TRUE(ini.hasSection(utf8ToCp1251("раздел")));
    EXPECT_TRUE(ini.hasKey("Main", "NAME"));
    // Other sits only in the second [main], which lookups skip.
    EXPECT_FALSE(ini.hasKey("Main", "Other"));
}

struct Edit {
    std::string name;
    std::function<void(IniFile&)> change;
    std::string expected;
};

class IniEdit : public IniFileTest, public testing::WithParamInterface<Edit> {};

// Every key of every section as a lookup reads it.
std::vector<std::string> lookups(const IniFile& ini)
{
    std::vector<std::string> found;
    for (const std::string& section : ini.sections())
        for (const std::string& key : ini.sectionKeys(section))
            found.push_back(section + "/" + key + "=" + ini.readString(section, key, "missing"));
    return found;
}

TEST_P(IniEdit, KeepsEveryOtherLineAndWritesCrLf)
{
    // The text mixes LF with one CRLF line and has a comment before any section, a spaced "y = 2",
    // and a comment and blank line between [A] and [B], so each edit shows which of these survive.
    IniFile ini = IniFile::open(write("; keep me\n[A]\nx=1\r\ny = 2\n; about B\n\n[B]\nz=3\n"));
    // This read builds the key index before the change, so each edit must keep it in step or drop
    // it.
    ASSERT_EQ(ini.readString("b", "Z"), "3");
    GetParam().change(ini);
    EXPECT_EQ(ini.text(), GetParam().expected);
    // Reparsing the edited text checks that the index kept through the edit agrees with one built
    // from scratch.
    EXPECT_EQ(lookups(ini), lookups(IniFile::open(write(ini.text()))))
        << "lookups after the change read what the written file reads";
}

// EraseSection also drops "; about B" and the blank line, since both lie inside [A] up to the [B]
// header.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniEdit,
    testing::Values(Edit{"Unchanged", [](IniFile&) {},
                         "; keep me\r\n[A]\r\nx=1\r\ny = 2\r\n; about B\r\n\r\n[B]\r\nz=3\r\n"},
                    Edit{"ReplaceInPlace", [](IniFile& ini) { ini.writeString("a", "Y", "20"); },
                         "; keep me\r\n[A]\r\nx=1\r\ny=20\r\n; about B\r\n\r\n[B]\r\nz=3\r\n"},
                    Edit{"SameValueKeepsTheLine", [](IniFile& ini) { ini.writeString("A", "y", "2"); },
                         "; keep me\r\n[A]\r\nx=1\r\ny = 2\r\n; about B\r\n\r\n[B]\r\nz=3\r\n"},
                    Edit{"AppendAfterLastKey", [](IniFile& ini) { ini.writeInteger("A", "w", -4); },
                         "; keep me\r\n[A]\r\nx=1\r\ny = 2\r\nw=-4\r\n; about B\r\n\r\n[B]\r\nz=3\r\n"},
                    Edit{"NewSectionAtEnd", [](IniFile& ini) { ini.writeBool("C", "on", true); },
                         "; keep me\r\n[A]\r\nx=1\r\ny = 2\r\n; about B\r\n\r\n[B]\r\nz=3\r\n[C]\r\non=1\r\n"},
                    Edit{"EraseSection", [](IniFile& ini) { ini.eraseSection("a"); }, "; keep me\r\n[B]\r\nz=3\r\n"},
                    Edit{"DeleteKey", [](IniFile& ini) { ini.deleteKey("A", "X"); },
                         "; keep me\r\n[A]\r\ny = 2\r\n; about B\r\n\r\n[B]\r\nz=3\r\n"},
                    Edit{"NamesTrimmed", [](IniFile& ini) { ini.writeString(" b\t", " new ", "v"); },
                         "; keep me\r\n[A]\r\nx=1\r\ny = 2\r\n; about B\r\n\r\n[B]\r\nz=3\r\nnew=v\r\n"},
                    Edit{"FloatInGeneralFormat", [](IniFile& ini) { ini.writeFloat("B", "z", 0.5L); },
                         "; keep me\r\n[A]\r\nx=1\r\ny = 2\r\n; about B\r\n\r\n[B]\r\nz=0.5\r\n"}),
    [](const testing::TestParamInfo<Edit>& caseInfo) { return caseInfo.param.name; });

TEST_F(IniFileTest, ErasingASectionRemovesItsDuplicatesSoARewriteHoldsOnlyNewKeys)
{
    // [list] repeats [List] after [Other]; erasing removes both, so the rewrite shows only the two
    // new keys while [Other] stays.
    IniFile ini = IniFile::open(write("[List]\na=1\nb=2\n[Other]\nk=v\n[list]\nc=3\n"));
    ini.eraseSection("LIST");
    ASSERT_TRUE(ini.writeString("List", "0", "first"));
    ASSERT_TRUE(ini.writeString("List", "1", "second"));
    EXPECT_EQ(ini.sectionValues("list"),
              (std::vector<std::pair<std::string, std::string>>{{"0", "first"}, {"1", "second"}}));
    EXPECT_EQ(ini.readString("Other", "k"), "v");
}

struct Replacement {
    std::string name;
    std::string section;
    KeyValues values;
};

class IniReplaceSection : public IniFileTest, public testing::WithParamInterface<Replacement> {};

// Erasing and then writing key by key is the reference: the one-pass rewrite must give its bytes.
TEST_P(IniReplaceSection, GivesTheBytesOfErasingAndWritingKeyByKey)
{
    // The text has [List] and [LIST], a comment and blank line inside [List], one CRLF line and a
    // trailing comment after [Last]. This covers erasure across duplicates and where the new
    // header is placed.
    const fs::path path =
        write("; keep\n[List]\na=1\n; about list\n\n[Other]\nk=v\r\n[LIST]\nc=3\n[Last]\nz=9\n; tail\n");
    const Replacement& c = GetParam();
    IniFile byKey = IniFile::open(path);
    ASSERT_EQ(byKey.readString("last", "z"), "9");
    byKey.eraseSection(c.section);
    for (const auto& [key, value] : c.values)
        ASSERT_TRUE(byKey.writeString(c.section, key, value));
    // A second open of the same file, so both paths start from identical lines and a built index.
    IniFile inOnePass = IniFile::open(path);
    ASSERT_EQ(inOnePass.readString("last", "z"), "9");

    EXPECT_EQ(inOnePass.replaceSection(c.section, c.values), std::nullopt);
    EXPECT_EQ(inOnePass.text(), byKey.text());
    EXPECT_EQ(lookups(inOnePass), lookups(byKey));
    // modified() must agree too, including when there was nothing to erase.
    EXPECT_EQ(inOnePass.modified(), byKey.modified());
}

// The cases include a new section with blanks around its name, an empty list for an existing and
// for a missing section, spaced names and values, a value holding '=', and a key repeated in
// another case with a new or equal value.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReplaceSection,
    testing::Values(Replacement{"SectionTwiceInTheFile", "list", {{"b", "2"}, {"a", "1"}}},
                    Replacement{"NewSection", utf8ToCp1251(" Новый\t"), {{utf8ToCp1251("Ключ"), "x"}}},
                    Replacement{"NoValuesOnlyErases", "Other", {}},
                    Replacement{"NoValuesForAMissingSection", "Missing", {}},
                    Replacement{"NamesAndValuesAsGiven", "Other", {{" k ", " v "}, {"w", ""}, {"x", "a = b"}}},
                    Replacement{"KeyTwiceTakesTheLastValueOnItsFirstLine",
                                "Other",
                                {{utf8ToCp1251("Ключ"), "1"}, {"n", "0"}, {utf8ToCp1251("КЛЮЧ"), "2"}}},
                    Replacement{"KeyTwiceWithTheSameValueKeepsTheFirstSpelling", "Other", {{"k", " 1"}, {"K", "1 "}}}),
    [](const testing::TestParamInfo<Replacement>& caseInfo) { return caseInfo.param.name; });

TEST_F(IniFileTest, ReplacingASectionWithAValueItCannotHoldChangesNothingAndNamesIt)
{
    IniFile ini = IniFile::open(write("[S]\nk=v\n"));
    // Index 1 names the pair whose key holds '='; the valid pair before it is not written either.
    EXPECT_EQ(ini.replaceSection("S", {{"a", "1"}, {"b=c", "2"}, {"d", "3"}}), 1U);
    // A section name holding ']' is refused on the first pair, as is a value with a line break
    // below.
    EXPECT_EQ(ini.replaceSection("S]", {{"a", "1"}}), 0U);
    EXPECT_EQ(ini.replaceSection("S", {{"a", "two\nlines"}}), 0U);
    EXPECT_EQ(ini.text(), "[S]\r\nk=v\r\n");
    // Nothing was stored and nothing erased, so modified() stays false.
    EXPECT_FALSE(ini.modified());
}

struct Typed {
    std::string stored;
    int32_t integer;
    bool boolean;
    long double real;
};

class IniTypedRead : public IniFileTest, public testing::WithParamInterface<Typed> {};

TEST_P(IniTypedRead, UnreadableGivesTheDefault)
{
    IniFile ini = IniFile::open(write("[S]\nk=" + GetParam().stored + "\n"));
    EXPECT_EQ(ini.readInteger("S", "k", -7), GetParam().integer);
    EXPECT_EQ(ini.readBool("S", "k", true), GetParam().boolean);
    EXPECT_EQ(ini.readFloat("S", "k", -7.5L), GetParam().real);
}

// The integer rule reads "$1F" as 31, which the float rule rejects. "1.5" is a float but not an
// integer, and "1,5" is neither. readBool follows readInteger, so text that is not an integer
// gives its true default.
INSTANTIATE_TEST_SUITE_P(Cases, IniTypedRead,
                         testing::Values(Typed{"42", 42, true, 42.0L}, Typed{"0", 0, false, 0.0L},
                                         Typed{"-3", -3, true, -3.0L}, Typed{"$1F", 31, true, -7.5L},
                                         Typed{"1.5", -7, true, 1.5L}, Typed{"1,5", -7, true, -7.5L},
                                         Typed{"abc", -7, true, -7.5L}, Typed{"", -7, true, -7.5L}));

// Values below the smallest normal long double and near the largest are written and read back.
TEST_F(IniFileTest, EveryFiniteFloatWrittenReadsBack)
{
    using Limits = std::numeric_limits<long double>;
    // The smallest denormal, a value below the smallest normal, and the most negative finite
    // value.
    for (long double v : {Limits::denorm_min(), Limits::min() / 3, -Limits::max()}) {
        // Each round opens the same path, so later rounds see the file the previous round saved
        // and overwrite k.
        IniFile ini = IniFile::open(folder_ / "floats.ini");
        ASSERT_TRUE(ini.writeFloat("S", "k", v));
        ASSERT_TRUE(ini.save());
        const long double back = IniFile::open(folder_ / "floats.ini").readFloat("S", "k", 7.0L);
        // The ratio is compared because an absolute error means nothing at these magnitudes; 15
        // written digits must come back within 1e-14 relative.
        EXPECT_NEAR(static_cast<double>(back / v), 1.0, 1e-14) << ini.readString("S", "k");
    }
}

TEST_F(IniFileTest, MissingKeysGiveTheDefaults)
{
    IniFile ini = IniFile::open(write("[S]\n"));
    EXPECT_EQ(ini.readInteger("S", "k", 5), 5);
    // The default false comes back for a missing key, not 0 read from text.
    EXPECT_FALSE(ini.readBool("S", "k", false));
    EXPECT_EQ(ini.readFloat("T", "k", 2.5L), 2.5L);
}

struct Refused {
    std::string section;
    std::string key;
    std::string value;
};

class IniRefusedWrite : public IniFileTest, public testing::WithParamInterface<Refused> {};

TEST_P(IniRefusedWrite, ChangesNothing)
{
    IniFile ini = IniFile::open(write("[S]\nk=v\n"));
    const Refused& c = GetParam();
    EXPECT_FALSE(ini.writeString(c.section, c.key, c.value));
    EXPECT_EQ(ini.text(), "[S]\r\nk=v\r\n");
    EXPECT_FALSE(ini.modified());
}

// Empty and blank-only names trim to empty. The rest would not parse back as the same section, key
// and value.
INSTANTIATE_TEST_SUITE_P(Cases, IniRefusedWrite,
                         testing::Values(Refused{"S", "", "v"}, Refused{"", "k", "v"}, Refused{" ", "k", "v"},
                                         Refused{"S", "\t", "v"}, Refused{"S", "a=b", "v"}, Refused{"S", ";k", "v"},
                                         Refused{"S", "[k", "v"}, Refused{"S]", "k", "v"},
                                         Refused{"S", "k", "two\nlines"}, Refused{"S", "k", "two\rlines"},
                                         Refused{"S\n", "k", "v"}));

TEST_F(IniFileTest, SaveWritesCrLfAtomicallyAndReadsBack)
{
    fs::path path = write("; c\n[S]\nk=v\n");
    IniFile ini = IniFile::open(path);
    // A Windows-1251 byte outside ASCII checks that values are written without conversion.
    ASSERT_TRUE(ini.writeString("S", "k", utf8ToCp1251("№ 5")));
    ASSERT_TRUE(ini.writeFloat("S", "t", 1e-6L));
    std::string longValue(5000, 'x');
    // A 5000-byte value checks that a long line is neither cut nor split.
    ASSERT_TRUE(ini.writeString("T", "long", longValue));
    ASSERT_TRUE(ini.modified());

    SaveResult result = ini.save();
    ASSERT_TRUE(result) << result.error;
    EXPECT_FALSE(ini.modified());
    // The kept comment, the replaced value, the float in general format and the new [T] section
    // all end in CRLF.
    EXPECT_EQ(contents(path), "; c\r\n[S]\r\nk=\xB9 5\r\nt=1E-6\r\n[T]\r\nlong=" + longValue + "\r\n");
    EXPECT_EQ(IniFile::open(path).readString("T", "long"), longValue);
    // Only the ini itself may remain in the folder after the rename.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
        << "the temporary file must be gone";
}

TEST_F(IniFileTest, MissingFileIsEmptyAndSaveCreatesIt)
{
    fs::path path = folder_ / "new.ini";
    IniFile ini = IniFile::open(path);
    EXPECT_TRUE(ini.loadError().empty());
    EXPECT_TRUE(ini.sections().empty());
    // The missing file is not a read error, so the write and the save that creates the file both
    // go ahead.
    ini.writeInteger("S", "k", 1);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(contents(path), "[S]\r\nk=1\r\n");
}

TEST_F(IniFileTest, SaveIntoAMissingFolderIsReported)
{
    // A missing folder is not a read error either, so open succeeds and only save fails.
    IniFile ini = IniFile::open(folder_ / "absent" / "x.ini");
    ini.writeInteger("S", "k", 1);
    SaveResult result = ini.save();
    EXPECT_FALSE(result);
    // The reason for the failure must appear in the returned message, not just a false result.
    EXPECT_NE(result.error.find("нет такого файла или папки"), std::string::npos) << result.error;
}

// The folder cannot take the temporary file, whoever runs the test: a regular file stands where
// the folder should be.
TEST_F(IniFileTest, SaveIntoAFolderThatIsARegularFileIsReportedAndKeepsThatFile)
{
    IniFile ini = IniFile::open(folder_ / "test.ini" / "x.ini");
    // Opened before test.ini exists, so the read sees a missing file and sets no load error.
    ASSERT_EQ(ini.loadError(), "");
    ini.writeString("S", "k", "new");
    // Only now does test.ini appear, as a regular file standing where the parent folder of x.ini
    // should be.
    const fs::path file = write("[S]\nk=old\n");
    SaveResult result = ini.save();
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("часть пути не является папкой"), std::string::npos) << result.error;
    // The file in the way keeps its bytes, and no temporary file is left beside it.
    EXPECT_EQ(contents(file), "[S]\nk=old\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, AFailedRenameIsReportedAndLeavesNoTemporaryFile)
{
    IniFile ini = IniFile::open(folder_ / "taken.ini");
    // The path was free when opened; the folder created there lets the temporary file be written
    // but makes the rename onto it fail.
    fs::create_directory(folder_ / "taken.ini");
    ini.writeInteger("S", "k", 1);
    SaveResult result = ini.save();
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("не удалось заменить файл: это папка, а не файл"), std::string::npos) << result.error;
    // Only the folder remains, so the temporary file was removed after the failed rename.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, AFileThatCouldNotBeReadIsNeverOverwritten)
{
    fs::create_directory(folder_ / "unreadable.ini");
    // A folder at the ini path exists but cannot be read as a file, which sets loadError().
    IniFile ini = IniFile::open(folder_ / "unreadable.ini");
    EXPECT_EQ(ini.loadError(), "это папка, а не файл");
    ini.writeInteger("S", "k", 1);
    SaveResult result = ini.save();
    EXPECT_FALSE(result);
    // save() refuses before writing anything and puts its own prefix before the load error.
    EXPECT_EQ(result.error, "файл не перезаписан, так как его не удалось прочитать: это папка, а не файл");
}

}  // namespace
}  // namespace platform::ini
