/*
 * Saves and loads the measuring parameters in their own project-file section. Save replaces the
 * whole section with drift (formatGeneral text), wait, averaging, the averaging switch, the
 * reference entry's text and the fixed temperature. Load reads each key with the defaults below
 * and hands the set to MeasuringModel::load, which applies the editor limits and matches the
 * stored reference text against the current item list, falling back to the first item when it is
 * not there. Load always reports success.
 */
#include "core/measurement/measuring_section.h"

#include "core/measurement/measuring_model.h"
#include "core/program/program_ini.h"
#include "platform/text/float_format.h"

namespace workstation {
namespace {

const QString& kSection = project_sections::kMeasuring;
const QString kDrift = QStringLiteral("Drift");
const QString kTimeWait = QStringLiteral("TimeWait");
const QString kAverage = QStringLiteral("Average");
const QString kAverageOn = QStringLiteral("AverageOn");
const QString kReference = QStringLiteral("Termometer");
const QString kFixedTemperature = QStringLiteral("TemperConst");

// Used only when a key is missing; load still clamps them like any loaded value.
constexpr double kDefaultDrift = 0.5;
constexpr int kDefaultWait = 1;
constexpr int kDefaultAveraging = 1;

}  // namespace

OpResult MeasuringSection::save(IniDocument& file) const
{
    const MeasurementParameters& parameters = model_.parameters();
    return file.replaceSection(
        kSection, {
                      {kDrift, QString::fromStdString(platform::text::formatGeneral(parameters.driftLimit))},
                      {kTimeWait, QString::number(parameters.waitMinutes)},
                      {kAverage, QString::number(parameters.averaging)},
                      {kAverageOn, ProgramIni::boolText(parameters.averagingOn)},
                      {kReference, model_.referenceEntry()},
                      {kFixedTemperature, model_.fixedTemperature()},
                  });
}

OpResult MeasuringSection::load(const IniDocument& file)
{
    MeasurementParameters parameters;
    parameters.driftLimit = file.readFloat(kSection, kDrift, kDefaultDrift);
    parameters.waitMinutes = file.readInt(kSection, kTimeWait, kDefaultWait);
    parameters.averaging = file.readInt(kSection, kAverage, kDefaultAveraging);
    parameters.averagingOn = file.readBool(kSection, kAverageOn, false);
    model_.load(parameters, file.readText(kSection, kReference),
                file.readFloat(kSection, kFixedTemperature, MeasuringModel::kNewProjectFixedTemperature));
    return OpResult::success();
}

}  // namespace workstation
