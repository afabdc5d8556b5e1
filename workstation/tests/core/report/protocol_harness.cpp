/*
 * Turns short test descriptions of a verification into the command's request, runs the real
 * protocol command against fake prompter, opener, dialog, button and clock, and reads saved
 * workbooks back for checks. The harness loads the library from the build folder and writes into
 * its own temporary folder. Each `run` builds a new command over the same fakes and folders, so
 * what the fakes record, and the saved files, pile up over several runs in one harness.
 */
#include "protocol_harness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <filesystem>

#include "platform/sheet/cell_address.h"

namespace workstation::testing {

// Makes one point per reference temperature and puts every transducer on its own channel in each
// point, ticked and switched on. When refIndices is not empty it needs an entry for each
// temperature. A transducer with fewer values than points gets 0 for the rest, and one without a
// designation is named "ТС-" plus its channel + 1.
report::ProtocolRequest makeRequest(const Verification& verification)
{
    report::ProtocolRequest request;
    request.ktpr = verification.ktpr;
    request.additionalInfo = verification.additionalInfo;
    for (std::size_t j = 0; j < verification.trefs.size(); ++j) {
        report::PointSnapshot point;
        point.tref = verification.trefs[j];
        point.refIndex = verification.refIndices.empty() ? 0 : verification.refIndices[j];
        for (const Transducer& t : verification.transducers) {
            report::ChannelSnapshot& channel = point.channels[t.channel];
            channel.on = true;
            channel.selected = true;
            channel.sensorType = t.sensorType;
            channel.designation = t.designation.isEmpty() ? QStringLiteral("ТС-%1").arg(t.channel + 1) : t.designation;
            channel.serial = t.serial;
            channel.nshIndex = t.nshIndex;
            channel.classIndex = t.classIndex;
            channel.tmin = t.tmin;
            channel.tmax = t.tmax;
            channel.length = QStringLiteral("120");
            channel.value = j < t.values.size() ? t.values[j] : 0.0L;
        }
        request.points.push_back(point);
    }
    return request;
}

// Evenly spaced values, e.g. steps(3, 10, 5) gives 10, 15, 20.
std::vector<long double> steps(int count, long double first, long double step)
{
    std::vector<long double> values;
    for (int j = 0; j < count; ++j)
        values.push_back(first + step * j);
    return values;
}

// Gives values only for the first two points, both shifted by `offset`; makeRequest fills any
// later point with 0.
Transducer pt100(int channel, const QString& serial, long double offset)
{
    Transducer t;
    t.channel = channel;
    t.serial = serial;
    t.values = {100.0L + offset, 138.5055L + offset};
    return t;
}

// A failed load is reported but does not stop the constructor; output goes to the harness's
// temporary folder.
ProtocolHarness::ProtocolHarness(QString programDir) : programDir_(std::move(programDir))
{
    auto loaded = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    EXPECT_TRUE(loaded.ok()) << loaded.error.toStdString();
    binding_ = std::move(loaded.binding);
    output_ = folder_.path();
}

QString ProtocolHarness::run(const report::ProtocolRequest& request)
{
    report::ProtocolServices services{binding_->vesk(), prompter, opener,      ktprDialog, headers,
                                      button,           clock,    programDir_, output_};
    return report::ProtocolCommand(services).run(request);
}

QStringList ProtocolHarness::savedFiles() const
{
    // Hidden files are listed too, so a hidden leftover from a save still shows up as a saved
    // file.
    return QDir(output_).entryList(QDir::Files | QDir::Hidden);
}

// Opens the saved file as a workbook and looks up "Лист1"; when either fails, the failure is
// reported and `sheet_` stays null, so the readers return empty results.
SavedProtocol::SavedProtocol(const QString& path)
{
    auto opened = platform::sheet::Workbook::openTemplate(std::filesystem::path(path.toStdString()));
    EXPECT_TRUE(opened.workbook) << opened.error;
    workbook_ = std::move(opened.workbook);
    if (workbook_) sheet_ = workbook_->sheet("Лист1");
    EXPECT_NE(sheet_, nullptr);
}

QString SavedProtocol::text(const char* cell) const
{
    auto ref = platform::sheet::parseCellName(cell);
    return text(ref->row, ref->column);
}

// Text cells are returned as stored. A number is written as the format code shows it: "0.000"
// gives 3 decimals in fixed notation ('f'), "0.00E+00" gives 2 in exponent form ('E').
QString SavedProtocol::text(int row, int column) const
{
    if (!sheet_) return {};
    const auto value = sheet_->number({row, column});
    if (!value) return QString::fromStdString(sheet_->text({row, column}));
    // "0.000" shows three decimals, "0.00E+00" a mantissa with two.
    const QString code = QString::fromStdString(sheet_->numberFormat({row, column}));
    const auto shape = QRegularExpression(QStringLiteral("^0\\.(0+)(E\\+00)?$")).match(code);
    // Any other format gives the value and its code, so an unexpected format shows up in the
    // failed check.
    if (!shape.hasMatch()) return QStringLiteral("%1 in the format \"%2\"").arg(*value).arg(code);
    const int decimals = static_cast<int>(shape.capturedLength(1));
    return QString::number(*value, shape.capturedLength(2) > 0 ? 'E' : 'f', decimals);
}

std::optional<double> SavedProtocol::number(const char* cell) const
{
    auto ref = platform::sheet::parseCellName(cell);
    return sheet_ ? sheet_->number(*ref) : std::nullopt;
}

bool SavedProtocol::isBold(int row, int column) const
{
    return sheet_ && sheet_->isBold({row, column});
}

}  // namespace workstation::testing
