/*
 * A point holds a reference temperature, a reference index and one ChannelResult per channel,
 * numbered 1 to kChannelCount. capture reads the live state through PointSource. saveToString
 * writes "|tref|refIndex|" followed by one part per channel, each closed by "|"; loadFromString
 * reads the parts back in the same order.
 */
#include "core/points/point.h"

#include <optional>

#include "core/points/point_source.h"
#include "core/text/text_helpers.h"
#include "core/vocabulary/shared_lists.h"
#include "core/vocabulary/vocabulary.h"
#include "platform/text/float_format.h"
#include "platform/text/integer_rule.h"

namespace workstation {

namespace {

// Length of the two-digit channel suffix that ends a reference entry.
constexpr qsizetype kChannelSuffixLength = 5;  // " (07)"

// The text up to the next "|", dropped with it; nothing when no "|" follows.
std::optional<QString> takeUpToBar(QString& rest)
{
    const qsizetype end = rest.indexOf(u'|');
    if (end < 0) return std::nullopt;
    QString part = rest.left(end);
    rest.remove(0, end + 1);
    return part;
}

}  // namespace

int referenceIndexOf(const QString& entry, const QStringList& names)
{
    // E.g. "T1 (07)" is looked up as "T1" in the thermometer names.
    return SharedLists::indexOf(names, entry.left(entry.size() - kChannelSuffixLength));
}

Point::Point(QString pointName) : name(std::move(pointName)), tref(kNoValue)
{
    // loadFromString fills channels in this order, so the order has to match saveToString.
    channels.reserve(kChannelCount);
    for (int no = 1; no <= kChannelCount; ++no) {
        channels.emplace_back(no);
    }
}

void Point::capture(PointSource& source)
{
    for (ChannelResult& channel : channels) {
        channel.capture(source);
    }
    if (source.fixedReferenceSelected()) {
        // Unreadable operator text gives 0.
        tref = parseOperatorNumber(source.fixedTemperatureText()).value_or(0.0);
        refIndex = kFixedReference;
        return;
    }
    const QString shown = source.referenceDisplayText();
    // A measured reference shown as empty or "-" is stored as 0.
    tref = (shown.isEmpty() || shown == QStringLiteral("-")) ? 0.0 : parseOperatorNumber(shown).value_or(0.0);
    refIndex = referenceIndexOf(source.referenceEntry(), source.thermometerNames());
}

QString Point::saveToString() const
{
    QString text = QStringLiteral("|") + QString::fromStdString(platform::text::formatGeneral(tref, 15)) +
                   QStringLiteral("|") + QString::number(refIndex) + QStringLiteral("|");
    for (const ChannelResult& channel : channels) {
        text += channel.saveToString() + QStringLiteral("|");
    }
    return text;
}

void Point::loadFromString(const QString& text)
{
    QString rest = text;
    // Drops the empty part before the leading "|".
    takeUpToBar(rest);
    const std::optional<QString> trefText = takeUpToBar(rest);
    // A missing temperature reads as no value, unlike capture, which stores 0.
    tref = trefText ? parseStoredReal(*trefText).value_or(kNoValue) : kNoValue;
    const QString refText = takeUpToBar(rest).value_or(QStringLiteral("0"));
    refIndex = platform::text::parseInteger(refText.toStdString()).value_or(0);
    for (ChannelResult& channel : channels) {
        // A missing part reads as empty text, which loads as a channel without a sensor and
        // without values.
        channel.loadFromString(takeUpToBar(rest).value_or(QString()));
    }
}

}  // namespace workstation
