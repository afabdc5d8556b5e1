/*
 * Stores each row's tick in its own section of the project file, one "Channel N" key per channel
 * from 1 to kChannelCount, replacing the section on save. Load passes every key through
 * setRowTicked with false as default, so rows without a check box ignore the stored value and a
 * missing key unticks its row; load always reports success.
 */
#include "core/measurement/measurement_ticks_section.h"

#include "core/measurement/measurement_table.h"
#include "core/program/program_ini.h"

namespace workstation {
namespace {

const QString& kSection = project_sections::kMeasureChannelsState;

QString tickKey(int row)
{
    return QStringLiteral("Channel ") + QString::number(row);
}

}  // namespace

OpResult MeasurementTicksSection::save(IniDocument& file) const
{
    IniEntries ticks;
    for (int row = 1; row <= kChannelCount; ++row) {
        // rowTicked gives false for rows without a check box, so those save as unticked.
        ticks.append({tickKey(row), ProgramIni::boolText(table_.rowTicked(row))});
    }
    return file.replaceSection(kSection, ticks);
}

OpResult MeasurementTicksSection::load(const IniDocument& file)
{
    for (int row = 1; row <= kChannelCount; ++row) {
        table_.setRowTicked(row, file.readBool(kSection, tickKey(row), false));
    }
    return OpResult::success();
}

}  // namespace workstation
