#include "core/program/program_ini.h"

#include "platform/text/float_format.h"

namespace workstation {

namespace ini_sections {
const QString Program = QStringLiteral("Program");
const QString Thermometers = QStringLiteral("Exemplary Termometers");
const QString ThermoelementsAdc = QStringLiteral("Thermoelements ADC Config");
const QString CalibrationAdc = QStringLiteral("Calibration ADC Config");
const QString ThermometersAdc = QStringLiteral("Exemplary Thermometers ADC Config");
const QString CurrentCableValues = QStringLiteral("Current Cable Values");
const QString CalibrationCurrentCable = QStringLiteral("Calibration Current Cable");
const QString CalibrationResistor = QStringLiteral("Calibration Resistor");
const QString CalibrationVoltage = QStringLiteral("Calibration Voltage");
const QString KtprProtocol = QStringLiteral("KTPR Protocol");
const QString Channels = QStringLiteral("Channels");
const QString Common = QStringLiteral("Common");
}  // namespace ini_sections

namespace {

const QString AutoNew = QStringLiteral("AutoNew");
const QString AutoLoad = QStringLiteral("AutoLoad");
const QString AutoLoadLast = QStringLiteral("AutoLoadLast");
const QString AutoRead = QStringLiteral("AutoRead");
const QString ComplFunc = QStringLiteral("ComplFunc");
const QString PrjLoad = QStringLiteral("PrjLoad");
const QString PrjLast = QStringLiteral("PrjLast");

// The keys that start-up and the options dialog share; only AutoRead's default differs.
ProgramOptions readOptionKeys(const IniDocument& ini, bool autoReadDefault)
{
    using ini_sections::Program;
    ProgramOptions options;
    options.autoLoadLast = ini.readBool(Program, AutoLoadLast, options.autoLoadLast);
    options.autoLoad = ini.readBool(Program, AutoLoad, options.autoLoad);
    options.autoRead = ini.readBool(Program, AutoRead, autoReadDefault);
    options.autoNew = ini.readBool(Program, AutoNew, options.autoNew);
    options.prjLoad = ini.readText(Program, PrjLoad);
    return options;
}

}  // namespace

const QString ProgramIni::FileName = QStringLiteral("vesk.ini");

ProgramIni::ProgramIni(QString programDir) : path_(std::move(programDir) + FileName)
{
}

StartupOptions ProgramIni::readStartupOptions() const
{
    const IniDocument ini = open();
    StartupOptions options;
    const ProgramOptions shared = readOptionKeys(ini, options.autoRead);
    options.autoNew = shared.autoNew;
    options.autoLoad = shared.autoLoad;
    options.autoLoadLast = shared.autoLoadLast;
    options.autoRead = shared.autoRead;
    options.prjLoad = shared.prjLoad;
    options.complFunc = ini.readBool(ini_sections::Program, ComplFunc, options.complFunc);
    options.prjLast = ini.readText(ini_sections::Program, PrjLast);
    return options;
}

ProgramOptions ProgramIni::readProgramOptions() const
{
    return readOptionKeys(open(), ProgramOptions().autoRead);
}

OpResult ProgramIni::writeProgramOptions(const ProgramOptions& options) const
{
    return writeValues(ini_sections::Program, {{AutoLoadLast, boolText(options.autoLoadLast)},
                                               {AutoLoad, boolText(options.autoLoad)},
                                               {AutoRead, boolText(options.autoRead)},
                                               {AutoNew, boolText(options.autoNew)},
                                               {PrjLoad, options.prjLoad}});
}

OpResult ProgramIni::writeLastProject(const QString& projectPath) const
{
    return writeValues(ini_sections::Program, {{PrjLast, projectPath}});
}

QStringList ProgramIni::keys(const QString& section) const
{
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
    if (OpResult put = ini.writeEntries(section, values); !put) return put;
    return ini.save();
}

OpResult ProgramIni::replaceSection(const QString& section, const IniEntries& values) const
{
    IniDocument ini = open();
    ini.eraseSection(section);
    if (OpResult put = ini.writeEntries(section, values); !put) return put;
    return ini.save();
}

OpResult ProgramIni::deleteKey(const QString& section, const QString& key) const
{
    IniDocument ini = open();
    ini.deleteKey(section, key);
    return ini.save();
}

QString ProgramIni::boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString ProgramIni::floatText(double value)
{
    return QString::fromStdString(platform::text::formatGeneral(value));
}

}  // namespace workstation
