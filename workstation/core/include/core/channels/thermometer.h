#pragma once
// A reference thermometer of the program's library: identification, coefficient sets and how it is
// measured; stored one per line in vesk.ini.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "vesk.h"

namespace workstation {

enum ThermometerKind : int { KindResistance = 0, KindThermocouple = 1, KindCurrentOutput = 2 };
inline constexpr int kThermometerKindCount = 3;

enum CoefficientMethod : int { MethodPolynomial = 0, MethodIts90 = 1, MethodThreePoints = 2 };
inline constexpr int kMethodCount = 3;

// The characteristic code and coefficients the calculation takes for the active set.
struct CalculationSet {
    uint8_t code = 0;
    std::vector<long double> coefficients;
};

struct Thermometer {
    explicit Thermometer(QString initialName = {}) : name(std::move(initialName)) {}

    QString name;
    bool enabled = false;  // the tick at the last read-back from the editor
    int kind = KindResistance;
    QString grade;
    QString typeName;
    QString number;
    int method = MethodPolynomial;
    std::array<double, 12> poly{};
    std::array<double, 6> its90{};
    std::array<double, 6> points{};  // three (EMF, temperature) pairs
    std::array<double, 4> minMax{};  // Min current, Min temperature, Max current, Max temperature
    bool cjCompensation = true;
    int cjType = 0;       // position in TCNSHList
    int refResistor = 0;  // position in RefResistorList
    int measCurrent = 0;  // position in MeasCurrentList
    QString cable = QStringLiteral("00");
    bool modified = true;
    bool adcDefault = true;
    // Not stored in the string: the tick for the open project, and the own ADC configuration,
    // which the library creates and frees.
    bool ticked = false;
    TADCCfgHandle adcCfg = 0;

    QString toString() const;
    // Fields are stored as they are read; false at the first missing or bad field, and for a
    // number outside its list (which then keeps its creation value while reading goes on).
    bool loadFromString(const QString& text);

    CalculationSet calculationSet() const;
    // The reference preset of the kind, 5..7.
    int referencePreset() const { return 5 + kind; }
};

// Coefficients as files and the editor show them: general format, up to 15 significant digits.
QString coefficientText(double value);

}  // namespace workstation
