/*
 * Tests DeviceResources where the preset and calibration accessors return raw handles and loading
 * and saving take only the ProgramIni. An in-memory fake library maps each configuration handle to
 * its pack text, so loading, saving and freeing are checked by reading that map. Entries are
 * matched by position in their section. A refused or unpackable entry makes the call report
 * failure while the other entries still go through, and saving keeps other sections of vesk.ini.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <string>

#include "core/device_resources.h"
#include "core/program_ini.h"
#include "temp_file.h"

namespace workstation {
namespace {

// A device library in memory: each configuration is its pack text; "bad" packs are refused.
struct FakeLibrary {
    // Maps live handles to pack texts, so the map's size counts unfreed configurations.
    static inline std::map<TADCCfgHandle, std::string> packs;
    static inline TADCCfgHandle next = 1;
    static inline int devicesFreed = 0;

    // Resets the statics, so each fixture starts with an empty library although the statics are
    // shared by every test.
    static VeskFunctions functions()
    {
        packs.clear();
        next = 1;
        devicesFreed = 0;
        VeskFunctions f;
        f.VESK_Device_Create = [] { return TDeviceHandle{77}; };
        f.VESK_Device_Free = [](TDeviceHandle* h) {
            *h = 0;
            ++devicesFreed;
            return int32_t{0};
        };
        f.VESK_ADCCfg_Create = [] {
            packs[next] = "default";
            return next++;
        };
        f.VESK_ADCCfg_Free = [](TADCCfgHandle* h) {
            packs.erase(*h);
            *h = 0;
            return int32_t{0};
        };
        f.VESK_ADCCfg_SetPack = [](TADCCfgHandle h, const char* text) {
            // "bad" is refused, and the handle keeps its earlier text.
            if (std::string(text) == "bad") return int32_t{-102};
            packs[h] = text;
            return int32_t{0};
        };
        f.VESK_ADCCfg_GetPack = [](TADCCfgHandle h, char** text) {
            // "unpackable" fails the read, so a save fails for that entry.
            if (packs[h] == "unpackable") return int32_t{-102};
            std::strcpy(*text, packs[h].c_str());
            return int32_t{0};
        };
        return f;
    }
};

class DeviceResourcesTest : public ::testing::Test {
protected:
    void writeIni(const QByteArray& content)
    {
        ASSERT_TRUE(testing::writeFixture(dir.filePath(QStringLiteral("vesk.ini")), content));
    }

    QTemporaryDir dir;
    ProgramIni ini{dir.path() + QLatin1Char('/')};
    // Built after dir and ini by member order, resetting the fake before each test.
    VeskFunctions vesk = FakeLibrary::functions();
};

TEST_F(DeviceResourcesTest, WithoutIniEveryConfigurationKeepsItsDefaults)
{
    DeviceResources device(vesk);
    EXPECT_FALSE(device.loadAdcConfigs(ini));
    EXPECT_EQ(FakeLibrary::packs[device.preset(0)], "default");
    EXPECT_EQ(FakeLibrary::packs[device.calibration(2)], "default");
}

TEST_F(DeviceResourcesTest, ValuesGoByPositionNotByKeyName)
{
    writeIni(
        "[Thermoelements ADC Config]\nThermoelement 2=second\nThermoelement 1=first\n"
        "[Calibration ADC Config]\nCalibration 1=c1\nCalibration 2=bad\nCalibration 3=c3\n");
    DeviceResources device(vesk);
    // Fails on Calibration 2=bad, yet Calibration 3 is still read.
    EXPECT_FALSE(device.loadAdcConfigs(ini));
    EXPECT_EQ(FakeLibrary::packs[device.preset(0)], "second");
    EXPECT_EQ(FakeLibrary::packs[device.preset(1)], "first");
    EXPECT_EQ(FakeLibrary::packs[device.preset(2)], "default");
    EXPECT_EQ(FakeLibrary::packs[device.calibration(1)], "default");
    EXPECT_EQ(FakeLibrary::packs[device.calibration(2)], "c3");
}

TEST_F(DeviceResourcesTest, SavingRewritesBothSectionsInOrderAndReportsWhatDidNotPack)
{
    writeIni(
        "[Thermoelements ADC Config]\nold=x\n[Calibration ADC Config]\nCalibration 1=stored\n"
        "[Program]\nAutoNew=0\n");
    DeviceResources device(vesk);
    FakeLibrary::packs[device.preset(7)] = "|8|";
    FakeLibrary::packs[device.calibration(0)] = "unpackable";
    FakeLibrary::packs[device.calibration(1)] = "|c2|";

    // Saves straight from the device, with no session involved.
    const OpResult saved = device.saveAdcConfigs(ini);

    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(QStringLiteral("Calibration 1")));
    const QStringList presetKeys = ini.keys(ini_sections::ThermoelementsAdc);
    // The stale "old" key is replaced by the eight Thermoelement keys.
    ASSERT_EQ(presetKeys.size(), 8);
    EXPECT_EQ(presetKeys.first(), QStringLiteral("Thermoelement 1"));
    EXPECT_EQ(ini.readText(ini_sections::ThermoelementsAdc, QStringLiteral("Thermoelement 8")), QStringLiteral("|8|"));
    EXPECT_FALSE(ini.readStartupOptions().autoNew);

    // Read by position: the one that did not pack keeps its place and what the file held there.
    EXPECT_EQ(ini.entries(ini_sections::CalibrationAdc),
              (IniEntries{{QStringLiteral("Calibration 1"), QStringLiteral("stored")},
                          {QStringLiteral("Calibration 2"), QStringLiteral("|c2|")},
                          {QStringLiteral("Calibration 3"), QStringLiteral("default")}}));
    // A second device reads the saved Calibration 2 text back at position 1.
    DeviceResources next(vesk);
    next.loadAdcConfigs(ini);
    EXPECT_EQ(FakeLibrary::packs[next.calibration(1)], "|c2|");
}

TEST_F(DeviceResourcesTest, EveryHandleIsFreedAtTheEnd)
{
    {
        DeviceResources device(vesk);
        EXPECT_EQ(device.device(), 77u);
        // Eight presets and three calibrations, the counts the sections above hold.
        EXPECT_EQ(FakeLibrary::packs.size(), 11u);
    }
    // Every configuration is freed at destruction, and the device is freed once.
    EXPECT_TRUE(FakeLibrary::packs.empty());
    EXPECT_EQ(FakeLibrary::devicesFreed, 1);
}

}  // namespace
}  // namespace workstation
