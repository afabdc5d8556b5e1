/*
 * Turns a Thermometer into a '|'-separated string and back, and maps it to a calculation code with
 * its coefficients. toString writes seventeen fields, framed by '|' at both ends. loadFromString
 * reads them in the same order through StringReader over BarFields; coefficient arrays are reals
 * joined by ';'. An index outside its list is stored as 0 but marks the read out of range, so the
 * load reports failure. calculationSet picks its code from the kind, the method and the
 * cold-junction settings.
 */
#include "core/channels/thermometer.h"

#include "core/channels/bar_fields.h"

#include <QStringList>

#include <optional>
#include <span>

#include "core/text/text_helpers.h"
#include "core/vocabulary/vocabulary.h"
#include "platform/text/float_format.h"
#include "platform/text/integer_rule.h"

namespace workstation {

namespace {

constexpr uint8_t kCodePolynomialResistance = 34;
constexpr uint8_t kCodeIts90 = 35;
constexpr uint8_t kCodeThermocoupleNoJunction = 36;
constexpr uint8_t kCodeThermocoupleFirstType = 37;
constexpr uint8_t kCodeThreePointsNoJunction = 49;
constexpr uint8_t kCodeThreePoints = 50;
constexpr uint8_t kCodeCurrentOutput = 51;

// Values are joined with ';', each written with 15 significant digits.
QString joined(std::span<const double> values)
{
    QStringList texts;
    for (double v : values)
        texts.append(coefficientText(v));
    return texts.join(QLatin1Char(';'));
}

class StringReader {
public:
    explicit StringReader(const QString& text) : fields_(text) {}

    // Gives nullopt once the fields run out.
    std::optional<QString> text() { return fields_.next(); }

    // A whole number as its low byte.
    std::optional<int> byte()
    {
        const auto field = text();
        if (!field) return std::nullopt;
        const auto value = platform::text::parseInteger(field->toStdString());
        if (!value) return std::nullopt;
        // Only the low byte is kept: 300 becomes 44 and -1 becomes 255.
        return static_cast<uint8_t>(*value);
    }

    // A byte that indexes a list of `count` entries; outside it the field takes its creation value, 0.
    bool index(int& target, int count)
    {
        const auto value = byte();
        if (!value) return false;
        // With count 3 and a read value of 5, the target becomes 0 and inRange turns false, but
        // reading goes on.
        inRange_ = inRange_ && *value < count;
        target = *value < count ? *value : 0;
        return true;
    }

    bool flag(bool& target)
    {
        const auto value = byte();
        if (!value) return false;
        // Only the low byte counts, so 256 reads as false.
        target = *value != 0;
        return true;
    }

    bool into(QString& target)
    {
        const auto value = text();
        if (!value) return false;
        target = *value;
        return true;
    }

    template <size_t N>
    bool coefficients(std::array<double, N>& target)
    {
        const auto field = text();
        if (!field) return false;
        QString rest = *field;
        // Values go into a temporary first, so the target changes only when all N parse. The first
        // N-1 items each need a ';', and the last item takes everything that is left.
        std::array<double, N> read{};
        for (size_t i = 0; i < N; ++i) {
            QString item = rest;
            if (i + 1 < N) {
                const qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
                if (semicolon < 0) return false;
                item = rest.left(semicolon);
                rest.remove(0, semicolon + 1);
            }
            const std::optional<double> value = parseStoredReal(item);
            if (!value) return false;
            read[i] = *value;
        }
        target = read;
        return true;
    }

    bool inRange() const { return inRange_; }

private:
    BarFields fields_;
    bool inRange_ = true;
};

}  // namespace

QString coefficientText(double value)
{
    // General format with 15 significant digits.
    return QString::fromStdString(platform::text::formatGeneral(value, 15));
}

QString Thermometer::toString() const
{
    const QStringList fields = {name,
                                QString::number(enabled ? 1 : 0),
                                QString::number(kind),
                                grade,
                                typeName,
                                number,
                                QString::number(method),
                                joined(poly),
                                joined(its90),
                                joined(points),
                                joined(minMax),
                                QString::number(refResistor),
                                QString::number(measCurrent),
                                cable,
                                QString::number(adcDefault ? 1 : 0),
                                QString::number(cjCompensation ? 1 : 0),
                                QString::number(cjType)};
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

bool Thermometer::loadFromString(const QString& text)
{
    StringReader r(text);
    // && stops at the first field that is missing or bad, but fields read before it have already
    // been overwritten.
    const bool complete = r.into(name) && r.flag(enabled) && r.index(kind, kThermometerKindCount) && r.into(grade) &&
                          r.into(typeName) && r.into(number) && r.index(method, kMethodCount) && r.coefficients(poly) &&
                          r.coefficients(its90) && r.coefficients(points) && r.coefficients(minMax) &&
                          r.index(refResistor, kReferenceResistors.size()) &&
                          r.index(measCurrent, kMeasuringCurrents.size()) && r.into(cable) && r.flag(adcDefault) &&
                          r.flag(cjCompensation) && r.index(cjType, kTcCharacteristics.size());
    // modified is reset only on success.
    if (!complete || !r.inRange()) return false;
    modified = false;
    return true;
}

CalculationSet Thermometer::calculationSet() const
{
    // The coefficients are widened to long double.
    auto values = [](std::span<const double> from) { return std::vector<long double>(from.begin(), from.end()); };
    switch (kind) {
    case KindResistance:
        if (method == MethodPolynomial) return {kCodePolynomialResistance, values(poly)};
        if (method == MethodIts90) return {kCodeIts90, values(its90)};
        // Other methods for a resistance thermometer give code 0 with no values.
        return {0, {}};
    case KindThermocouple:
        if (method == MethodPolynomial) {
            // With compensation, the code is counted up from the first type by cjType; on load,
            // cjType is held inside kTcCharacteristics.
            const auto code = cjCompensation ? kCodeThermocoupleFirstType + cjType : kCodeThermocoupleNoJunction;
            return {static_cast<uint8_t>(code), values(poly)};
        }
        if (method == MethodThreePoints)
            return {cjCompensation ? kCodeThreePoints : kCodeThreePointsNoJunction, values(points)};
        return {0, {}};
    // Any other kind gives minMax in the order 0, 2, 1, 3.
    default: return {kCodeCurrentOutput, {minMax[0], minMax[2], minMax[1], minMax[3]}};
    }
}

}  // namespace workstation
