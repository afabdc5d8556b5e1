#pragma once
// The windows a measurement run shows itself in. Every member is called on the GUI thread,
// inside a synchronised call of the run; none of them may wait for the run.
#include <QString>

#include "core/runtime/op_result.h"
#include "core/vocabulary/vocabulary.h"

namespace workstation {

// The measurement page's parameters, read before every row; the defaults are a new project's.
struct MeasurementParameters {
    int averaging = 10;
    bool averagingOn = false;
    long double driftLimit = 0.01L;  // °C per minute
    int waitMinutes = 1;
};

// The reference source: 0 the fixed temperature (its text as typed), else the channel 1..16.
struct ReferenceSelection {
    int channel = 0;
    QString fixedText;
};

// One measured row: the chart draws it; the page and its large-digit windows find its figures
// stored in the channel by the time they hear of it.
struct RowDisplay {
    int row = 0;  // 1..16
    long double raw = kNoValue;
    long double value = kNoValue;
    long double deviation = kNoValue;
    long double drift = kNoValue;
    long double temperature = kNoValue;
    long double reference = kNoValue;
    bool settled = false;
    double minutes = 0.0;  // since the loop of the run began
    bool isReference = false;
};

class MeasurementView {
public:
    virtual ~MeasurementView() = default;

    // Row markers removed.
    virtual void runStarted() = 0;
    virtual void showStatus(const QString& text) = 0;
    virtual void selectRow(int previous, int row) = 0;
    virtual void showRow(const RowDisplay& row) = 0;
    // Row markers removed; the button comes back once the exchange has ended.
    virtual void runStopped() = 0;
};

// The chart side: each shown row, and a clear at the start of a run. Called inside the run's
// synchronised calls, so it stores and schedules a redraw rather than drawing.
class TrendSink {
public:
    virtual ~TrendSink() = default;
    virtual void clear() = 0;
    virtual void addRow(const RowDisplay& row) = 0;
};

// The results text file: the run's automatic saves and the page's "write to file".
class ResultsFileWriter {
public:
    virtual ~ResultsFileWriter() = default;
    virtual OpResult save(const QString& fileName) = 0;
};

}  // namespace workstation
