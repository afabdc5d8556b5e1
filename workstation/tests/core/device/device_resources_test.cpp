/*
 * Tests DeviceResources, which creates the measuring device and its ADC configurations through a
 * table of device library functions, loads them from and saves them to vesk.ini, and ties
 * thermometer configurations to them. A fake library in memory stands behind every handle, so each
 * configuration is just its pack text in a static map, and tests check results by reading that
 * map. Preset and calibration entries are matched by their position in the section, while
 * thermometer entries are matched by name. Saving goes through Workstation, which writes the
 * device's configurations while keeping the other sections of vesk.ini. Failures to pack, to form
 * a key or to write the file are reported in the result.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <string>

#include "core/channels/thermometer_library.h"
#include "core/device/device_resources.h"
#include "core/program/program_ini.h"
#include "core/program/workstation.h"
#include "core/testing/windowless_services.h"
#include "core/text/cp1251_text.h"
#include "temp_file.h"

namespace workstation {
namespace {

// A device library in memory: each configuration is its pack text; "bad" packs are refused.
struct FakeLibrary {
    // Maps each live configuration handle to its pack text; Create adds "default" and Free removes
    // the entry, so the map's size counts unfreed handles.
    static inline std::map<TADCCfgHandle, std::string> packs;
    // The next handle Create gives out; it starts at 1, so no live handle equals 0, the value Free
    // writes back.
    static inline TADCCfgHandle next = 1;
    static inline int devicesFreed = 0;

    // Resets all static state before building the table, so each fixture, which calls this while
    // being constructed, starts with an empty library even though the statics are shared by every
    // test.
    static VeskFunctions functions()
    {
        packs.clear();
        next = 1;
        devicesFreed = 0;
        VeskFunctions f;
        // Every device gets handle 77, which the last test checks.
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
            // "bad" is refused with an error and leaves the handle's earlier text in place, which
            // is how the tests make a load fail for one entry.
            if (std::string(text) == "bad") return int32_t{-102};
            packs[h] = text;
            return int32_t{0};
        };
        f.VESK_ADCCfg_GetPack = [](TADCCfgHandle h, char** text) {
            // "unpackable" makes reading fail, which is how a save fails for one entry; any other
            // text is copied into the buffer the caller passes.
            if (packs[h] == "unpackable") return int32_t{-102};
            std::strcpy(*text, packs[h].c_str());
            return int32_t{0};
        };
        // The layouts of the presets leave the packs of this library as they are.
        const auto anySetter = [](TADCCfgHandle, const uint8_t*, int32_t) { return int32_t{0}; };
        // All eight setters share one no-op, so presets keep whatever pack text a test gave them.
        f.VESK_ADCCfg_SetUseMeasureStep = f.VESK_ADCCfg_SetVoltageChannel = f.VESK_ADCCfg_SetStateCurrent =
            f.VESK_ADCCfg_SetValuePolarityCurrent = f.VESK_ADCCfg_SetGainFactor = f.VESK_ADCCfg_SetFilterFrequency =
                f.VESK_ADCCfg_SetSupportingResistor = f.VESK_ADCCfg_SetAmountAverage = anySetter;
        return f;
    }
};

// Gives the text as Windows-1251 bytes, the form in which these tests write Cyrillic names into
// vesk.ini.
QByteArray cp1251(const QString& text)
{
    return QByteArray::fromStdString(toCp1251(text));
}

class DeviceResourcesTest : public ::testing::Test {
protected:
    void writeIni(const QByteArray& content)
    {
        ASSERT_TRUE(testing::writeFixture(dir.filePath(QStringLiteral("vesk.ini")), content));
    }

    QTemporaryDir dir;
    // Built with the folder path plus a trailing slash; dir is declared first, so it exists by
    // then, and this reads the file writeIni puts there.
    ProgramIni ini{dir.path() + QLatin1Char('/')};
    // Each fixture resets the fake's statics here, before any test body runs.
    VeskFunctions vesk = FakeLibrary::functions();
    ThermometerLibrary thermometers;
};

// Saving as the program does it: the session's device, library and vesk.ini in one write.
class SavedAdcConfigs : public DeviceResourcesTest {
protected:
    // Releases the session's device at the end of each test built on this fixture.
    ~SavedAdcConfigs() override { session.releaseDevice(); }

    // Opens the session's device on the fake table and returns it, so tests can edit its packs
    // before saving.
    DeviceResources& openDevice()
    {
        session.openDevice(vesk);
        return *session.device();
    }

    testing::WindowlessServices services;
    // Uses the same folder as ini, so ini reads back what the session saved.
    Workstation session{dir.path() + QLatin1Char('/'), services.services()};
};

TEST_F(DeviceResourcesTest, WithoutIniEveryConfigurationKeepsItsDefaults)
{
    DeviceResources device(vesk);
    // With no file, the load reports failure but leaves every handle on its created text.
    EXPECT_FALSE(device.loadAdcConfigs(ini, thermometers));
    EXPECT_EQ(FakeLibrary::packs[device.preset(0).handle()], "default");
    EXPECT_EQ(FakeLibrary::packs[device.calibration(2).handle()], "default");
}

TEST_F(DeviceResourcesTest, ValuesGoByPositionNotByKeyName)
{
    writeIni(
        "[Thermoelements ADC Config]\nThermoelement 2=second\nThermoelement 1=first\n"
        "[Calibration ADC Config]\nCalibration 1=c1\nCalibration 2=bad\nCalibration 3=c3\n");
    DeviceResources device(vesk);
    // Fails because Calibration 2 holds "bad", yet the load still goes on to Calibration 3.
    EXPECT_FALSE(device.loadAdcConfigs(ini, thermometers));
    // The first key in the file goes to preset 0, whatever number its name carries.
    EXPECT_EQ(FakeLibrary::packs[device.preset(0).handle()], "second");
    EXPECT_EQ(FakeLibrary::packs[device.preset(1).handle()], "first");
    EXPECT_EQ(FakeLibrary::packs[device.preset(2).handle()], "default");
    // The refused entry keeps the handle's default text.
    EXPECT_EQ(FakeLibrary::packs[device.calibration(1).handle()], "default");
    EXPECT_EQ(FakeLibrary::packs[device.calibration(2).handle()], "c3");
}

TEST_F(SavedAdcConfigs, SavingRewritesBothSectionsInOrderAndReportsWhatDidNotPack)
{
    writeIni(
        "[Thermoelements ADC Config]\nold=x\n[Calibration ADC Config]\nCalibration 1=stored\n"
        "[Program]\nAutoNew=0\n");
    DeviceResources& device = openDevice();
    // Index 7 is the eighth preset, so its text appears under the Thermoelement 8 key checked
    // below.
    FakeLibrary::packs[device.preset(7).handle()] = "|8|";
    FakeLibrary::packs[device.calibration(0).handle()] = "unpackable";
    FakeLibrary::packs[device.calibration(1).handle()] = "|c2|";

    const OpResult saved = session.saveLibraryAndAdc();

    // Only Calibration 1 fails to pack, and the error names its key.
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(QStringLiteral("Calibration 1")));
    const QStringList presetKeys = ini.keys(ini_sections::kThermoelementsAdc);
    // The stale key "old" is gone, and all eight presets are written, starting from Thermoelement
    // 1.
    ASSERT_EQ(presetKeys.size(), 8);
    EXPECT_EQ(presetKeys.first(), QStringLiteral("Thermoelement 1"));
    EXPECT_EQ(ini.readText(ini_sections::kThermoelementsAdc, QStringLiteral("Thermoelement 8")), QStringLiteral("|8|"));
    // The [Program] section survives the rewrite of the two ADC sections.
    EXPECT_FALSE(ini.readStartupOptions().autoNew);

    // Read by position: the one that did not pack keeps its place and what the file held there.
    EXPECT_EQ(ini.entries(ini_sections::kCalibrationAdc),
              (IniEntries{{QStringLiteral("Calibration 1"), QStringLiteral("stored")},
                          {QStringLiteral("Calibration 2"), QStringLiteral("|c2|")},
                          {QStringLiteral("Calibration 3"), QStringLiteral("default")}}));
    DeviceResources next(vesk);
    next.loadAdcConfigs(ini, thermometers);
    // A new device loading the file gets the saved text back at the same position.
    EXPECT_EQ(FakeLibrary::packs[next.calibration(1).handle()], "|c2|");
}

// Each thermometer's own configuration is stored under its name; every key is read, each to the
// thermometer it names, so a key left behind by a deleted thermometer hides nothing.
TEST_F(DeviceResourcesTest, ThermometerConfigurationsGoByNameWhateverTheOrder)
{
    // The thermometer section lists Б before а, has a lower-case а for the name А, and holds a key
    // for no thermometer at all; the preset and calibration lists are complete, so only
    // thermometer keys decide the result.
    writeIni(
        "[Thermoelements ADC Config]\nThermoelement 1=1\nThermoelement 2=2\nThermoelement 3=3\nThermoelement 4=4\n"
        "Thermoelement 5=5\nThermoelement 6=6\nThermoelement 7=7\nThermoelement 8=8\n"
        "[Calibration ADC Config]\nCalibration 1=c1\nCalibration 2=c2\nCalibration 3=c3\n"
        "[Exemplary Thermometers ADC Config]\n" +
        cp1251(QStringLiteral("Удалённый=stale\nБ=|b|\nа=|a|\n")));
    DeviceResources device(vesk);
    for (const QString& name : {QStringLiteral("А"), QStringLiteral("Б")})
        thermometers.rename(thermometers.insert(thermometers.count()), name);
    thermometers.attachAdc(device);
    // True because every preset, calibration and thermometer found its entry; the key for no
    // thermometer is skipped without failing the load.
    EXPECT_TRUE(device.loadAdcConfigs(ini, thermometers));
    EXPECT_EQ(FakeLibrary::packs[thermometers.at(0).adcCfg], "|a|");
    EXPECT_EQ(FakeLibrary::packs[thermometers.at(1).adcCfg], "|b|");

    thermometers.rename(thermometers.insert(2), QStringLiteral("Без ключа"));
    // A thermometer with no key in the file makes the load report failure.
    EXPECT_FALSE(device.loadAdcConfigs(ini, thermometers));
    // Frees the thermometers' configurations while the local device they were attached to still
    // exists.
    thermometers.releaseAdc();
}

TEST_F(SavedAdcConfigs, RenamedThermometerIsStoredUnderItsNewNameAndABadKeyIsLeftOut)
{
    writeIni("[Exemplary Thermometers ADC Config]\n" + cp1251(QStringLiteral("Старое=|old|\n")));
    openDevice();
    ThermometerLibrary& library = session.thermometers();
    library.rename(library.insert(0), QStringLiteral("Новое"));
    // A name containing '=' cannot be written as a key.
    library.rename(library.insert(1), QStringLiteral("a=b"));
    FakeLibrary::packs[library.at(0).adcCfg] = "|new|";

    const OpResult saved = session.saveLibraryAndAdc();

    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(QStringLiteral("a=b"))) << saved.error.toStdString();
    // Only the renamed thermometer is stored; the key under its old name is not carried over, and
    // "a=b" is left out.
    EXPECT_EQ(ini.entries(ini_sections::kThermometersAdc),
              (IniEntries{{QStringLiteral("Новое"), QStringLiteral("|new|")}}));
    // The presets are still written in full despite the failed key.
    EXPECT_EQ(ini.keys(ini_sections::kThermoelementsAdc).size(), kAdcPresetCount);
}

struct SeedCase {
    const char* name;
    // The kind given to the new thermometer, which selects the preset it starts from.
    int kind;
    bool beforeAttach;  // in the list before the device library came, as at start-up
};

class NewThermometerAdc : public DeviceResourcesTest, public ::testing::WithParamInterface<SeedCase> {};

// The library's own defaults measure nothing; the preset of the kind does.
TEST_P(NewThermometerAdc, StartsFromThePresetOfItsKind)
{
    DeviceResources device(vesk);
    for (int i = 0; i < kAdcPresetCount; ++i)
        FakeLibrary::packs[device.preset(i).handle()] = "|preset " + std::to_string(i) + "|";
    // Attaching first covers a thermometer added later; attaching after the insert covers one
    // already in the list at start-up.
    if (!GetParam().beforeAttach) thermometers.attachAdc(device);
    Thermometer& t = thermometers.at(thermometers.insert(0));
    t.kind = GetParam().kind;
    if (GetParam().beforeAttach) thermometers.attachAdc(device);

    // The new thermometer's configuration holds the text of the preset its kind refers to.
    EXPECT_EQ(FakeLibrary::packs[t.adcCfg], FakeLibrary::packs[device.preset(t.referencePreset()).handle()]);
    thermometers.releaseAdc();
}

INSTANTIATE_TEST_SUITE_P(Cases, NewThermometerAdc,
                         ::testing::Values(SeedCase{"added", KindResistance, false},
                                           SeedCase{"thermocouple_at_start", KindThermocouple, true},
                                           SeedCase{"current_output_at_start", KindCurrentOutput, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// As at start-up: the library is read before the device library is bound, the presets after.
TEST_F(DeviceResourcesTest, AThermometerWithoutAStoredConfigurationTakesItsKindsPresetAsRead)
{
    // The preset texts are "1" to "8", so a copied text shows which preset was taken; there is no
    // key for Б.
    writeIni(
        "[Thermoelements ADC Config]\nThermoelement 1=1\nThermoelement 2=2\nThermoelement 3=3\nThermoelement 4=4\n"
        "Thermoelement 5=5\nThermoelement 6=6\nThermoelement 7=7\nThermoelement 8=8\n"
        "[Exemplary Thermometers ADC Config]\n" +
        cp1251(QStringLiteral("А=|a|\n")));
    for (const QString& name : {QStringLiteral("А"), QStringLiteral("Б")})
        thermometers.rename(thermometers.insert(thermometers.count()), name);
    // Set before attaching, as for a thermometer read at start-up.
    thermometers.at(1).kind = KindThermocouple;
    DeviceResources device(vesk);
    thermometers.attachAdc(device);

    // False because Б has no stored entry, yet Б still gets its kind's preset.
    EXPECT_FALSE(device.loadAdcConfigs(ini, thermometers));
    EXPECT_EQ(FakeLibrary::packs[thermometers.at(0).adcCfg], "|a|");
    // "7" is the text loaded into the seventh preset, not the "default" it held at attach time, so
    // the copy was made from the preset as read.
    EXPECT_EQ(FakeLibrary::packs[thermometers.at(1).adcCfg], "7");
    thermometers.releaseAdc();
}

TEST_F(SavedAdcConfigs, AFailingWriteIsReported)
{
    // A folder named vesk.ini makes the file unwritable, so the save must fail with a message.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("vesk.ini")));
    openDevice();
    const OpResult saved = session.saveLibraryAndAdc();
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.isEmpty());
}

TEST_F(DeviceResourcesTest, EveryHandleIsFreedAtTheEnd)
{
    {
        DeviceResources device(vesk);
        EXPECT_EQ(device.measuringDevice().handle(), 77u);
        // Eleven configurations for the eight presets and three calibrations, plus kChannelCount
        // more, are all created along with the device.
        EXPECT_EQ(FakeLibrary::packs.size(), 11u + kChannelCount);
    }
    // After destruction, every configuration has been freed and the device freed exactly once.
    EXPECT_TRUE(FakeLibrary::packs.empty());
    EXPECT_EQ(FakeLibrary::devicesFreed, 1);
}

}  // namespace
}  // namespace workstation
