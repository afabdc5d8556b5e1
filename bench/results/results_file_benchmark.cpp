// Appending one 16-row block to a 5 MB results journal: the whole file is read, the block added
// and the file written back atomically with fsync, as every save of a long session does while
// the GUI thread waits.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "core/results/results_file.h"

namespace {

using namespace workstation;

constexpr qint64 kJournalBytes = 5 * 1024 * 1024;
constexpr int kRows = 16;

JournalSnapshot sixteenRows()
{
    JournalSnapshot snapshot;
    snapshot.referenceEntry = QStringLiteral("Реперная темп-ра");
    for (int i = 1; i <= kRows; ++i) {
        JournalRow row;
        row.ticked = true;
        row.designation = QStringLiteral("ТСП-%1").arg(i);
        row.serial = QString::number(1000 + i);
        row.nsh = QStringLiteral("Pt100");
        row.refTemperature = 20.12345;
        row.value = QStringLiteral("107.79000");
        row.deviation = QStringLiteral("0.02000");
        row.tmin = QStringLiteral("-50");
        row.tmax = QStringLiteral("450");
        row.length = QStringLiteral("250");
        snapshot.rows.append(row);
    }
    return snapshot;
}

void AppendBlockToLargeJournal(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.txt"));
    const JournalSnapshot snapshot = sixteenRows();
    const QDateTime now = QDateTime::currentDateTime();
    if (!saveResultsToTextFile(path, snapshot, now)) {
        state.SkipWithError("the journal could not be prepared");
        return;
    }
    // The journal of a long session: the first block repeated up to the size.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        state.SkipWithError("the journal could not be opened");
        return;
    }
    const QByteArray block = file.readAll();
    while (file.size() < kJournalBytes) {
        file.write(block);
    }
    file.close();
    for (auto _ : state) {
        if (!saveResultsToTextFile(path, snapshot, now)) {
            state.SkipWithError("the journal could not be written");
            return;
        }
    }
    state.counters["journal_bytes"] = static_cast<double>(QFile(path).size());
}
BENCHMARK(AppendBlockToLargeJournal)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
