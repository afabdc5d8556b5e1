/*
 * Defines the fixed texts and tables the program offers: captions, sensor type names,
 * characteristic and class lists per sensor type, reference resistors, measuring currents, baud
 * rates, ADC menu texts and access levels. characteristicsOf and classesOf choose the list for a
 * sensor type. nshCode turns a position in that list into a code counted across all characteristic
 * lists in a fixed order.
 */
#include "core/vocabulary/vocabulary.h"

namespace workstation {

const QString kMainCaption = QStringLiteral("Ostra (версия 3.06)");
const QString kApplicationTitle = QStringLiteral("Ostra - версия 3.06");

// Latin letters: the "xW" of the sensor types, "M", "H", "Pt" of the resistance characteristics,
// the letters in parentheses of the thermocouples and "A", "B", "C" of the resistance classes.
const QStringList kSensorTypeNames = {QStringLiteral("-"),           QStringLiteral("сопрот.3xW"),
                                      QStringLiteral("сопрот.4xW"),  QStringLiteral("термопара"),
                                      QStringLiteral("термопара 0"), QStringLiteral("ток"),
                                      QStringLiteral("напряжение")};

// Three reference thermometer kinds: resistance, thermocouple and unified current output.
const QStringList kTermKindNames = {QStringLiteral("образцовый термометр - сопротивление ТС"),
                                    QStringLiteral("образцовый термометр - термопара ТП"),
                                    QStringLiteral("образцовый термометр - унифицированный токовый выход ИП")};

// Order matters: nshCode counts positions in this list, so inserting or moving an entry shifts the
// code of every later characteristic in all four lists.
const QStringList kRtdCharacteristics = {QStringLiteral("10M1"),  QStringLiteral("50M1"), QStringLiteral("100M1"),
                                         QStringLiteral("10M2"),  QStringLiteral("50M2"), QStringLiteral("гр.23"),
                                         QStringLiteral("100M2"), QStringLiteral("10П"),  QStringLiteral("гр.21"),
                                         QStringLiteral("50П"),   QStringLiteral("100П"), QStringLiteral("500П"),
                                         QStringLiteral("Pt10"),  QStringLiteral("Pt50"), QStringLiteral("Pt100"),
                                         QStringLiteral("Pt500"), QStringLiteral("100H")};

// These codes follow the 17 resistance characteristics in nshCode, so the first entry here, ХА(K),
// has code 18.
const QStringList kTcCharacteristics = {QStringLiteral("ХА(K)"),  QStringLiteral("ХК(L)"),  QStringLiteral("ЖК(J)"),
                                        QStringLiteral("МК(T)"),  QStringLiteral("НН(N)"),  QStringLiteral("ПП(R)"),
                                        QStringLiteral("ПП(S)"),  QStringLiteral("ВР(A1)"), QStringLiteral("ВР(A2)"),
                                        QStringLiteral("ВР(A3)"), QStringLiteral("ПР(B)"),  QStringLiteral("ХК(E)")};

// Current ranges follow the 12 thermocouple entries: 4-20мА at position 1 gives 17 + 12 + 1 + 1 =
// 31.
const QStringList kCurrentRanges = {QStringLiteral("0-5мА"), QStringLiteral("4-20мА"), QStringLiteral("0-20мА")};
// The single voltage range gets code 33, the last one nshCode can produce.
const QStringList kVoltageRanges = {QStringLiteral("0-300мВ")};

const QStringList kRtdClasses = {QStringLiteral("класс A"), QStringLiteral("класс B"), QStringLiteral("класс C")};
const QStringList kTcClasses = {QStringLiteral("класс 1"), QStringLiteral("класс 2"), QStringLiteral("класс 3")};
// These classes are offered for current sensors; voltage sensors get no class list.
const QStringList kCurrentClasses = {QStringLiteral("0.10%"), QStringLiteral("0.25%"), QStringLiteral("0.50%"),
                                     QStringLiteral("1.00%"), QStringLiteral("1.50%"), QStringLiteral("2.00%")};

const QStringList kReferenceResistors = {QStringLiteral("15 Ом"), QStringLiteral("150 Ом"), QStringLiteral("1000 Ом"),
                                         QStringLiteral("внешнее")};

const QStringList kMeasuringCurrents = {QStringLiteral("0.1 мА"), QStringLiteral("0.2 мА"), QStringLiteral("0.5 мА"),
                                        QStringLiteral("1.0 мА"), QStringLiteral("1.5 мА"), QStringLiteral("2.0 мА"),
                                        QStringLiteral("3.0 мА"), QStringLiteral("4.0 мА")};

// Baud rates as text: linkSettings converts the selected one to a number, and an unknown stored
// name falls back to the first entry.
const QStringList kBaudRateNames = {QStringLiteral("300"),  QStringLiteral("600"),  QStringLiteral("1200"),
                                    QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
                                    QStringLiteral("19200")};

// Twelve entries, as many as kTcCharacteristics has.
const std::array<uint8_t, 12> kTcClassExclusions = {
    kAllClassesOffered, 0, 2, kAllClassesOffered, kAllClassesOffered, 2, 2, 0, 0, 0, 0, kAllClassesOffered};

const char* const kClosingAdcPack =
    "|1|0|0|0|0|0|1|6|8|24|0|0|0|5|1|1|1|0|0|0|0|0|0|1|1|1|0|0|0|0|0|0|1|1|1|0|0|0|0|0|0|1|1|1|0|0|0|0|0|0|"
    "1|1|1|0|0|0|0|0|0|1|1|1|61|0|";

const std::array<uint32_t, kChannelCount> kDefaultChannelColors = {
    0xFF0000, 0x008000, 0xFFFF00, 0x0000FF, 0x000000, 0x800000, 0x808000, 0x000080,
    0x800080, 0x008080, 0x808080, 0x808080, 0x00FF00, 0xFF00FF, 0xFFFFFF, 0x00FFFF};

// Eight entries, as kAdcPresetCaptions has; the texts at each position describe the same sensor
// kind.
const QStringList kAdcMenuItems = {QStringLiteral("ТП сопротивления 3xW"),
                                   QStringLiteral("ТП сопротивления 4xW"),
                                   QStringLiteral("Термоэлектрич. преобразователи"),
                                   QStringLiteral("ТП с токовым выходом"),
                                   QStringLiteral("ТП напряжения"),
                                   QStringLiteral("Образц. термометр ТС"),
                                   QStringLiteral("Образц. термопара ТП"),
                                   QStringLiteral("Образц. термометр с ток. выходом ИП")};

const QStringList kAdcPresetCaptions = {
    QStringLiteral("Настройка АЦП термопреобразователя сопротивления 3xW"),
    QStringLiteral("Настройка АЦП термопреобразователя сопротивления 4xW"),
    QStringLiteral("Настройка АЦП термоэлектрического преобразователя"),
    QStringLiteral("Настройка АЦП термопреобразователя с токовым выходом"),
    QStringLiteral("Настройка АЦП измерения напряжения"),
    QStringLiteral("Настройка АЦП образцового термометра сопротивления ТС"),
    QStringLiteral("Настройка АЦП образцовой термопары ТП"),
    QStringLiteral("Настройка АЦП образцового термометра с унифицированным токовым выходом ИП")};

const QStringList kAccessLevelNames = {QStringLiteral("полный"), QStringLiteral("ограниченный"),
                                       QStringLiteral("минимальный"), QStringLiteral("специальный")};
const QString kAccessHiddenName = QStringLiteral("отсутствует");

const QStringList& characteristicsOf(int sensorType)
{
    // Empty list for any other sensor type value.
    static const QStringList kNone;
    // Paired sensor types share one list.
    switch (sensorType) {
    case SensorRtd3Wire:
    case SensorRtd4Wire: return kRtdCharacteristics;
    case SensorThermocouple:
    case SensorThermocoupleNoJunction: return kTcCharacteristics;
    case SensorCurrent: return kCurrentRanges;
    case SensorVoltage: return kVoltageRanges;
    default: return kNone;
    }
}

const QStringList& classesOf(int sensorType)
{
    // Voltage sensors fall to the empty list here, unlike in characteristicsOf.
    static const QStringList kNone;
    switch (sensorType) {
    case SensorRtd3Wire:
    case SensorRtd4Wire: return kRtdClasses;
    case SensorThermocouple:
    case SensorThermocoupleNoJunction: return kTcClasses;
    case SensorCurrent: return kCurrentClasses;
    default: return kNone;
    }
}

uint8_t nshCode(int sensorType, int position)
{
    const QStringList& own = characteristicsOf(sensorType);
    // A position outside the type's list, or any position for a type with the empty list, gives 0,
    // which no valid position produces because codes start at 1.
    if (position < 0 || position >= own.size()) return 0;
    // The kinds follow each other in the library's characteristic table in this order.
    int before = 0;
    for (const QStringList* kind : {&kRtdCharacteristics, &kTcCharacteristics, &kCurrentRanges, &kVoltageRanges}) {
        // The loop stops at the type's own list, compared by address, after adding the sizes of
        // the lists before it. Example: thermocouple position 5, ПП(R), gives 17 + 5 + 1 = 23.
        if (kind == &own) break;
        before += kind->size();
    }
    return static_cast<uint8_t>(before + position + 1);
}

}  // namespace workstation
