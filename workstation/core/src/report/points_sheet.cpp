/*
 * Fills the thermocouple or current-output protocol template, one column per transducer from ColD,
 * with one four-row block per point. The library judges each transducer on its own from its
 * measured and reference values. The shared verdict buffer is overwritten each time and written
 * out as that transducer's closing line. Reference values and print blocks per point follow once
 * all columns are done.
 */
#include "core/report/protocol_frame.h"
#include "core/report/protocol_messages.h"

namespace workstation::report {
namespace {

// The template holds six point blocks of four rows from row 24; fewer are deleted, more are
// copies of the sixth.
void fitPointBlocks(ProtocolSheet& sheet, int pointCount)
{
    if (pointCount < 6) {
        // Four points delete rows 24 to 31, two blocks; eight points copy rows 44 to 47 twice,
        // inserting at row 48.
        sheet.deleteCells(24, 23 + 4 * (6 - pointCount), ColB, ColG);
        return;
    }
    for (int i = 6; i < pointCount; ++i)
        sheet.copyInsert(44, 47, ColB, ColG, 48);
}

}  // namespace

void writePointsSheet(ProtocolContext& context, ProtocolKind kind)
{
    const bool current = kind == ProtocolKind::Current;
    const int p = static_cast<int>(context.points.size());
    ProtocolSheet& sheet = context.sheet;
    fitPointBlocks(sheet, p);
    writeSharedFrame(context, kPointsFrame);
    const int s = context.shift;
    const int sensorType = current ? SensorCurrent : SensorThermocouple;
    for (std::size_t k = 0; k < context.transducers.size(); ++k) {
        const ChannelSnapshot& channel = *context.transducers[k];
        const int column = ColD + static_cast<int>(k);
        writeTransducerRow(context, k, characteristicsOf(sensorType), classesOf(sensorType));
        sheet.write(23 + s, column, serialLabel(channel));

        PointsVerdict call;
        call.count = static_cast<uint8_t>(p);
        call.code = nshCode(channel.sensorType, channel.nshIndex);
        call.toleranceClass = static_cast<uint8_t>(channel.classIndex);
        call.rangeLo = rangeLimit(channel, channel.tmin);
        call.rangeHi = rangeLimit(channel, channel.tmax);
        for (int j = 0; j < p; ++j) {
            // Values go in pairs per point (measured, reference), and each point gets two results.
            call.points.push_back(context.value(k, j));
            call.points.push_back(context.points[j].tref);
        }
        call.results.assign(2 * p, kNoValue);
        // The library takes the point count as one byte; more points are not judged on a wrapped count.
        const bool judgeable = p <= 255 && !holdsNoValue(call.points);
        if (!judgeable || !judgeByPoints(context.vesk, call, context.verdict).ok()) {
            // Results never computed stay kNoValue; a current output's refused ones are shown as zeros.
            call.results.assign(2 * p, judgeable && current ? 0.0L : kNoValue);
            context.verdict.setText(messages::kCalculationError);
        }

        for (int j = 0; j < p; ++j) {
            // Block j spans rows 24 + 4j to 27 + 4j: reference, measured value, then the two
            // results.
            sheet.writeTested(25 + 4 * j + s, column, call.points[2 * j], NumberFormat::A);
            sheet.writeTested(26 + 4 * j + s, column, call.results[2 * j], NumberFormat::A);
            sheet.writeTested(27 + 4 * j + s, column, call.results[2 * j + 1], NumberFormat::A);
        }
        // Each transducer's verdict line sits below the blocks, one row per column index k.
        sheet.write(26 + 4 * p + static_cast<int>(k) + s, ColB,
                    serialLabel(channel) + QStringLiteral(" - ") + context.verdict.text());
    }
    for (int j = 0; j < p; ++j) {
        sheet.writeTested(24 + 4 * j + s, ColC, context.points[j].tref, NumberFormat::A);
        context.print.blocks.emplace_back(24 + 4 * j + s, 27 + 4 * j + s);
    }
    const int c = static_cast<int>(context.transducers.size());
    // The date follows the c verdict lines: six points, two transducers and s = 0 give row 54.
    const int dateRow = 28 + 4 * p + c + s;
    writeDateAndVerifier(context, dateRow, 32 + 4 * p + s);
    keepClosingLinesTogether(context.print, 25 + 4 * p + s, {20 + 4 * p + s}, dateRow);
}

}  // namespace workstation::report
