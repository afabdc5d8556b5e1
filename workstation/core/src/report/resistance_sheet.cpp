/*
 * Fills the resistance protocol sheet: the shared frame first, then for each transducer its table
 * row, its measured values and six results from judgeByPoints, and a conclusion line, then the two
 * reference temperatures, the date and verifier, and the print blocks. Template rows are offset by
 * context.shift, which writeSharedFrame grows as it inserts rows.
 */
#include "core/report/protocol_frame.h"
#include "core/report/protocol_messages.h"

namespace workstation::report {

void writeResistanceSheet(ProtocolContext& context)
{
    writeSharedFrame(context, kPointsFrame);
    ProtocolSheet& sheet = context.sheet;
    // Read after writeSharedFrame, since the rows it inserts add to the shift every later row
    // depends on.
    const int s = context.shift;
    const auto& points = context.points;
    for (std::size_t k = 0; k < context.transducers.size(); ++k) {
        const ChannelSnapshot& channel = *context.transducers[k];
        // Transducer k gets column D plus k; selection allows at most four, so the columns run
        // from D to G.
        const int column = ColD + static_cast<int>(k);
        writeTransducerRow(context, k, kRtdCharacteristics, kRtdClasses);
        sheet.write(23 + s, column, serialLabel(channel));

        PointsVerdict call;
        call.count = 2;
        call.code = nshCode(channel.sensorType, channel.nshIndex);
        call.toleranceClass = static_cast<uint8_t>(channel.classIndex);
        call.rangeLo = rangeLimit(channel, channel.tmin);
        call.rangeHi = rangeLimit(channel, channel.tmax);
        // Measured value and reference temperature alternate for the two points, so points[0] and
        // points[2] are the readings written below.
        call.points = {context.value(k, 0), points[0].tref, context.value(k, 1), points[1].tref};
        call.results.assign(6, kNoValue);
        const bool measured = !holdsNoValue(call.points);
        // When a reading is missing, judgeByPoints is not called and the results stay kNoValue,
        // which writeTested prints as asterisks.
        if (!measured || !judgeByPoints(context.vesk, call, context.verdict).ok()) {
            // Results never computed stay kNoValue; those the library refused are shown as zeros.
            if (measured) call.results.assign(6, 0.0L);
            context.verdict.setText(messages::kCalculationError);
        }

        sheet.writeTested(25 + s, column, call.points[0], NumberFormat::A);
        sheet.writeTested(27 + s, column, call.points[2], NumberFormat::A);
        for (int i = 0; i < 6; ++i)
            sheet.writeTested(28 + i + s, column, call.results[i], kResistanceResultFormats[i]);
        // One conclusion row per transducer, starting at row 36 plus the shift.
        sheet.write(36 + static_cast<int>(k) + s, ColB,
                    serialLabel(channel) + QStringLiteral(" - ") + context.verdict.text());
    }
    sheet.writeNumber(24 + s, ColC, points[0].tref, NumberFormat::A);
    sheet.writeNumber(26 + s, ColC, points[1].tref, NumberFormat::A);
    context.print.blocks.insert(context.print.blocks.end(), {{24 + s, 25 + s}, {26 + s, 27 + s}});
    // The date goes below the conclusion rows: with three transducers it lands on row 41 plus the
    // shift.
    const int dateRow = 38 + static_cast<int>(context.transducers.size()) + s;
    writeDateAndVerifier(context, dateRow, 42 + s);
    keepClosingLinesTogether(context.print, 35 + s, {26 + s}, dateRow);
}

}  // namespace workstation::report
