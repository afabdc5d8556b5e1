#pragma once
// What the four protocol sheets share: the header block with its reference lines, the additional
// information, the transducer table, the verdict calls and the date and verifier line.
#include <QString>
#include <QStringList>

#include <vector>

#include "core/device/calculations.h"
#include "core/device/library_binding.h"
#include "core/report/printed_pages.h"
#include "core/report/protocol_input.h"
#include "core/report/protocol_sheet.h"

namespace workstation::report {

enum class ProtocolKind { Resistance, Ktpr, Thermocouple, Current };

// Everything a sheet writer reads and the row shift S that it moves on.
struct ProtocolContext {
    ProtocolSheet& sheet;
    const VeskFunctions& vesk;
    const ProtocolHeader& header;
    const std::vector<PointSnapshot>& points;
    std::vector<const ChannelSnapshot*> transducers;  // from the first point, in channel order
    std::vector<int> channels;                        // their channel positions 0..15
    QString additionalInfo;
    KtprHandOver ktpr;
    VerdictBuffer& verdict;
    int shift = 0;
    PrintPlan print;

    // The measured value of transducer k at point j.
    long double value(std::size_t k, std::size_t j) const { return points[j].channels[channels[k]].value; }
};

// The rows of the shared frame that differ between the kinds.
struct FrameRows {
    int insertRow;      // its cells A to G are inserted for each extra reference line
    int headerRow;      // first row of the header block
    int conditionsRow;  // "Условия поверки:", over its three lines
    int resultsRow;     // "Результаты измерений", over the label row
    int labelRow;       // the reference thermometer label and serial numbers
    int additionalRow;  // where the additional information goes
    int lastColumn;     // the last printed column
};

// The formats of a resistance thermometer's six results: R0, nominal R0, tolerance, W100, nominal
// W100 and the W100 limit.
inline constexpr NumberFormat kResistanceResultFormats[6] = {NumberFormat::B, NumberFormat::A, NumberFormat::A,
                                                             NumberFormat::B, NumberFormat::C, NumberFormat::C};

inline constexpr FrameRows kPointsFrame{16, 12, 16, 22, 23, 20, ColG};
inline constexpr FrameRows kKtprFrame{14, 10, 14, 20, 21, 18, ColH};

// Extra reference lines, the label, the header block and the additional information; the label
// row becomes the heading row of every printed page. The titles go on the page of the lines they
// head, the label row with the first row under it.
void writeSharedFrame(ProtocolContext& context, const FrameRows& rows);
// The installation, reference lines, measuring system and conditions into column B, each wrapped
// across the printed columns.
void writeReferenceBlock(ProtocolContext& context, int startRow);
// Row 6 + k of the transducer table, with the lists of the kind.
void writeTransducerRow(ProtocolContext& context, std::size_t k, const QStringList& characteristics,
                        const QStringList& classes);
// "Дата: " in B of the date row, at its top; the verifier caption moves from E of the label row to
// E of the date row, the verifier's name after it, wrapped across the printed columns from E.
void writeDateAndVerifier(ProtocolContext& context, int dateRow, int labelRow);
// The closing lines, "Заключение:" over the verdicts down to the date row, go on one page with the
// rows from `keptFrom` on: from the first of them where a page holds that, else from the next.
void keepClosingLinesTogether(PrintPlan& print, int conclusionRow, const std::vector<int>& keptFrom, int dateRow);

// The entry at a position of a list, empty outside it.
QString entryAt(const QStringList& list, int position);
// Tmin or Tmax as a number; a text that is not one ends the command naming the transducer.
long double rangeLimit(const ChannelSnapshot& channel, const QString& text);
// A point without a measured value or reference temperature is not judged: the library would
// rate 9999 as a figure.
bool holdsNoValue(const std::vector<long double>& points);
// "Зав. №" and the serial number, without a blank between them.
QString serialLabel(const ChannelSnapshot& channel);

// The sheets of the four kinds, after the command has opened the template.
void writeResistanceSheet(ProtocolContext& context);
void writePointsSheet(ProtocolContext& context, ProtocolKind kind);  // thermocouples and current outputs
void writeKtprSheet(ProtocolContext& context);

}  // namespace workstation::report
