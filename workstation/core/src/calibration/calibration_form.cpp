/*
 * Loads and saves the calibration form's settings in the program ini, using one section per
 * calibration kind. Resistor and voltage forms keep an exemplary value and an average. The cable
 * form keeps the active cable index and an average.
 */
#include "core/calibration/calibration_form.h"

namespace workstation {

namespace {

const QString kAverage = QStringLiteral("Average");
const QString kCableActive = QStringLiteral("CurrentCableActive");

// Cable, and any kind value the switch does not list, maps to the current-cable section.
const QString& sectionOf(CalibrationKind kind)
{
    switch (kind) {
    case CalibrationKind::Resistor: return ini_sections::kCalibrationResistor;
    case CalibrationKind::Voltage: return ini_sections::kCalibrationVoltage;
    case CalibrationKind::Cable: break;
    }
    return ini_sections::kCalibrationCurrentCable;
}

// Only Resistor gets the resistance key; Voltage and Cable both map to the voltage key, though the
// load and save functions never ask for it with Cable.
QString exemplaryKey(CalibrationKind kind)
{
    return kind == CalibrationKind::Resistor ? QStringLiteral("ExemplaryResValue")
                                             : QStringLiteral("ExemplaryVoltageValue");
}

}  // namespace

CalibrationFormSettings loadCalibrationForm(const ProgramIni& ini, CalibrationKind kind, int cableCount)
{
    const QString& section = sectionOf(kind);
    CalibrationFormSettings form;
    // A missing average reads as 1.0, a missing exemplary value as 0.0 and a missing active cable
    // as 0.
    form.average = ini.readFloat(section, kAverage, 1.0);
    if (kind != CalibrationKind::Cable) {
        form.exemplary = ini.readFloat(section, exemplaryKey(kind), 0.0);
        return form;
    }
    const int active = ini.readInt(section, kCableActive, 0);
    // An index outside 0..cableCount-1 falls back to 0. For example, a stored 5 with 3 cables
    // loads as 0, and with cableCount 0 every stored value loads as 0.
    form.cableActive = active >= 0 && active < cableCount ? active : 0;
    return form;
}

OpResult saveCalibrationForm(const ProgramIni& ini, CalibrationKind kind, const CalibrationFormSettings& form)
{
    const QString& section = sectionOf(kind);
    const QString average = ProgramIni::floatText(form.average);
    // Cable settings go through writeValues with the active index; the other kinds pass their
    // exemplary value to replaceSection instead.
    if (kind == CalibrationKind::Cable) {
        return ini.writeValues(section, {{kCableActive, QString::number(form.cableActive)}, {kAverage, average}});
    }
    return ini.replaceSection(section,
                              {{exemplaryKey(kind), ProgramIni::floatText(form.exemplary)}, {kAverage, average}});
}

}  // namespace workstation
