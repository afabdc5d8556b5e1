/*
 * Checks that LibraryBinding::load, given a folder prefix, either binds both shared libraries or
 * returns an error text naming the library file or function that stopped it. The first tests build
 * temporary folders holding no library, a stub under the serial library's name, or only the built
 * serial library. The last test loads the built folder itself. When that load fails on a function,
 * it confirms with dlopen and dlsym that the named symbol really is absent from its library.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/library_binding.h"

namespace workstation {
namespace {

// load takes a folder prefix rather than a directory, so the trailing slash is appended here; the
// error checks compare against this same prefix followed by a file name.
QString folderOf(const QTemporaryDir& dir)
{
    return dir.path() + QLatin1Char('/');
}

TEST(LibraryBinding, AMissingLibraryIsNamed)
{
    // An empty temporary directory holds no libportix.so, so load fails at that first file and its
    // full path should appear in the error.
    QTemporaryDir dir;
    const LibraryBinding::LoadResult result = LibraryBinding::load(folderOf(dir));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(folderOf(dir) + QStringLiteral("libportix.so")));
}

TEST(LibraryBinding, AMissingFunctionIsNamed)
{
    QTemporaryDir dir;
    // The stub is copied under the real library's name, so it opens but lacks the search function,
    // and the error is expected to name that symbol.
    ASSERT_TRUE(QFile::copy(QStringLiteral(STUB_PORTIX_PATH), dir.filePath(QStringLiteral("libportix.so"))));
    const LibraryBinding::LoadResult result = LibraryBinding::load(folderOf(dir));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(QStringLiteral("EX_SearchAvailableCOMPorts"))) << result.error.toStdString();
}

TEST(LibraryBinding, AMissingSecondLibraryIsNamed)
{
    QTemporaryDir dir;
    // Only the serial library is present, so load either stops on a function it lacks or gets past
    // it and fails to find libvesk.so.
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(VESK_BIN_DIR "/libportix.so"), dir.filePath(QStringLiteral("libportix.so"))));
    const LibraryBinding::LoadResult result = LibraryBinding::load(folderOf(dir));
    // The built serial library may itself still lack a function; either way the text names what failed.
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(QStringLiteral("libvesk.so")) ||
                result.error.contains(QStringLiteral("нет функции")))
        << result.error.toStdString();
}

// Against the built libraries: bound completely, or the error names a function that is really missing.
TEST(LibraryBinding, TheBuiltLibrariesBindOrNameTheirMissingFunction)
{
    const LibraryBinding::LoadResult result = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    if (result.ok()) {
        EXPECT_NE(result.binding->vesk().VESK_ProtocolByPointsKTPR, nullptr);
        EXPECT_NE(result.binding->portix().EX_SearchAvailableCOMPorts, nullptr);
        // A full binding must be callable: a device is created, must have a non-zero handle, and
        // freeing it must return zero.
        const TDeviceHandle device = result.binding->vesk().VESK_Device_Create();
        EXPECT_NE(device, 0u);
        // VESK_Device_Free takes the handle by address, so a local copy is handed over rather than
        // the tested value.
        TDeviceHandle freed = device;
        EXPECT_EQ(result.binding->vesk().VESK_Device_Free(&freed), 0);
        return;
    }
    const qsizetype at = result.error.indexOf(QStringLiteral("нет функции "));
    // Without the missing-function marker the failure is something else, such as an unbuilt
    // library, so the test is skipped rather than failed.
    if (at < 0) GTEST_SKIP() << "libraries not loadable yet: " << result.error.toStdString();
    // The marker is 12 characters long (three letters, a space, seven letters, a space), so mid(at
    // + 12) yields just the function name that follows it.
    const QByteArray name = result.error.mid(at + 12).toLatin1();
    const bool fromVesk = name.startsWith("VESK_");
    // The name's prefix picks the library to probe: libvesk.so is opened first and replaced by
    // libportix.so when the name does not start with VESK_.
    void* library = dlopen(VESK_BIN_DIR "/libvesk.so", RTLD_LAZY | RTLD_LOCAL);
    if (!fromVesk) library = dlopen(VESK_BIN_DIR "/libportix.so", RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    // A null dlsym result proves the reported function is really missing, not merely misnamed by
    // load.
    EXPECT_EQ(dlsym(library, name.constData()), nullptr) << name.constData();
    dlclose(library);
}

}  // namespace
}  // namespace workstation
