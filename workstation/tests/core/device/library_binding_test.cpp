#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/device/library_binding.h"

namespace workstation {
namespace {

QString folderOf(const QTemporaryDir& dir)
{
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
    ASSERT_TRUE(QFile::copy(QStringLiteral(STUB_PORTIX_PATH), dir.filePath(QStringLiteral("libportix.so"))));
    const LibraryBinding::LoadResult result = LibraryBinding::load(folderOf(dir));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(QStringLiteral("EX_SearchAvailableCOMPorts"))) << result.error.toStdString();
}

TEST(LibraryBinding, AMissingSecondLibraryIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(VESK_BIN_DIR "/libportix.so"), dir.filePath(QStringLiteral("libportix.so"))));
    const LibraryBinding::LoadResult result = LibraryBinding::load(folderOf(dir));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(QStringLiteral("libvesk.so"))) << result.error.toStdString();
}

// Against the built libraries: every function is bound and a device can be made and freed.
TEST(LibraryBinding, TheBuiltLibrariesBindCompletely)
{
    const LibraryBinding::LoadResult result = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_NE(result.binding->vesk().VESK_ProtocolByPointsKTPR, nullptr);
    EXPECT_NE(result.binding->portix().EX_SearchAvailableCOMPorts, nullptr);
    const TDeviceHandle device = result.binding->vesk().VESK_Device_Create();
    EXPECT_NE(device, 0u);
    TDeviceHandle freed = device;
    EXPECT_EQ(result.binding->vesk().VESK_Device_Free(&freed), 0);
}

}  // namespace
}  // namespace workstation
