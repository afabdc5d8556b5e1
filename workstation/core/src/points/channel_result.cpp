#include "core/points/channel_result.h"

#include <optional>

#include "core/text/text_helpers.h"
#include "core/vocabulary/vocabulary.h"
#include "platform/text/float_format.h"
#include "platform/text/integer_rule.h"

namespace workstation {

namespace {

QString general(double v)
{
    return QString::fromStdString(platform::text::formatGeneral(v, 15));
}

// Takes the text up to the next ";" and drops it with the ";"; without a ";" nothing is taken
// or dropped, so the next field reads the same text.
std::optional<QString> takeField(QString& rest)
{
    const qsizetype end = rest.indexOf(u';');
    if (end < 0) return std::nullopt;
    QString field = rest.left(end);
    rest.remove(0, end + 1);
    return field;
}

std::optional<int> wholeNumber(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    return platform::text::parseInteger(text->toStdString());
}

double realOr(const std::optional<QString>& text, double def)
{
    if (!text) return def;
    return parseStoredReal(*text).value_or(def);
}

bool flag(const std::optional<QString>& text)
{
    return wholeNumber(text).value_or(0) == 1;
}

}  // namespace

void ChannelResult::capture(PointSource& source)
{
    on = source.rowTick(no_).value_or(false);
    const ChannelReading now = source.readChannel(no_);
    // A channel without a sensor keeps what an earlier capture or the creation left.
    if (now.sensorType == SensorNone) {
        sensorType = SensorNone;
        return;
    }
    static_cast<ChannelReading&>(*this) = now;
}

QString ChannelResult::saveToString() const
{
    return QStringList{QString::number(sensorType),
                       on ? QStringLiteral("1") : QStringLiteral("0"),
                       selected ? QStringLiteral("1") : QStringLiteral("0"),
                       general(value),
                       general(temperature),
                       general(deviation)}
        .join(u';');
}

void ChannelResult::loadFromString(const QString& text)
{
    QString rest = text;
    const int type = wholeNumber(takeField(rest)).value_or(SensorNone);
    // A type no channel can have would index past every list; it reads as "no sensor".
    sensorType = (type >= SensorNone && type <= SensorVoltage) ? type : SensorNone;
    on = flag(takeField(rest));
    selected = flag(takeField(rest));
    value = realOr(takeField(rest), kNoValue);
    temperature = realOr(takeField(rest), kNoValue);
    deviation = realOr(rest.isEmpty() ? std::nullopt : std::optional<QString>(rest), kNoValue);
}

}  // namespace workstation
