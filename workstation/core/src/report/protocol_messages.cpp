#include "core/report/protocol_messages.h"

namespace workstation::report::messages {

const QString kDifferentTypes = QStringLiteral("Ошибка! Выбраны термопреобразователи разных типов!");
const QString kVoltageOutput = QStringLiteral("Для термопреобразователей напряжения протокол не формируется!");
const QString kKtprOnlyResistance =
    QStringLiteral("Протокол КТПР формируется только для термопреобразователей сопротивления!");
const QString kKtprPointCount = QStringLiteral("Не выбрано нужное количество точек (2 или 3) !");
const QString kKtprTransducerCount = QStringLiteral("Не выбрано нужное количество термопреобразователей (2) !");
const QString kKtprDifferentNsh = QStringLiteral("Ошибка! Выбраны термопреобразователи с разными НСХ !");
const QString kNoPoints = QStringLiteral("Не выбрано нужное количество точек !");
const QString kTransducerCount = QStringLiteral("Не выбрано нужное количество термопреобразователей (от 1 до 4) !");
const QString kTwoPoints = QStringLiteral("Не выбрано нужное количество точек (2) !");
const QString kTwoOrMorePoints = QStringLiteral("Не выбрано нужное количество точек (2 или более) !");
const QString kNoTemplate = QStringLiteral("Ошибка! Не найден шаблон протокола!");
const QString kNoSensorType = QStringLiteral("Ошибка! Для выбранных термопреобразователей не задан тип датчика!");
const QString kTemplateUnreadable = QStringLiteral("Ошибка! Не удалось открыть шаблон протокола: %1");
const QString kNoSheet = QStringLiteral("Ошибка! В шаблоне протокола нет листа \"Лист1\"!");
const QString kSheetRefused = QStringLiteral("Ошибка! Не удалось заполнить протокол: %1");
const QString kSaveFailed = QStringLiteral("Ошибка! Не удалось сохранить протокол: %1");
const QString kBadRange =
    QStringLiteral("Ошибка! Неверно задан диапазон термопреобразователя Зав. №%1: \"%2\" не является числом!");
const QString kRangeBeyondDevice = QStringLiteral(
    "Ошибка! Неверно задан диапазон термопреобразователя Зав. №%1: прибор не принимает число \"%2\", его числа не "
    "больше 1.7e38 по модулю!");
const QString kNotOpened = QStringLiteral("Протокол сохранён в файле %1, но не открыт: %2");

const QString kCalculationError = QStringLiteral("ошибка в вычислениях.");
const QString kPairNotJudged = QStringLiteral("основная погрешность КТПР не оценивалась (таблица погрешностей пуста)");

}  // namespace workstation::report::messages
