#pragma once
// What the protocol command tells the operator, in a box without an icon under the
// application's title.
#include <QString>

namespace workstation::report::messages {

extern const QString DifferentTypes;  // "Ошибка! Выбраны термопреобразователи разных типов!"
extern const QString VoltageOutput;  // "Для термопреобразователей напряжения протокол не формируется!"
extern const QString KtprOnlyResistance;  // "Протокол КТПР формируется только для ... сопротивления!"
extern const QString KtprPointCount;  // "Не выбрано нужное количество точек (2 или 3) !"
extern const QString KtprTransducerCount;  // "Не выбрано нужное количество термопреобразователей (2) !"
extern const QString KtprDifferentNsh;  // "Ошибка! Выбраны термопреобразователи с разными НСХ !"
extern const QString NoPoints;  // "Не выбрано нужное количество точек !"
extern const QString TransducerCount;  // "Не выбрано нужное количество термопреобразователей (от 1 до 4) !"
extern const QString TwoPoints;  // "Не выбрано нужное количество точек (2) !"
extern const QString TwoOrMorePoints;  // "Не выбрано нужное количество точек (2 или более) !"
extern const QString NoTemplate;    // "Ошибка! Не найден шаблон протокола!"
extern const QString NoSensorType;  // the first transducer has no sensor type
extern const QString NoSheet;       // the template has no sheet "Лист1"
// With the reason (%1).
extern const QString TemplateUnreadable;
extern const QString SheetRefused;
extern const QString SaveFailed;
// The transducer's serial number (%1) and the range text (%2).
extern const QString BadRange;
// The saved file (%1) and why it did not open (%2).
extern const QString NotOpened;

// Verdict texts that the program writes itself.
extern const QString CalculationError;  // "ошибка в вычислениях."
extern const QString PairNotJudged;

}  // namespace workstation::report::messages
