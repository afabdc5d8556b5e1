/*
 * Tests saving and loading an ADC configuration as an INI-style file. They cover the exact bytes
 * written, keeping a file's other lines, and finding a section with different case. They also
 * check that failed loads leave the configuration alone and that saving into an absent folder
 * reports an error. Each test gets its own temporary folder, created in SetUp and removed in
 * TearDown.
 */
#include "adc/adc_config_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "vesk.h"

namespace {

using vesk::adc::StepField;
using vesk::adc::TADCCfg;
namespace fs = std::filesystem;

class AdcConfigFile : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep folders of concurrent tests and processes apart.
        dir_ = fs::temp_directory_path() / ("adc_file_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode keeps the CRLF line ends exactly as written and read.
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    static std::string read(const fs::path& p)
    {
        std::ostringstream s;
        s << std::ifstream(p, std::ios::binary).rdbuf();
        return s.str();
    }

    fs::path dir_;
};

TEST_F(AdcConfigFile, SaveThenLoadGivesTheSameConfiguration)
{
    TADCCfg saved;
    ASSERT_EQ(saved.setField(StepField::GainFactor, std::vector<uint8_t>{5, 6}), VESK_OK);
    ASSERT_EQ(saved.setUseMeasureStep(std::vector<uint8_t>{1, 0}), VESK_OK);
    const fs::path file = dir_ / "a.adc";
    ASSERT_TRUE(vesk::adc::saveConfigFile(saved, file));
    // A new file gets the section header and one ADCCfg line, each ended with CRLF.
    EXPECT_EQ(read(file), "[VESK ADC Configuration]\r\nADCCfg=" + saved.packText() + "\r\n");

    TADCCfg loaded;
    EXPECT_EQ(vesk::adc::loadConfigFile(loaded, file), VESK_OK);
    EXPECT_EQ(loaded, saved);
}

TEST_F(AdcConfigFile, SaveKeepsOtherContentAndFindsTheSectionIgnoringCase)
{
    const fs::path file = dir_ / "b.adc";
    write(file, "; note\r\n[Other]\r\nx=1\r\n[vesk adc configuration]\r\nadccfg=old\r\nkeep=2\r\n");
    const TADCCfg cfg;
    ASSERT_TRUE(vesk::adc::saveConfigFile(cfg, file));
    // The old value is replaced in place under the key's own lower-case spelling; every other line
    // stays where it was.
    EXPECT_EQ(read(file),
              "; note\r\n[Other]\r\nx=1\r\n[vesk adc configuration]\r\nadccfg=" + cfg.packText() + "\r\nkeep=2\r\n");
}

TEST_F(AdcConfigFile, LoadRefusalsLeaveTheConfigurationAlone)
{
    write(dir_ / "nosection.adc", "[Other]\r\nADCCfg=|1|\r\n");
    write(dir_ / "badpack.adc", "[VESK ADC Configuration]\r\nADCCfg=|1|0|0|\r\n");
    for (const char* name : {"missing.adc", "nosection.adc", "badpack.adc"}) {
        TADCCfg cfg;
        // A non-default field makes any reset on a refused load visible in the comparison.
        ASSERT_EQ(cfg.setField(StepField::AmountAverage, std::vector<uint8_t>{9}), VESK_OK);
        const TADCCfg before = cfg;
        EXPECT_EQ(vesk::adc::loadConfigFile(cfg, dir_ / name), VESK_ERR_BAD_ARGUMENT) << name;
        EXPECT_EQ(cfg, before) << name;
    }
}

TEST_F(AdcConfigFile, SaveIntoMissingFolderIsReported)
{
    const auto result = vesk::adc::saveConfigFile(TADCCfg{}, dir_ / "absent" / "d.adc");
    EXPECT_FALSE(result);
    // The result converts to false and carries a non-empty message.
    EXPECT_FALSE(result.error.empty());
}

}  // namespace
