/*
 * Reads and writes the program's own settings file, vesk.ini in the program folder, and defines
 * its section names. Every read opens and parses the file anew, so it sees what earlier writes
 * saved. Every write opens the file, changes one section and saves it. Start-up options and the
 * options dialog share the option keys through readOptionKeys; only start-up also reads ComplFunc
 * and PrjLast.
 */
#include "core/program/program_ini.h"

#include "platform/text/float_format.h"

namespace workstation {

namespace ini_sections {
const QString kProgram = QStringLiteral("Program");
const QString kThermometers = QStringLiteral("Exemplary Termometers");
const QString kThermoelementsAdc = QStringLiteral("Thermoelements ADC Config");
const QString kCalibrationAdc = QStringLiteral("Calibration ADC Config");
const QString kThermometersAdc = QStringLiteral("Exemplary Thermometers ADC Config");
const QString kCurrentCableValues = QStringLiteral("Current Cable Values");
const QString kCalibrationCurrentCable = QStringLiteral("Calibration Current Cable");
const QString kCalibrationResistor = QStringLiteral("Calibration Resistor");
const QString kCalibrationVoltage = QStringLiteral("Calibration Voltage");
const QString kKtprProtocol = QStringLiteral("KTPR Protocol");
}  // namespace ini_sections

namespace {

// Keys of the Program section.
const QString kAutoNew = QStringLiteral("AutoNew");
const QString kAutoLoad = QStringLiteral("AutoLoad");
const QString kAutoLoadLast = QStringLiteral("AutoLoadLast");
const QString kAutoRead = QStringLiteral("AutoRead");
const QString kComplFunc = QStringLiteral("ComplFunc");
const QString kPrjLoad = QStringLiteral("PrjLoad");
const QString kPrjLast = QStringLiteral("PrjLast");

// The keys that start-up and the options dialog share; only kAutoRead's default differs.
ProgramOptions readOptionKeys(const IniDocument& ini, bool autoReadDefault)
{
    using ini_sections::kProgram;
    // A key the file lacks keeps the default that ProgramOptions is constructed with.
    ProgramOptions options;
    options.autoLoadLast = ini.readBool(kProgram, kAutoLoadLast, options.autoLoadLast);
    options.autoLoad = ini.readBool(kProgram, kAutoLoad, options.autoLoad);
    options.autoRead = ini.readBool(kProgram, kAutoRead, autoReadDefault);
    options.autoNew = ini.readBool(kProgram, kAutoNew, options.autoNew);
    options.prjLoad = ini.readText(kProgram, kPrjLoad);
    return options;
}

}  // namespace

const QString ProgramIni::kFileName = QStringLiteral("vesk.ini");

// The folder must already end with a separator, as programDir() returns it; otherwise the file
// name would be glued onto the folder's last name.
ProgramIni::ProgramIni(QString programDir) : path_(std::move(programDir) + kFileName)
{
}

StartupOptions ProgramIni::readStartupOptions() const
{
    const IniDocument ini = open();
    StartupOptions options;
    // StartupOptions' own autoRead default is passed in, so a file without AutoRead gets the
    // start-up default rather than the dialog's.
    const ProgramOptions shared = readOptionKeys(ini, options.autoRead);
    options.autoNew = shared.autoNew;
    options.autoLoad = shared.autoLoad;
    options.autoLoadLast = shared.autoLoadLast;
    options.autoRead = shared.autoRead;
    options.prjLoad = shared.prjLoad;
    options.complFunc = ini.readBool(ini_sections::kProgram, kComplFunc, options.complFunc);
    options.prjLast = ini.readText(ini_sections::kProgram, kPrjLast);
    return options;
}

ProgramOptions ProgramIni::readProgramOptions() const
{
    // The dialog falls back to ProgramOptions' default for AutoRead, which may differ from the
    // start-up one.
    return readOptionKeys(open(), ProgramOptions().autoRead);
}

OpResult ProgramIni::writeProgramOptions(const ProgramOptions& options) const
{
    // All five keys go through one open-and-save round, with booleans stored as "1" or "0".
    return writeValues(ini_sections::kProgram, {{kAutoLoadLast, boolText(options.autoLoadLast)},
                                                {kAutoLoad, boolText(options.autoLoad)},
                                                {kAutoRead, boolText(options.autoRead)},
                                                {kAutoNew, boolText(options.autoNew)},
                                                {kPrjLoad, options.prjLoad}});
}

OpResult ProgramIni::writeLastProject(const QString& projectPath) const
{
    return writeValues(ini_sections::kProgram, {{kPrjLast, projectPath}});
}

QStringList ProgramIni::keys(const QString& section) const
{
    // Each query reparses the whole file; callers that need many values can take open() once
    // instead.
    return open().keys(section);
}

IniEntries ProgramIni::entries(const QString& section) const
{
    return open().entries(section);
}

bool ProgramIni::hasKey(const QString& section, const QString& key) const
{
    return open().hasKey(section, key);
}

QString ProgramIni::readText(const QString& section, const QString& key, const QString& def) const
{
    return open().readText(section, key, def);
}

bool ProgramIni::readBool(const QString& section, const QString& key, bool def) const
{
    return open().readBool(section, key, def);
}

int ProgramIni::readInt(const QString& section, const QString& key, int def) const
{
    return open().readInt(section, key, def);
}

double ProgramIni::readFloat(const QString& section, const QString& key, double def) const
{
    return open().readFloat(section, key, def);
}

OpResult ProgramIni::writeValues(const QString& section, const IniEntries& values) const
{
    IniDocument ini = open();
    // If the entries cannot be put, the file is not saved and the copy on disk stays as it was.
    if (OpResult put = ini.writeEntries(section, values); !put) return put;
    return ini.save();
}

OpResult ProgramIni::replaceSection(const QString& section, const IniEntries& values) const
{
    IniDocument ini = open();
    // Unlike writeValues, this drops keys of the section that values does not hold.
    if (OpResult put = ini.replaceSection(section, values); !put) return put;
    return ini.save();
}

OpResult ProgramIni::deleteKey(const QString& section, const QString& key) const
{
    IniDocument ini = open();
    // Removing a key gives no result to check, so the save always runs, even when the key was
    // absent.
    ini.deleteKey(section, key);
    return ini.save();
}

QString ProgramIni::boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString ProgramIni::floatText(double value)
{
    // Floats are written in the general format of the platform text library, the form readFloat
    // reads back.
    return QString::fromStdString(platform::text::formatGeneral(value));
}

}  // namespace workstation
