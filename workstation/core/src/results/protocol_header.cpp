/*
 * Builds the lines of a protocol header. headerFieldsOf copies the operator's fields from the
 * settings model. buildProtocolHeader puts each field after its Russian caption, formats the date
 * and time from the given moment, and turns each reference index into a line naming the reference
 * thermometer.
 */
#include "core/results/protocol_header.h"

#include "core/points/point.h"
#include "core/settings/settings_model.h"
#include "core/text/clock_text.h"

namespace workstation {

namespace {

// An index above this counts as out of range even when the list is longer, so only the first 256
// thermometers can be named.
constexpr int kHighestReference = 255;

QString referenceLine(int index, const QList<ReferenceThermometer>& thermometers)
{
    // kFixedReference is checked before the range test, so it always gives the fixed reference
    // temperature line.
    if (index == kFixedReference) return QStringLiteral("Реперная температура.");
    // An out-of-range index gives an empty string, which the caller still appends, so
    // referenceLines keeps one entry for each requested index.
    if (index < 0 || index >= thermometers.size() || index > kHighestReference) return {};
    const ReferenceThermometer& t = thermometers[index];
    return QStringLiteral("Образцовый термометр ") + t.type + QStringLiteral(", №") + t.number + QStringLiteral(", ") +
           t.grade + QStringLiteral("-го разряда");
}

}  // namespace

HeaderFields headerFieldsOf(const SettingsModel& settings)
{
    // The braces fill HeaderFields by position, so this order must match the order of the struct's
    // members.
    return {settings.verifier(),    settings.installation(),     settings.systemType(),
            settings.systemClass(), settings.systemNumber(),     settings.temperature(),
            settings.pressure(),    settings.pressureUnitName(), settings.humidity()};
}

ProtocolHeader buildProtocolHeader(const HeaderFields& fields, const QList<ReferenceThermometer>& thermometers,
                                   const QList<int>& referenceIndices, const QDateTime& now)
{
    ProtocolHeader header;
    header.installation = QStringLiteral("Тип установки: ") + fields.installationType;
    header.measuringSystem = QStringLiteral("Измерительная система ") + fields.measuringSystem +
                             QStringLiteral(" класс ") + fields.systemClass + QStringLiteral(" номер ") +
                             fields.systemNumber;
    header.ambient =
        QStringLiteral("Температура окружающей среды ") + fields.ambientTemperature + QStringLiteral(" °C");
    header.pressure =
        QStringLiteral("Атмосферное давление ") + fields.pressure + QStringLiteral(" ") + fields.pressureUnit;
    header.humidity = QStringLiteral("Относительная влажность ") + fields.humidity + QStringLiteral(" %");
    header.verifier = fields.verifier;
    header.date = dateText(now);
    header.time = timeText(now);
    // The reference lines keep the order of referenceIndices.
    for (const int index : referenceIndices) {
        header.referenceLines.append(referenceLine(index, thermometers));
    }
    return header;
}

}  // namespace workstation
