#pragma once
// What differs between the three calibrations: the texts, the device parameters, and the ratio
// that turns one measurement's six step values into the calibrated value.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace workstation {

enum class CalibrationKind { Resistor, Voltage, Cable };

struct CalibrationTexts {
    QString startQuestion;
    QString stopQuestion;
    QString runningStatus;
    QString badReference;  // a reference value that is not a finite number > 0
};

const CalibrationTexts& calibrationTexts(CalibrationKind kind);

namespace calibration_texts {
extern const QString kConfirm;         // "Запрос подтверждения"
extern const QString kPreparing;       // "Подготовка к калибровке...   "
extern const QString kStopping;        // "Прерывание калибровки...   "
extern const QString kStoppedByUser;   // "Калибровка остановлена пользователем   "
extern const QString kDivisionByZero;  // "Калибровка остановлена, деление на 0   "
extern const QString kBadResult;  // "Калибровка остановлена, неверный результат   "
extern const QString kStoppedError;   // "Калибровка остановлена, ошибка: "
extern const QString kSucceeded;      // "Калибровка успешно завершена   "
extern const QString kReading;        // "Чтение коэффициентов из прибора...   "
extern const QString kReadFailed;     // "Чтение коэффициентов прервано, ошибка: "
extern const QString kReadDone;       // "Чтение коэффициентов завершено   "
extern const QString kWriting;        // "Запись коэффициента в прибор...   "
extern const QString kWriteFailed;    // "Параметр не записан, ошибка: "
extern const QString kWriteBadValue;  // "Параметр не записан, неверное значение   "
extern const QString kWritten;        // "Параметр успешно записан   "
extern const QString kCodeTail;       // "   ", after a code
}  // namespace calibration_texts

using StepValues = std::array<long double, 6>;

// The value one measurement gives, reference × ratio; nullopt when the divisor is exactly 0.
std::optional<long double> calibrationTerm(CalibrationKind kind, long double reference, const StepValues& m);

// The device parameter that holds item i (resistors 0-3, voltages 4-5), and the one that holds
// its temperature coefficient (9-12, 13-14). Cables have neither.
uint8_t deviceParameter(CalibrationKind kind, int item);
uint8_t coefficientParameter(CalibrationKind kind, int item);
// The device parameters the dialog's grid shows, in row order.
std::vector<uint8_t> deviceParameters(CalibrationKind kind);

}  // namespace workstation
