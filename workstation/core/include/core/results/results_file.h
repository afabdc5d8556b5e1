#pragma once
// The results journal: a fixed-width text file to which every save appends the ticked rows of the
// measurement table under a time line. It is read whole and written back whole, atomically.
#include <QDateTime>
#include <QList>
#include <QString>

#include "core/results/protocol_header.h"
#include "core/runtime/op_result.h"

namespace workstation {

// One row of the measurement table as the journal needs it.
struct JournalRow {
    bool ticked = false;
    // The reference thermometer the channel hosts, empty for none. Only one that is in the list
    // makes a reference row: a name the library no longer has leaves a sensor row.
    QString thermometerName;
    QString designation;
    QString serial;  // the table's texts
    QString nsh;
    double refTemperature = 0.0;  // kNoValue when not yet measured
    QString value;                // the table's texts, empty when not yet shown
    QString deviation;
    QString tmin;
    QString tmax;
    QString length;
};

// What a save reads of the program, taken at once on the GUI thread.
struct JournalSnapshot {
    HeaderFields fields;
    QList<ReferenceThermometer> thermometers;
    QString referenceEntry;  // the selected entry of the reference-source list
    QList<JournalRow> rows;
};

// Lines may end in CR LF, LF or CR; a file with a UTF-16 byte-order mark (either order) is read as
// UTF-16, any other as Windows-1251. Written as Windows-1251 with CR LF. Only a missing or empty file
// or a journal is written: text without NUL whose first line beginning with "-" is the rule of the
// journal's width below at least four lines, followed by the title line and a second rule; any other
// file is refused by name. A failure to read or write says why and leaves the file as it was.
OpResult saveResultsToTextFile(const QString& path, const JournalSnapshot& snapshot, const QDateTime& now);

}  // namespace workstation
