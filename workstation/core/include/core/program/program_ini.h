#pragma once
// The program ini file "vesk.ini" in the program's folder: program-wide state between sessions.
// Every reader opens it afresh and uses its defaults for what is missing or does not convert;
// every writer rewrites the file atomically and reports a failure.
#include <QString>
#include <QStringList>

#include "core/runtime/op_result.h"
#include "core/text/ini_document.h"

namespace workstation {

namespace ini_sections {
extern const QString kProgram;                  // "Program"
extern const QString kThermometers;             // "Exemplary Termometers"
extern const QString kThermoelementsAdc;        // "Thermoelements ADC Config"
extern const QString kCalibrationAdc;           // "Calibration ADC Config"
extern const QString kThermometersAdc;          // "Exemplary Thermometers ADC Config"
extern const QString kCurrentCableValues;       // "Current Cable Values"
extern const QString kCalibrationCurrentCable;  // "Calibration Current Cable"
extern const QString kCalibrationResistor;      // "Calibration Resistor"
extern const QString kCalibrationVoltage;       // "Calibration Voltage"
extern const QString kKtprProtocol;             // "KTPR Protocol"
// Its "Common" is the project file's section of that name, project_sections::kCommon.
}  // namespace ini_sections

// The start-up options of section "Program" as start-up reads them.
struct StartupOptions {
    bool autoNew = true;
    bool autoLoad = false;
    bool autoLoadLast = false;
    bool autoRead = false;
    bool complFunc = false;
    QString prjLoad;
    QString prjLast;
};

// The keys of section "Program" that the program options dialog shows and writes. Its defaults
// differ from start-up's: AutoRead absent shows ticked.
struct ProgramOptions {
    bool autoLoadLast = false;
    bool autoLoad = false;
    bool autoRead = true;
    bool autoNew = true;
    QString prjLoad;
};

class ProgramIni {
public:
    static const QString kFileName;  // "vesk.ini"

    // programDir ends with a separator.
    explicit ProgramIni(QString programDir);

    const QString& path() const { return path_; }
    // The file for several changes in one write.
    IniDocument open() const { return IniDocument::open(path_); }

    StartupOptions readStartupOptions() const;
    ProgramOptions readProgramOptions() const;
    // AutoLoadLast, AutoLoad, AutoRead, AutoNew, PrjLoad; the section's other keys stay.
    OpResult writeProgramOptions(const ProgramOptions& options) const;
    // PrjLast := path, also when empty (no project open).
    OpResult writeLastProject(const QString& projectPath) const;

    // Keys of a section in file order (sections read by position rely on it).
    QStringList keys(const QString& section) const;
    // Key and value pairs of a section in file order.
    IniEntries entries(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;

    // Typed reads by the file's value rules: Boolean "1"/"0" (any whole number other than 0 is
    // true), decimal integers, floats with "." only; a missing or unconvertible value gives def.
    QString readText(const QString& section, const QString& key, const QString& def = {}) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    int readInt(const QString& section, const QString& key, int def) const;
    double readFloat(const QString& section, const QString& key, double def) const;

    // Sets the keys one by one (replaced in place or appended); the section is not erased.
    OpResult writeValues(const QString& section, const IniEntries& values) const;
    // Erases the section and writes these keys in this order.
    OpResult replaceSection(const QString& section, const IniEntries& values) const;
    OpResult deleteKey(const QString& section, const QString& key) const;

    // The forms in which values are written: "1"/"0", and floats in the general format.
    static QString boolText(bool value);
    static QString floatText(double value);

private:
    QString path_;
};

}  // namespace workstation
