#pragma once
// The protocol command with the real device library, scripted services and a temporary output
// folder, and the points of a verification built from a short description. Shared by the tests
// and the fuzz targets, so it reports a failure by an exception rather than a test's assertion.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "core/device/library_binding.h"
#include "core/report/protocol_command.h"
#include "core/testing/fixed_clock.h"
#include "core/testing/protocol_doubles.h"
#include "core/testing/recording_document_opener.h"
#include "core/testing/scripted_prompter.h"

namespace workstation::testing {

// One transducer: its channel, identity and the measured value at each point.
struct Transducer {
    int channel = 0;  // 0..15
    int sensorType = SensorRtd4Wire;
    QString serial;
    QString designation;  // "ТС-" and the channel number when empty
    int nshIndex = 14;    // Pt100
    int classIndex = 0;
    std::vector<long double> values;
    QString tmin = QStringLiteral("-50");
    QString tmax = QStringLiteral("200");
};

struct Verification {
    // A constructor rather than an aggregate, so that the tables may leave out the fields they do not need.
    Verification(std::vector<long double> pointTrefs = {}, std::vector<Transducer> list = {}, bool pairs = false,
                 QString info = {}, std::vector<int> references = {})
        : trefs(std::move(pointTrefs)),
          transducers(std::move(list)),
          ktpr(pairs),
          additionalInfo(std::move(info)),
          refIndices(std::move(references))
    {
    }

    std::vector<long double> trefs;  // one per ticked point
    std::vector<Transducer> transducers;
    bool ktpr = false;
    QString additionalInfo;
    std::vector<int> refIndices;  // per point; 0 for every point when empty
};

report::ProtocolRequest makeRequest(const Verification& verification);

// A Pt100 that reads `offset` ohm more than nominal at 0 and 100 °C.
Transducer pt100(int channel, const QString& serial, long double offset = 0.0L);

// `count` values from `first` on, `step` apart.
std::vector<long double> steps(int count, long double first, long double step);

// The build's program folder, with "plug-ins/" and the libraries.
QString buildProgramDir();

class ProtocolHarness {
public:
    // programDir: the folder with "plug-ins/"; the build's program folder by default. Throws
    // std::runtime_error when the libraries of the build's program folder do not load.
    explicit ProtocolHarness(QString programDir = buildProgramDir());

    // Runs the command; the path of the saved file, empty when none.
    QString run(const report::ProtocolRequest& request);
    // Files in the output folder.
    QStringList savedFiles() const;
    const QString& outputDir() const { return output_; }

    ScriptedPrompter prompter;
    RecordingDocumentOpener opener;
    ScriptedKtprDialog ktprDialog;
    FixedHeaderSource headers;
    RecordingProtocolButton button;
    FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(12, 30, 5))};

private:
    std::unique_ptr<LibraryBinding> binding_;
    QTemporaryDir folder_;
    QString output_;
    QString programDir_;
};

}  // namespace workstation::testing
