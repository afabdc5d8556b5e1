/*
 * Loads and saves an ADC configuration through an ini file at a path. The configuration's pack
 * text is read from, or written to, one fixed section and key, and saving returns the file's own
 * save result.
 */
#include "adc/adc_config_file.h"

namespace vesk::adc {
namespace {
constexpr std::string_view kSection = "VESK ADC Configuration";
constexpr std::string_view kKey = "ADCCfg";
}  // namespace

int32_t loadConfigFile(TADCCfg& cfg, const std::filesystem::path& path)
{
    const auto ini = platform::ini::IniFile::open(path);
    return cfg.setPackText(ini.readString(kSection, kKey));
}

platform::ini::SaveResult saveConfigFile(const TADCCfg& cfg, const std::filesystem::path& path)
{
    auto ini = platform::ini::IniFile::open(path);
    ini.writeString(kSection, kKey, cfg.packText());
    return ini.save();
}

}  // namespace vesk::adc
