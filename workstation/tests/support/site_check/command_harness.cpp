/*
 * Builds a report::ProtocolRequest from a short Verification and runs the protocol command over
 * it. makeRequest makes one PointSnapshot per reference temperature, and each point carries every
 * transducer's channel with its value at that point. steps and pt100 make value series and
 * transducers for those tables. ProtocolHarness loads the built libraries once and keeps a
 * temporary output folder. Each run hands the device library, the scripted doubles and that folder
 * to a new ProtocolCommand.
 */
#include "command_harness.h"

#include <QDir>

#include <stdexcept>

namespace workstation::testing {

report::ProtocolRequest makeRequest(const Verification& verification)
{
    report::ProtocolRequest request;
    request.ktpr = verification.ktpr;
    request.additionalInfo = verification.additionalInfo;
    for (std::size_t j = 0; j < verification.trefs.size(); ++j) {
        report::PointSnapshot point;
        point.tref = verification.trefs[j];
        // Given indices are read by point position, so a non-empty list needs one entry per
        // reference temperature.
        point.refIndex = verification.refIndices.empty() ? 0 : verification.refIndices[j];
        for (const Transducer& t : verification.transducers) {
            // Channels are indexed by the transducer's channel, so two transducers on one channel
            // leave the later one's data.
            report::ChannelSnapshot& channel = point.channels[t.channel];
            channel.on = true;
            channel.selected = true;
            channel.sensorType = t.sensorType;
            // Channel 0 without a designation is named ТС-1.
            channel.designation = t.designation.isEmpty() ? QStringLiteral("ТС-%1").arg(t.channel + 1) : t.designation;
            channel.serial = t.serial;
            channel.nshIndex = t.nshIndex;
            channel.classIndex = t.classIndex;
            channel.tmin = t.tmin;
            channel.tmax = t.tmax;
            channel.length = QStringLiteral("120");
            // A point with no value in the transducer's list gets 0.
            channel.value = j < t.values.size() ? t.values[j] : 0.0L;
        }
        request.points.push_back(point);
    }
    return request;
}

std::vector<long double> steps(int count, long double first, long double step)
{
    std::vector<long double> values;
    // steps(3, 0, 50) gives 0, 50, 100.
    for (int j = 0; j < count; ++j)
        values.push_back(first + step * j);
    return values;
}

Transducer pt100(int channel, const QString& serial, long double offset)
{
    Transducer t;
    t.channel = channel;
    t.serial = serial;
    // Two values, both shifted by the offset; further points of a verification get 0 from
    // makeRequest.
    t.values = {100.0L + offset, 138.5055L + offset};
    return t;
}

QString buildProgramDir()
{
    return QStringLiteral(VESK_BIN_DIR "/");
}

ProtocolHarness::ProtocolHarness(QString programDir) : programDir_(std::move(programDir))
{
    // The libraries come from the build's program folder whatever programDir is; programDir_ only
    // reaches the command's services.
    auto loaded = LibraryBinding::load(buildProgramDir());
    if (!loaded.ok()) throw std::runtime_error("the libraries do not load: " + loaded.error.toStdString());
    binding_ = std::move(loaded.binding);
    // Files go into the temporary folder, which QTemporaryDir removes when the harness is
    // destroyed.
    output_ = folder_.path();
}

QString ProtocolHarness::run(const report::ProtocolRequest& request)
{
    // Each run builds a new command over the same doubles, so scripted answers and recordings
    // carry over from one run to the next.
    report::ProtocolServices services{binding_->vesk(), prompter, opener,      ktprDialog, headers,
                                      button,           clock,    programDir_, output_};
    return report::ProtocolCommand(services).run(request);
}

QStringList ProtocolHarness::savedFiles() const
{
    // Hidden files are listed too, so a saved file starting with a dot still counts.
    return QDir(output_).entryList(QDir::Files | QDir::Hidden);
}

}  // namespace workstation::testing
