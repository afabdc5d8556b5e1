/*
 * Turns a seed into a protocol description and then into the inputs of a protocol run.
 * generateProtocol draws only lengths, counts and a text seed. inputOf rebuilds the verification,
 * header texts, reference line and KTPR table from those numbers alone, drawing every word from a
 * generator seeded with textSeed, so a GeneratedProtocol by itself reproduces a run.
 * namedProtocols keeps such descriptions as literals, and describe prints one on a single line.
 */
#include "generated_protocol.h"

#include <sstream>

namespace workstation::testing {
namespace {

// Words of one to twenty letters, digits and signs, `length` characters in all.
QString wordsOf(std::mt19937& random, int length)
{
    // Each character is drawn uniformly from this set, so multibyte letters and signs are mixed
    // with digits and punctuation.
    static const QString kLetters = QStringLiteral("абвгдежзийклмнопрстуфхцчшщыэюяЖШЮМWm0123456789.,-№%");
    std::uniform_int_distribution<int> wordLength(1, 20);
    std::uniform_int_distribution<qsizetype> letter(0, kLetters.size() - 1);
    QString text;
    // The text grows one character at a time and the check is made before each one, so it ends at
    // exactly `length` characters: for length 5 and a first word of 3, "abc" becomes "abc ", then
    // one letter of the next word. A length of zero or less gives an empty string.
    while (text.size() < length) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        for (int i = wordLength(random); i > 0 && text.size() < length; --i)
            text += kLetters[letter(random)];
    }
    return text;
}

// Starts from pt100 and changes only what differs for the kind. A resistance transducer keeps
// pt100's values unless there are three points, when it gets these three fixed values.
Transducer transducerOf(GeneratedKind kind, int k, int points)
{
    Transducer t = pt100(k, QStringLiteral("2024-%1").arg(k));
    if (kind == GeneratedKind::Thermocouple) {
        t.sensorType = SensorThermocouple;
        t.nshIndex = 0;
        t.tmin = QStringLiteral("0");
        t.tmax = QStringLiteral("1000");
        t.values = steps(points, 4.0L, 0.2L);
    } else if (kind == GeneratedKind::Current) {
        t.sensorType = SensorCurrent;
        t.nshIndex = 1;
        t.tmin = QStringLiteral("0");
        t.tmax = QStringLiteral("100");
        t.values = steps(points, 4.0L, 0.25L);
    } else if (points == 3) {
        t.values = {100.0L, 119.397L, 138.5055L};
    }
    return t;
}

}  // namespace

const char* templateOf(GeneratedKind kind)
{
    // Returns an empty string only for a value outside the four enumerators.
    switch (kind) {
    case GeneratedKind::Resistance: return "resistance";
    case GeneratedKind::Thermocouple: return "thermocouple";
    case GeneratedKind::Current: return "current";
    case GeneratedKind::Ktpr: return "ktpr";
    }
    return "";
}

int lastColumnOf(GeneratedKind kind)
{
    return kind == GeneratedKind::Ktpr ? 8 : 7;
}

// Fields are printed in the order generateProtocol draws them, with the information lengths in
// braces and the text seed last.
std::string describe(const GeneratedProtocol& p)
{
    std::ostringstream out;
    out << templateOf(p.kind) << ": installation " << p.installation << ", measuring system " << p.measuringSystem
        << ", reference " << p.reference << " x" << p.references << ", conditions " << p.conditions << ", points "
        << p.points << ", transducers " << p.transducers << ", table rows " << p.tableRows << ", information lines {";
    for (int length : p.informationLines)
        out << ' ' << length;
    out << " }, words from " << p.textSeed;
    return out.str();
}

// The draws are made in a fixed order, so the same generator state always yields the same
// protocol. A resistance protocol keeps the default two points and no table rows. textSeed comes
// last and seeds a separate generator in inputOf, so the words never shift these numbers.
GeneratedProtocol generateProtocol(std::mt19937& random, GeneratedKind kind)
{
    const auto between = [&random](int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(random);
    };
    GeneratedProtocol p;
    p.kind = kind;
    p.installation = between(0, 4000);
    p.measuringSystem = between(0, 4000);
    p.reference = between(0, 4000);
    p.conditions = between(0, 4000);
    p.references = between(1, 2);
    switch (kind) {
    case GeneratedKind::Resistance: p.transducers = between(1, 4); break;
    case GeneratedKind::Thermocouple:
    case GeneratedKind::Current:
        p.points = between(2, 60);
        p.transducers = between(1, 4);
        break;
    case GeneratedKind::Ktpr:
        // KTPR always has two transducers and two or three points.
        p.points = between(2, 3);
        p.transducers = 2;
        p.tableRows = between(1, 120);
        break;
    }
    p.informationLines.resize(between(0, 10));
    for (int& line : p.informationLines)
        line = between(1, 400);
    p.textSeed = static_cast<unsigned>(random());
    return p;
}

// Each literal fills the fields in declaration order: kind, installation, measuringSystem,
// reference, conditions, references, points, transducers, tableRows, informationLines, textSeed.
// The first case, for example, has 3366 installation characters, two references, two points, one
// transducer and six information lines. Reordering the struct's fields, or the calls in inputOf,
// would change what these cases produce.
std::vector<NamedProtocol> namedProtocols()
{
    using enum GeneratedKind;
    return {
        {"resistance-results-title-at-the-page-end",
         {Resistance, 3366, 1168, 1567, 1504, 2, 2, 1, 0, {215, 246, 231, 22, 54, 285}, 3743438415}},
        {"resistance-conditions-title-at-the-page-end", {Resistance, 805, 2471, 310, 3785, 1, 2, 2, 0, {}, 1602895636}},
        {"thermocouple-heading-row-at-the-page-end",
         {Thermocouple, 4000, 632, 3533, 2206, 2, 53, 1, 0, {230}, 1710270043}},
        {"current-results-title-at-the-page-end", {Current, 3870, 1846, 1342, 3476, 1, 48, 2, 0, {328}, 1746312599}},
        {"ktpr-conditions-title-at-the-page-end", {Ktpr, 3213, 3590, 258, 1747, 1, 3, 2, 9, {}, 848586187}},
        {"ktpr-long-table", {Ktpr, 761, 1123, 3734, 1509, 1, 3, 2, 120, {106, 121}, 2038323098}},
        {"ktpr-long-table-conclusion-at-the-page-end",
         {Ktpr, 3215, 1526, 3219, 2708, 2, 3, 2, 94, {189, 36, 108}, 2026043594}},
    };
}

GeneratedInput inputOf(const GeneratedProtocol& p)
{
    // Words are drawn in a fixed order: the information lines, then installation, measuring
    // system, ambient, pressure, humidity and the reference. Changing that order changes every
    // text drawn from the same seed.
    std::mt19937 random(p.textSeed);
    Verification v;
    // The step is 100 / (points - 1), so three points get a step of 50. generateProtocol always
    // draws at least two points, so the divisor is never zero.
    v.trefs = steps(p.points, 0.0L, 100.0L / (p.points - 1));
    for (int k = 0; k < p.transducers; ++k)
        v.transducers.push_back(transducerOf(p.kind, k, p.points));
    v.ktpr = p.kind == GeneratedKind::Ktpr;
    // References alternate by point index: with two references the points get 0, 1, 0, 1 and so
    // on.
    for (int j = 0; j < p.points; ++j)
        v.refIndices.push_back(j % p.references);
    if (!p.informationLines.empty()) {
        // The text is stored as "|line|line|", with a bar before the first line and after every
        // line.
        v.additionalInfo = QStringLiteral("|");
        for (int length : p.informationLines)
            v.additionalInfo += wordsOf(random, length) + QStringLiteral("|");
    }

    report::ProtocolHeader texts = FixedHeaderSource().texts;
    texts.installation = wordsOf(random, p.installation);
    texts.measuringSystem = wordsOf(random, p.measuringSystem);
    texts.ambient = wordsOf(random, p.conditions);
    texts.pressure = wordsOf(random, p.conditions);
    texts.humidity = wordsOf(random, p.conditions);
    const QString reference = wordsOf(random, p.reference);
    report::KtprHandOver table;
    // Row r gets tx 20 + r, dT 10 and deviation 0.5, so 120 rows give tx from 20 to 139.
    for (int r = 0; r < p.tableRows; ++r) {
        table.tx.push_back(20.0L + r);
        table.dT.push_back(10.0L);
        table.deviation.push_back(0.5L);
    }
    // The lambda captures the texts, reference line and table by value, so the setup still holds
    // them after this function returns.
    return {v, [texts, reference, table](ProtocolHarness& harness) {
                harness.headers.texts = texts;
                harness.headers.referenceLine = reference;
                harness.ktprDialog.answer = table;
            }};
}

}  // namespace workstation::testing
