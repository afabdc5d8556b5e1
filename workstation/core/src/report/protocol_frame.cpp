#include "core/report/protocol_frame.h"

#include "core/channels/range_limit.h"
#include "core/report/protocol_messages.h"

namespace workstation::report {

void writeReferenceBlock(ProtocolContext& context, int startRow)
{
    const ProtocolHeader& header = context.header;
    const int n = static_cast<int>(header.referenceLines.size());
    // Each line wraps across the printed width: a text running past it would widen the print
    // and shrink the page.
    const auto line = [&context](int row, const QString& text) {
        context.sheet.writeWrapped(row, ColB, context.print.lastColumn, text);
    };
    line(startRow, header.installation);
    for (int i = 0; i < n; ++i)
        line(startRow + 1 + i, header.referenceLines[i]);
    line(startRow + n + 1, header.measuringSystem);
    line(startRow + n + 4, header.ambient);
    line(startRow + n + 5, header.pressure);
    line(startRow + n + 6, header.humidity);
}

namespace {

void writeAdditionalInfo(ProtocolContext& context, const FrameRows& rows)
{
    const int additionalRow = rows.additionalRow;
    QString rest = context.additionalInfo;
    if (rest.isEmpty()) return;
    ProtocolSheet& sheet = context.sheet;
    sheet.insertRow(additionalRow + context.shift);
    sheet.insertRow(additionalRow + context.shift);
    const int titleShift = context.shift;
    const int titleRow = additionalRow + 1 + titleShift;
    sheet.write(titleRow, ColB, QStringLiteral("Дополнительные сведения:"));
    sheet.setBold(titleRow, ColB);
    context.shift += 2;
    rest.remove(0, rest.indexOf(QLatin1Char('|')) + 1);
    for (qsizetype bar = rest.indexOf(QLatin1Char('|')); bar >= 0; bar = rest.indexOf(QLatin1Char('|'))) {
        sheet.insertRow(additionalRow + 1 + context.shift);
        ++context.shift;
        // A long line wraps across the printed width instead of running past the page.
        sheet.writeWrapped(additionalRow - 1 + context.shift, ColB, rows.lastColumn, rest.left(bar));
        rest.remove(0, bar + 1);
    }
    // The title never ends a page: it goes with the first line under it.
    if (context.shift > titleShift + 2) context.print.blocks.emplace_back(titleRow, titleRow + 1);
}

}  // namespace

void writeSharedFrame(ProtocolContext& context, const FrameRows& rows)
{
    const int n = static_cast<int>(context.header.referenceLines.size());
    PrintPlan& print = context.print;
    print.lastColumn = rows.lastColumn;
    for (int i = 1; i < n; ++i)
        context.sheet.insertCells(rows.insertRow, ColA, ColG);
    context.sheet.write(rows.labelRow + context.shift, ColC, QStringLiteral("Образцовый термометр"));
    writeReferenceBlock(context, rows.headerRow);
    // The conditions' title goes with all its lines, or where they do not fit a page with the first.
    const int conditions = rows.conditionsRow + context.shift;
    print.blocks.insert(print.blocks.end(), {{conditions, conditions + 3}, {conditions, conditions + 1}});
    writeAdditionalInfo(context, rows);
    print.headingRow = rows.labelRow + context.shift;
    // The results' title and the heading row go with the first row under them, and so with its block.
    print.blocks.emplace_back(rows.resultsRow + context.shift, print.headingRow + 1);
}

QString entryAt(const QStringList& list, int position)
{
    return position >= 0 && position < list.size() ? list[position] : QString();
}

bool holdsNoValue(const std::vector<long double>& points)
{
    for (long double value : points) {
        if (value == kNoValue) return true;
    }
    return false;
}

QString serialLabel(const ChannelSnapshot& channel)
{
    return QStringLiteral("Зав. №") + channel.serial;
}

long double rangeLimit(const ChannelSnapshot& channel, const QString& text)
{
    const std::optional<double> value = range_limit::valueOf(text);
    if (!value) {
        const QString& message = range_limit::isBeyondDevice(text) ? messages::kRangeBeyondDevice : messages::kBadRange;
        throw ProtocolFailure{message.arg(channel.serial, text)};
    }
    return *value;
}

void writeTransducerRow(ProtocolContext& context, std::size_t k, const QStringList& characteristics,
                        const QStringList& classes)
{
    const ChannelSnapshot& channel = *context.transducers[k];
    const int row = 6 + static_cast<int>(k);
    ProtocolSheet& sheet = context.sheet;
    sheet.write(row, ColB, channel.designation);
    sheet.write(row, ColC, channel.serial);
    sheet.write(row, ColD, entryAt(characteristics, channel.nshIndex));
    sheet.write(row, ColE, entryAt(classes, channel.classIndex));
    sheet.write(row, ColF, channel.tmin + QStringLiteral("..") + channel.tmax);
    sheet.write(row, ColG, channel.length);
}

void writeDateAndVerifier(ProtocolContext& context, int dateRow, int labelRow)
{
    ProtocolSheet& sheet = context.sheet;
    // At the top of the row, as the verifier's name beside it, so that the date stays level with
    // the name's first line when the name wraps.
    sheet.writeWrapped(dateRow, ColB, ColD, QStringLiteral("Дата: ") + context.header.date);
    QString caption = sheet.read(labelRow, ColE);
    sheet.clear(labelRow, ColE);
    sheet.writeWrapped(dateRow, ColE, context.print.lastColumn, caption + context.header.verifier);
}

void keepClosingLinesTogether(PrintPlan& print, int conclusionRow, const std::vector<int>& keptFrom, int dateRow)
{
    for (int first : keptFrom)
        print.blocks.emplace_back(first, dateRow);
    // Where none of them fits, the title still goes with the first verdict.
    print.blocks.emplace_back(conclusionRow, conclusionRow + 1);
}

}  // namespace workstation::report
