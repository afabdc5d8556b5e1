/*
 * Tests LibraryBinding::load, which binds libportix.so and then libvesk.so from a folder and
 * reports failure as text. Stub libraries built alongside the tests stand in for the first
 * library. They make it lack a function, miss a library it depends on, or lack a function in that
 * dependency. Every error names the full path of the library and a cause. The parametrised cases
 * also check that the text holds no Latin words besides that path and the names each case allows.
 * The last test binds the real built libraries and creates and frees a device through them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "core/device/library_binding.h"
#include "latin_words.h"

namespace workstation {
namespace {

QString folderOf(const QTemporaryDir& dir)
{
    // load appends library file names to this prefix, so the trailing slash is needed.
    return dir.path() + QLatin1Char('/');
}

TEST(LibraryBinding, AMissingLibraryIsNamed)
{
    QTemporaryDir dir;
    const LibraryBinding::LoadResult result = LibraryBinding::load(folderOf(dir));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(folderOf(dir) + QStringLiteral("libportix.so")));
}

TEST(LibraryBinding, AMissingFunctionIsNamed)
{
    QTemporaryDir dir;
    // The stub loads but lacks this function, so the error must name it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(STUB_PORTIX_PATH), dir.filePath(QStringLiteral("libportix.so"))));
    const LibraryBinding::LoadResult result = LibraryBinding::load(folderOf(dir));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(QStringLiteral("EX_SearchAvailableCOMPorts"))) << result.error.toStdString();
}

TEST(LibraryBinding, AMissingSecondLibraryIsNamed)
{
    QTemporaryDir dir;
    // The real first library binds, so the failure comes from libvesk.so being absent.
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(VESK_BIN_DIR "/libportix.so"), dir.filePath(QStringLiteral("libportix.so"))));
    const LibraryBinding::LoadResult result = LibraryBinding::load(folderOf(dir));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(QStringLiteral("libvesk.so"))) << result.error.toStdString();
}

struct LoadFailureCase {
    const char* name;
    // Returns false if the setup itself failed, which stops the case before load is called.
    std::function<bool(const QTemporaryDir& dir)> prepare;  // puts the first library in place
    QString cause;
    // Words allowed in the text besides the library's path.
    QStringList names;  // besides the library's path, what the text may name
};

class LibraryLoadFailures : public ::testing::TestWithParam<LoadFailureCase> {};

// The text names the library and the cause, all in the operator's words.
TEST_P(LibraryLoadFailures, NameTheLibraryAndTheCauseInRussian)
{
    const LoadFailureCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(c.prepare(dir));
    const LibraryBinding::LoadResult result = LibraryBinding::load(folderOf(dir));
    ASSERT_FALSE(result.ok());
    const QString library = dir.filePath(QStringLiteral("libportix.so"));
    EXPECT_TRUE(result.error.contains(library)) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(c.cause)) << result.error.toStdString();
    // latinWords lists the Latin words of the text that are not among the allowed ones; an empty
    // list means everything else is in Russian.
    EXPECT_EQ(testing::latinWords(result.error, QStringList(c.names) << library), QStringList())
        << result.error.toStdString();
}

bool putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryLoadFailures,
    ::testing::Values(
        LoadFailureCase{
            "Missing", [](const QTemporaryDir&) { return true; }, QStringLiteral("Не найдена библиотека"), {}},
        LoadFailureCase{"NotALibrary",
                        [](const QTemporaryDir& dir) {
                            // Writes plain text under the library's name, which cannot be loaded
                            // as a library.
                            return putFile(dir.filePath(QStringLiteral("libportix.so")), "[Program]\r\n");
                        },
                        QStringLiteral("файл не является библиотекой для этой системы"),
                        {}},
        LoadFailureCase{"AFolder",
                        [](const QTemporaryDir& dir) { return QDir(dir.path()).mkdir(QStringLiteral("libportix.so")); },
                        QStringLiteral("это папка, а не файл"),
                        {}},
        LoadFailureCase{"WithoutTheLibraryItNeeds",
                        [](const QTemporaryDir& dir) {
                            // A stub that needs a dependency the folder does not hold.
                            return QFile::copy(QStringLiteral(STUB_NEEDING_PATH),
                                               dir.filePath(QStringLiteral("libportix.so")));
                        },
                        QStringLiteral("не удалось загрузить нужную ей библиотеку " STUB_DEPENDENCY_NAME
                                       ": нет такого файла или папки"),
                        {QStringLiteral(STUB_DEPENDENCY_NAME)}},
        LoadFailureCase{"WithoutTheFunctionItCalls",
                        [](const QTemporaryDir& dir) {
                            // The dependency is now present, but it is the portix stub, which
                            // lacks stubDependencyAnswer.
                            return QFile::copy(QStringLiteral(STUB_NEEDING_PATH),
                                               dir.filePath(QStringLiteral("libportix.so"))) &&
                                   QFile::copy(QStringLiteral(STUB_PORTIX_PATH),
                                               dir.filePath(QStringLiteral(STUB_DEPENDENCY_NAME)));
                        },
                        QStringLiteral("нет нужной ей функции stubDependencyAnswer"),
                        {QStringLiteral("stubDependencyAnswer")}}),
    [](const ::testing::TestParamInfo<LoadFailureCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Against the built libraries: every function is bound and a device can be made and freed.
TEST(LibraryBinding, TheBuiltLibrariesBindCompletely)
{
    const LibraryBinding::LoadResult result = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // Checks one function from each bound table.
    EXPECT_NE(result.binding->vesk().VESK_ProtocolByPointsKTPR, nullptr);
    EXPECT_NE(result.binding->portix().EX_SearchAvailableCOMPorts, nullptr);
    const TDeviceHandle device = result.binding->vesk().VESK_Device_Create();
    EXPECT_NE(device, 0u);
    TDeviceHandle freed = device;
    // Freeing the device just created returns 0.
    EXPECT_EQ(result.binding->vesk().VESK_Device_Free(&freed), 0);
}

}  // namespace
}  // namespace workstation
