#include "core/report/protocol_messages.h"

namespace workstation::report::messages {

const QString DifferentTypes = QStringLiteral("Ошибка! Выбраны термопреобразователи разных типов!");
const QString VoltageOutput = QStringLiteral("Для термопреобразователей напряжения протокол не формируется!");
const QString KtprOnlyResistance =
    QStringLiteral("Протокол КТПР формируется только для термопреобразователей сопротивления!");
const QString KtprPointCount = QStringLiteral("Не выбрано нужное количество точек (2 или 3) !");
const QString KtprTransducerCount = QStringLiteral("Не выбрано нужное количество термопреобразователей (2) !");
const QString KtprDifferentNsh = QStringLiteral("Ошибка! Выбраны термопреобразователи с разными НСХ !");
const QString NoPoints = QStringLiteral("Не выбрано нужное количество точек !");
const QString TransducerCount = QStringLiteral("Не выбрано нужное количество термопреобразователей (от 1 до 4) !");
const QString TwoPoints = QStringLiteral("Не выбрано нужное количество точек (2) !");
const QString TwoOrMorePoints = QStringLiteral("Не выбрано нужное количество точек (2 или более) !");
const QString NoTemplate = QStringLiteral("Ошибка! Не найден шаблон протокола!");
const QString NoSensorType = QStringLiteral("Ошибка! Для выбранных термопреобразователей не задан тип датчика!");
const QString TemplateUnreadable = QStringLiteral("Ошибка! Не удалось открыть шаблон протокола: %1");
const QString NoSheet = QStringLiteral("Ошибка! В шаблоне протокола нет листа \"Лист1\"!");
const QString SheetRefused = QStringLiteral("Ошибка! Не удалось заполнить протокол: %1");
const QString SaveFailed = QStringLiteral("Ошибка! Не удалось сохранить протокол: %1");
const QString BadRange =
    QStringLiteral("Ошибка! Неверно задан диапазон термопреобразователя Зав. №%1: \"%2\" не является числом!");
const QString NotOpened = QStringLiteral("Протокол сохранён в файле %1, но не открыт: %2");

const QString CalculationError = QStringLiteral("ошибка в вычислениях.");
const QString PairNotJudged = QStringLiteral("основная погрешность КТПР не оценивалась (таблица погрешностей пуста)");

}  // namespace workstation::report::messages
