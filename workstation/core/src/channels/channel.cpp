/*
 * Converts a Channel to and from a bar-separated text record. toString writes 19 fields in a fixed
 * order between a leading and a trailing bar. loadFromString reads them back in the same order
 * through BarFields, truncating numeric fields to signed bytes and leaving a remembered value
 * alone when the record holds 99 for it.
 */
#include "core/channels/channel.h"

#include "core/channels/bar_fields.h"

#include <QStringList>

#include <optional>

#include "platform/text/integer_rule.h"

namespace workstation {

// This record has no sensor, every index at -1, every remembered value at 99 and cable "00", so
// loading it keeps the remembered values already held.
const QString kDefaultChannelString = QStringLiteral("|0|||-1|99|99|99|99|-1|99|99|99||||-1|-1|00||");

namespace {

constexpr int kKeepRemembered = 99;

// The least significant eight bits as a signed byte; leading digits of a field that is not a
// whole number, 0 without any.
int byteOf(const std::optional<QString>& field, int missing)
{
    // An absent field returns the missing value cut to a byte. Whole numbers are cut the same way,
    // so 300 becomes 44 and 200 becomes -56.
    if (!field) return static_cast<int8_t>(missing);
    if (const auto whole = platform::text::parseInteger(field->toStdString())) return static_cast<int8_t>(*whole);
    qsizetype digits = 0;
    const QString trimmed = field->trimmed();
    if (digits < trimmed.size() && (trimmed[0] == QLatin1Char('-') || trimmed[0] == QLatin1Char('+'))) ++digits;
    // Otherwise an optional sign followed by ASCII digits is kept, so " 12.5" gives 12 while "abc"
    // and "-" give 0.
    while (digits < trimmed.size() && trimmed[digits].isDigit() && trimmed[digits].unicode() < 128)
        ++digits;
    return static_cast<int8_t>(trimmed.left(digits).toInt());
}

void readRemembered(const std::optional<QString>& field, int& target)
{
    const int value = byteOf(field, -1);
    // 99 means keep the current value, whereas a missing field reads as -1 and overwrites it.
    if (value != kKeepRemembered) target = value;
}

}  // namespace

QString Channel::toString() const
{
    const QStringList fields = {QString::number(sensorType),
                                designation,
                                serial,
                                QString::number(nshIndex),
                                QString::number(rtdNsh),
                                QString::number(tcNsh),
                                QString::number(curNsh),
                                QString::number(voltNsh),
                                QString::number(classIndex),
                                QString::number(rtdClass),
                                QString::number(tcClass),
                                QString::number(curClass),
                                tmin,
                                tmax,
                                length,
                                QString::number(refResistor),
                                QString::number(measCurrent),
                                cable,
                                hostName};
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

void Channel::loadFromString(const QString& text)
{
    BarFields fields(text);
    // The type is read as an unsigned byte, so a negative stored value becomes 128..255; any value
    // above SensorVoltage loads as SensorNone.
    const int type = static_cast<uint8_t>(byteOf(fields.next(), 0));
    sensorType = type <= SensorVoltage ? type : SensorNone;
    designation = fields.next().value_or(QString());
    serial = fields.next().value_or(QString());
    nshIndex = byteOf(fields.next(), -1);
    readRemembered(fields.next(), rtdNsh);
    readRemembered(fields.next(), tcNsh);
    readRemembered(fields.next(), curNsh);
    readRemembered(fields.next(), voltNsh);
    classIndex = byteOf(fields.next(), -1);
    readRemembered(fields.next(), rtdClass);
    readRemembered(fields.next(), tcClass);
    readRemembered(fields.next(), curClass);
    tmin = fields.next().value_or(QString());
    tmax = fields.next().value_or(QString());
    length = fields.next().value_or(QString());
    refResistor = byteOf(fields.next(), -1);
    measCurrent = byteOf(fields.next(), -1);
    // Unlike the other text fields, a missing cable field defaults to "-1" rather than an empty
    // string.
    cable = fields.next().value_or(QStringLiteral("-1"));
    hostName = fields.next().value_or(QString());
}

}  // namespace workstation
