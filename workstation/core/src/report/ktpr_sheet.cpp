/*
 * Fills the KTPR protocol template for a pair of resistance transducers, one taken as cold and one
 * as hot. The sheet is reshaped first: rows for a third point are copied in and the deviation
 * table is sized to the Tx rows. The row counts these add are carried in extra, the table shift
 * and context.shift, so each later row number moves with them. The library judges the pair from
 * cold, hot and reference values per point. Its verdict text gives one closing line per transducer
 * and one for the pair. Print blocks and closing lines go into context.print for the page layout.
 */
#include "core/report/protocol_frame.h"
#include "core/report/protocol_messages.h"

namespace workstation::report {
namespace {

// The template's table has a heading row and three rows; returns the rows added (or removed).
int fitTable(ProtocolContext& context, int extra)
{
    ProtocolSheet& sheet = context.sheet;
    const int s = context.shift;
    const int m = static_cast<int>(context.ktpr.tx.size());
    // With no Tx rows, the heading and the table's rows, rows 33 to 37 (five in all), are removed,
    // hence -5.
    if (m == 0) {
        sheet.deleteCells(33 + extra + s, 37 + extra + s, ColB, ColF);
        return -5;
    }
    const QString unit = context.ktpr.percent ? QStringLiteral("%") : QStringLiteral("°C");
    sheet.write(33 + extra + s, ColB, QStringLiteral("Tг, °C"));
    sheet.write(33 + extra + s, ColC, QStringLiteral("dT, °C"));
    sheet.write(33 + extra + s, ColD, QStringLiteral("Осн. погр., ") + unit);
    sheet.write(33 + extra + s, ColF, QStringLiteral("Доп. погр., ") + unit);
    // One Tx row deletes rows 34 to 35 and returns -2; two delete row 34 alone and return -1; five
    // copy row 35 twice and return 2.
    if (m < 3) sheet.deleteCells(34 + extra + s, 36 - m + extra + s, ColB, ColF);
    for (int i = 3; i < m; ++i)
        sheet.copyInsert(35 + extra + s, 35 + extra + s, ColB, ColF, 36 + extra + s);
    return m - 3;
}

// The pair's verdict text split at its two bars; a missing bar leaves an empty part.
QString takePart(QString& rest)
{
    // For "a|b|c" the first call returns "a" and leaves "b|c", the second returns "b" and leaves
    // "c". With no bar, rest is left whole.
    qsizetype bar = rest.indexOf(QLatin1Char('|'));
    if (bar < 0) return {};
    QString part = rest.left(bar);
    rest.remove(0, bar + 1);
    return part;
}

}  // namespace

void writeKtprSheet(ProtocolContext& context)
{
    ProtocolSheet& sheet = context.sheet;
    const int p = static_cast<int>(context.points.size());
    const KtprHandOver& ktpr = context.ktpr;
    int extra = 0;
    // Three points take two more rows than the template's two point blocks: rows 24 to 25 are
    // copied in at 26, and everything below moves by extra = 2.
    if (p == 3) {
        sheet.copyInsert(24, 25, ColB, ColF, 26);
        extra = 2;
    }
    writeSharedFrame(context, kKtprFrame);
    const int tableShift = fitTable(context, extra);

    // firstHot makes transducer 1 the cold one and 0 the hot; otherwise 0 is cold.
    const std::size_t cold = ktpr.firstHot ? 1 : 0;
    const std::size_t hot = 1 - cold;
    const ChannelSnapshot& coldChannel = *context.transducers[cold];
    const ChannelSnapshot& hotChannel = *context.transducers[hot];
    PairVerdict call;
    call.count = static_cast<uint8_t>(p);
    call.code = nshCode(coldChannel.sensorType, coldChannel.nshIndex);
    call.class1 = static_cast<uint8_t>(coldChannel.classIndex);
    call.class2 = static_cast<uint8_t>(hotChannel.classIndex);
    call.percent = ktpr.percent;
    call.cableR = ktpr.cableR;
    call.tx = ktpr.tx;
    call.dT = ktpr.dT;
    call.permitted = ktpr.deviation;
    // Values go in triples per point (cold, hot, reference), so two points give six.
    for (int j = 0; j < p; ++j) {
        call.points.push_back(context.value(cold, j));
        call.points.push_back(context.value(hot, j));
        call.points.push_back(context.points[j].tref);
    }
    // Twelve results: the first six are the cold transducer's, shown in column D, the last six the
    // hot one's, in column F.
    call.results.assign(12, kNoValue);
    call.errors.assign(ktpr.tx.size(), kNoValue);

    int s = context.shift;
    for (std::size_t k = 0; k < 2; ++k)
        writeTransducerRow(context, k, kRtdCharacteristics, kRtdClasses);
    sheet.write(21 + s, ColD, serialLabel(coldChannel));
    sheet.write(21 + s, ColF, serialLabel(hotChannel));
    sheet.write(6, ColH, ktpr.firstHot ? QStringLiteral("горячий") : QStringLiteral("холодный"));
    sheet.write(7, ColH, ktpr.firstHot ? QStringLiteral("холодный") : QStringLiteral("горячий"));

    // The library is not called when any point lacks a value; then results fall back to kNoValue
    // and the verdict to the calculation error text.
    const bool judged = !holdsNoValue(call.points) && judgePair(context.vesk, call, context.verdict).ok();
    if (!judged) {
        call.results.assign(12, kNoValue);
        context.verdict.setText(messages::kCalculationError);
    }
    for (int j = 0; j < p; ++j) {
        // Point j takes rows 22 + 2j and 23 + 2j, with the reference on the upper row and cold and
        // hot values on the lower: j = 1, s = 0 gives rows 24 and 25.
        sheet.writeTested(23 + 2 * j + s, ColD, call.points[3 * j], NumberFormat::A);
        sheet.writeTested(23 + 2 * j + s, ColF, call.points[3 * j + 1], NumberFormat::A);
        sheet.writeNumber(22 + 2 * j + s, ColC, call.points[3 * j + 2], NumberFormat::A);
        context.print.blocks.emplace_back(22 + 2 * j + s, 23 + 2 * j + s);
    }
    // The upper row of the last point's block: two points give 24 + s. It is taken before extra is
    // added, since point rows are written above the copied-in rows.
    const int lastPoint = 20 + 2 * p + s;
    s += extra;
    for (int i = 0; i < 12; ++i) {
        sheet.writeTested(26 + i % 6 + s, i < 6 ? ColD : ColF, call.results[i], kResistanceResultFormats[i % 6]);
    }
    for (std::size_t r = 0; r < ktpr.tx.size(); ++r) {
        const int row = 34 + static_cast<int>(r) + s;
        sheet.writeTested(row, ColB, ktpr.tx[r], NumberFormat::D);
        sheet.writeTested(row, ColC, ktpr.dT[r], NumberFormat::D);
        sheet.writeTested(row, ColD, call.errors[r], NumberFormat::D);
        sheet.writeTested(row, ColF, ktpr.deviation[r], NumberFormat::D);
    }
    const int tableHeading = 33 + s;
    // From here s also holds the table's shift, so the closing lines follow the table's size.
    s += tableShift;

    QString rest = context.verdict.text();
    const QString text1 = takePart(rest);
    const QString text2 = takePart(rest);
    // With no table row the library's pair clause holds over nothing; it is not claimed.
    const QString pair = judged && ktpr.tx.empty() ? messages::kPairNotJudged : rest;
    sheet.write(40 + s, ColB, serialLabel(coldChannel) + QStringLiteral(" - ") + text1);
    sheet.write(41 + s, ColB, serialLabel(hotChannel) + QStringLiteral(" - ") + text2);
    sheet.write(42 + s, ColB, QStringLiteral("КТПР - ") + pair);
    // Stored for writeDateAndVerifier, which reads the shift from the context.
    context.shift = s;
    writeDateAndVerifier(context, 45 + s, 45 + s);
    std::vector<int> keptFrom{lastPoint};
    if (!ktpr.tx.empty()) {
        // The table's heading goes with its first row; where the closing lines do not fit a page
        // from the last point, they go with the table's last row.
        context.print.blocks.emplace_back(tableHeading, tableHeading + 1);
        keptFrom.push_back(tableHeading + static_cast<int>(ktpr.tx.size()));
    }
    keepClosingLinesTogether(context.print, 39 + s, keptFrom, 45 + s);
}

}  // namespace workstation::report
