#pragma once
// The fields a calibration dialog keeps in its section of the program ini file.
#include "core/calibration/calibration_kind.h"
#include "core/program/program_ini.h"
#include "core/runtime/op_result.h"

namespace workstation {

struct CalibrationFormSettings {
    double exemplary = 0;  // resistors and voltages
    double average = 1;
    int cableActive = 0;  // cables: the position of the chosen cable

    bool operator==(const CalibrationFormSettings&) const = default;
};

// A chosen cable outside 0 to cableCount - 1 (negative or not a number too) reads as 0.
CalibrationFormSettings loadCalibrationForm(const ProgramIni& ini, CalibrationKind kind, int cableCount);
// One atomic write of the section; resistors and voltages erase it first.
OpResult saveCalibrationForm(const ProgramIni& ini, CalibrationKind kind, const CalibrationFormSettings& form);

}  // namespace workstation
