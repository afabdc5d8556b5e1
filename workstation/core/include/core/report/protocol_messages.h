#pragma once
// What the protocol command tells the operator, in a box without an icon under the
// application's title.
#include <QString>

#include "platform/sheet/file_error.h"
#include "platform/sheet/refusal.h"

namespace workstation::report::messages {

extern const QString kDifferentTypes;  // "Ошибка! Выбраны термопреобразователи разных типов!"
extern const QString kVoltageOutput;  // "Для термопреобразователей напряжения протокол не формируется!"
extern const QString kKtprOnlyResistance;  // "Протокол КТПР формируется только для ... сопротивления!"
extern const QString kKtprPointCount;  // "Не выбрано нужное количество точек (2 или 3) !"
extern const QString kKtprTransducerCount;  // "Не выбрано нужное количество термопреобразователей (2) !"
extern const QString kKtprDifferentNsh;  // "Ошибка! Выбраны термопреобразователи с разными НСХ !"
extern const QString kNoPoints;  // "Не выбрано нужное количество точек !"
extern const QString kTransducerCount;  // "Не выбрано нужное количество термопреобразователей (от 1 до 4) !"
extern const QString kTwoPoints;  // "Не выбрано нужное количество точек (2) !"
extern const QString kTwoOrMorePoints;  // "Не выбрано нужное количество точек (2 или более) !"
extern const QString kNoTemplate;    // "Ошибка! Не найден шаблон протокола!"
extern const QString kNoSensorType;  // the first transducer has no sensor type
extern const QString kNoSheet;       // the template has no sheet "Лист1"
// With the reason (%1): fileErrorText for the template and the save, sheetRefusalText for the sheet.
extern const QString kTemplateUnreadable;
extern const QString kSheetRefused;
extern const QString kSaveFailed;

// What in the template stops the protocol, and where.
QString sheetRefusalText(const platform::sheet::Refusal& refusal);
// The file, the part of it concerned and why it could not be read or written.
QString fileErrorText(const platform::sheet::FileError& error);
// The transducer's serial number (%1) and the range text (%2): no number, or one the device cannot take.
extern const QString kBadRange;
extern const QString kRangeBeyondDevice;
// The saved file (%1) and why it did not open (%2).
extern const QString kNotOpened;

// Verdict texts that the program writes itself.
extern const QString kCalculationError;  // "ошибка в вычислениях."
extern const QString kPairNotJudged;

}  // namespace workstation::report::messages
