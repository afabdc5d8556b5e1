/*
 * Holds the status texts and per-kind prompts shown during calibration, along with the arithmetic
 * and parameter numbering that each calibration kind uses. calibrationTerm turns measured step
 * values and a reference value into a calibration result. deviceParameter, coefficientParameter
 * and deviceParameters map a kind and item to device parameter numbers, with Voltage offset from
 * the other kinds.
 */
#include "core/calibration/calibration_kind.h"

#include <vector>

namespace workstation {

namespace calibration_texts {
const QString kConfirm = QStringLiteral("Запрос подтверждения");
const QString kPreparing = QStringLiteral("Подготовка к калибровке...   ");
const QString kStopping = QStringLiteral("Прерывание калибровки...   ");
const QString kStoppedByUser = QStringLiteral("Калибровка остановлена пользователем   ");
const QString kDivisionByZero = QStringLiteral("Калибровка остановлена, деление на 0   ");
const QString kBadResult = QStringLiteral("Калибровка остановлена, неверный результат   ");
const QString kStoppedError = QStringLiteral("Калибровка остановлена, ошибка: ");
const QString kSucceeded = QStringLiteral("Калибровка успешно завершена   ");
const QString kReading = QStringLiteral("Чтение коэффициентов из прибора...   ");
const QString kReadFailed = QStringLiteral("Чтение коэффициентов прервано, ошибка: ");
const QString kReadDone = QStringLiteral("Чтение коэффициентов завершено   ");
const QString kWriting = QStringLiteral("Запись коэффициента в прибор...   ");
const QString kWriteFailed = QStringLiteral("Параметр не записан, ошибка: ");
const QString kWriteBadValue = QStringLiteral("Параметр не записан, неверное значение   ");
const QString kWritten = QStringLiteral("Параметр успешно записан   ");
const QString kCodeTail = QStringLiteral("   ");
}  // namespace calibration_texts

// Each set is built once on first call as a function-local static and is returned by reference, so
// callers may keep the reference. The cable set leaves its last text empty.
const CalibrationTexts& calibrationTexts(CalibrationKind kind)
{
    static const CalibrationTexts kResistorTexts{
        QStringLiteral("Начать калибровку опорного сопротивления?"),
        QStringLiteral("Прервать калибровку опорного сопротивления?"),
        QStringLiteral("Калибровка сопротивления...   "),
        QStringLiteral("Неверное значение образцового сопротивления   "),
    };
    static const CalibrationTexts kVoltageTexts{
        QStringLiteral("Начать калибровку опорного напряжения?"),
        QStringLiteral("Прервать калибровку опорного напряжения?"),
        QStringLiteral("Калибровка напряжения...   "),
        QStringLiteral("Неверное значение образцового напряжения   "),
    };
    static const CalibrationTexts kCableTexts{
        QStringLiteral("Начать калибровку токового кабеля?"),
        QStringLiteral("Прервать калибровку токового кабеля?"),
        QStringLiteral("Калибровка токового кабеля...   "),
        {},
    };
    switch (kind) {
    case CalibrationKind::Resistor: return kResistorTexts;
    case CalibrationKind::Voltage: return kVoltageTexts;
    case CalibrationKind::Cable: break;
    }
    return kCableTexts;
}

std::optional<long double> calibrationTerm(CalibrationKind kind, long double reference, const StepValues& m)
{
    // Resistors and cables: steps 0/2 carry the calibrated resistance, 1/3 the known one, both with
    // the current reversed in the second of each pair. Voltages: step 1 the reference, 2 ground.
    const bool voltage = kind == CalibrationKind::Voltage;
    // Resistor example: reference 100 and m = {120, 100, -120, -100} give divisor 100-(-100)=200
    // and dividend 120-(-120)=240, so the result is 100*240/200 = 120. Voltage example: m = {10,
    // 6, 2} gives divisor 8 and dividend 4, so reference 2.5 yields 1.25.
    const long double divisor = voltage ? m[0] - m[2] : m[1] - m[3];
    // An exactly zero divisor, meaning equal readings in the divisor pair, returns nullopt instead
    // of dividing.
    if (divisor == 0) return std::nullopt;
    const long double dividend = voltage ? m[1] - m[2] : m[0] - m[2];
    return reference * dividend / divisor;
}

// Voltage items start at 4 and the other kinds at 0, so Voltage item 1 gives 5 and Resistor item 3
// gives 3.
uint8_t deviceParameter(CalibrationKind kind, int item)
{
    return static_cast<uint8_t>(kind == CalibrationKind::Voltage ? 4 + item : item);
}

// Coefficients are numbered from 13 for Voltage and from 9 otherwise, so Voltage item 0 is 13 and
// Resistor item 2 is 11.
uint8_t coefficientParameter(CalibrationKind kind, int item)
{
    return static_cast<uint8_t>(kind == CalibrationKind::Voltage ? 13 + item : 9 + item);
}

// These lists match deviceParameter for Voltage items 0..1 and Resistor items 0..3; Cable gets an
// empty list.
std::vector<uint8_t> deviceParameters(CalibrationKind kind)
{
    if (kind == CalibrationKind::Voltage) return {4, 5};
    if (kind == CalibrationKind::Resistor) return {0, 1, 2, 3};
    return {};
}

}  // namespace workstation
