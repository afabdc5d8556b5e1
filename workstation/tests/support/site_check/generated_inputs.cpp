/*
 * Generates random inputs that the protocol command accepts for one kind. The number of points and
 * transducers depends on the kind, with fixed counts for resistance and KTPR. Each transducer gets
 * one reading per reference temperature from a simple linear model plus small noise. Header texts
 * and information lines are built from sample words, and their lengths range from short to page
 * long. A summary of the sizes is kept for findings.
 */
#include "generated_inputs.h"

#include <QStringList>

#include <algorithm>

namespace workstation::testing {
namespace {

// Sample words, including ones with digits, spaces and a degree sign, joined at random into header
// and information texts.
const QStringList kWords = {QStringLiteral("термопреобразователь"),
                            QStringLiteral("сопротивления"),
                            QStringLiteral("класс"),
                            QStringLiteral("поверки"),
                            QStringLiteral("Эталон"),
                            QStringLiteral("№ 12345"),
                            QStringLiteral("установка"),
                            QStringLiteral("калибратор"),
                            QStringLiteral("ГОСТ 6651-2009"),
                            QStringLiteral("и"),
                            QStringLiteral("температуры"),
                            QStringLiteral("0,01 °C")};

// Words up to about `length` characters; at least one word.
QString words(Choices& choices, int length)
{
    // One word is always taken, so a length of 0 still gives one word. Words are added while the
    // text is shorter than length, so the text can pass length by one word and a space.
    QString text = kWords[choices.between(0, static_cast<int>(kWords.size()) - 1)];
    while (text.size() < length)
        text += QLatin1Char(' ') + kWords[choices.between(0, static_cast<int>(kWords.size()) - 1)];
    return text;
}

// Mostly short, now and then the length of a page.
QString headerText(Choices& choices, const QString& title, int longest)
{
    // In one case out of four the text runs from 200 characters up to longest, otherwise from 0 to
    // 60. The title and a space come first and are not counted.
    const int length = choices.chance(25) ? choices.between(200, longest) : choices.between(0, 60);
    return title + QLatin1Char(' ') + words(choices, length);
}

// "|line|line|" with 0 to 10 lines; empty for none.
QString informationLines(Choices& choices)
{
    // In 40 per cent of cases there are no lines. Otherwise there are 1 to 10 lines, each closed
    // by '|'. Two lines give "|a|b|".
    const int count = choices.chance(40) ? 0 : choices.between(1, 10);
    if (count == 0) return {};
    QString text = QStringLiteral("|");
    // One line in five is 300 to 2000 characters long; the others are 1 to 120.
    for (int i = 0; i < count; ++i)
        text += words(choices, choices.chance(20) ? choices.between(300, 2000) : choices.between(1, 120)) +
                QLatin1Char('|');
    return text;
}

// Only thermocouple and current set a sensor type, an nsh index of 0 and a range of 0 to 1000.
// Resistance and KTPR keep the Transducer's own defaults.
Transducer transducerOf(Choices& choices, const std::string& kind, int channel, const std::vector<long double>& trefs)
{
    Transducer t;
    t.channel = channel;
    t.serial = QStringLiteral("%1-%2").arg(choices.between(1, 99999)).arg(channel);
    t.classIndex = choices.between(0, 2);
    if (kind == "thermocouple") {
        t.sensorType = SensorThermocouple;
        t.nshIndex = 0;
        t.tmin = QStringLiteral("0");
        t.tmax = QStringLiteral("1000");
    } else if (kind == "current") {
        t.sensorType = SensorCurrent;
        t.nshIndex = 0;
        t.tmin = QStringLiteral("0");
        t.tmax = QStringLiteral("1000");
    }
    for (long double tref : trefs) {
        // For current, 4 to 20 over 0 to 1000, so tref 500 gives 12. For thermocouple, 0.041 per
        // degree. For the others, 100 + 0.385055 per degree, so tref 100 gives 138.5055.
        const long double reading = kind == "current"        ? 4.0L + 16.0L * tref / 1000.0L
                                    : kind == "thermocouple" ? tref * 0.041L
                                                             : 100.0L + 0.385055L * tref;
        // Noise from -0.050 to +0.050 in steps of 0.001.
        t.values.push_back(reading + choices.between(-50, 50) / 1000.0L);
    }
    return t;
}

report::KtprHandOver ktprTable(Choices& choices)
{
    // The first three fields get two coin flips and a value from 0 to 0.20 in steps of 0.01. Rows
    // number 0 to 6, with tx at 0, 20, 40 and so on, and dT and deviation from 0.01 up to 2.00 and
    // 1.00.
    report::KtprHandOver table{choices.chance(50), choices.chance(50), choices.between(0, 20) / 100.0L, {}, {}, {}};
    const int rows = choices.between(0, 6);
    for (int r = 0; r < rows; ++r) {
        table.tx.push_back(20.0L * r);
        table.dT.push_back(choices.between(1, 200) / 100.0L);
        table.deviation.push_back(choices.between(1, 100) / 100.0L);
    }
    return table;
}

}  // namespace

GeneratedInputs generateInputs(Choices& choices, const std::string& kind)
{
    const bool ktpr = kind == "ktpr";
    // Resistance always has 2 points, KTPR 2 or 3, and the others 2 to 60.
    const int points = kind == "resistance" ? 2 : ktpr ? choices.between(2, 3) : choices.between(2, 60);
    const int transducers = ktpr ? 2 : choices.between(1, 4);
    std::vector<long double> trefs;
    for (int j = 0; j < points; ++j)
        trefs.push_back(kind == "resistance" || ktpr ? 100.0L * j : 100.0L + 800.0L * j / points);
    // A second reference thermometer from a random point on gives a second reference line.
    const int secondFrom = choices.chance(40) ? choices.between(0, points - 1) : points;
    std::vector<int> references;
    for (int j = 0; j < points; ++j)
        references.push_back(j >= secondFrom ? 1 : 0);

    GeneratedInputs inputs;
    for (int k = 0; k < transducers; ++k)
        inputs.verification.transducers.push_back(transducerOf(choices, kind, k, trefs));
    inputs.verification.trefs = trefs;
    inputs.verification.ktpr = ktpr;
    inputs.verification.refIndices = references;
    inputs.verification.additionalInfo = informationLines(choices);
    // Starts from the fixed header source's texts, then replaces the five texts below. Their
    // lengths are capped per field.
    inputs.header = FixedHeaderSource().texts;
    inputs.header.installation = headerText(choices, QStringLiteral("Тип установки:"), 3300);
    inputs.header.measuringSystem = headerText(choices, QStringLiteral("Измерительная система"), 1200);
    inputs.header.ambient = headerText(choices, QStringLiteral("Температура окружающей среды"), 400);
    inputs.header.pressure = headerText(choices, QStringLiteral("Атмосферное давление"), 400);
    inputs.header.humidity = headerText(choices, QStringLiteral("Относительная влажность"), 400);
    // Only KTPR gets a table; other kinds keep a default KtprHandOver.
    if (ktpr) inputs.ktpr = ktprTable(choices);

    // One fewer line than there are '|' characters: "|a|b|" has 3, which gives 2. Empty text gives
    // -1, which the max below reports as 0.
    const int lines = static_cast<int>(inputs.verification.additionalInfo.count(QLatin1Char('|'))) - 1;
    inputs.summary = std::to_string(points) + " points, " + std::to_string(transducers) + " transducers, " +
                     (secondFrom < points ? "two references" : "one reference") + ", " +
                     std::to_string(std::max(lines, 0)) + " information lines, header texts of " +
                     std::to_string(inputs.header.installation.size()) + "/" +
                     std::to_string(inputs.header.measuringSystem.size()) + " characters" +
                     (ktpr ? ", " + std::to_string(inputs.ktpr.tx.size()) + " KTPR table rows" : "");
    return inputs;
}

}  // namespace workstation::testing
