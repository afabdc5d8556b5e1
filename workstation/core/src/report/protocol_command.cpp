/*
 * Runs the protocol command from selection to an opened file. Steps: choose kind and channels, run
 * the KTPR dialog where needed, build the header, open the kind's template from the plug-ins
 * folder, write the sheet and lay out the printed pages. It then saves under a new name in the
 * output folder and opens the result. The button stays disabled for the whole run. Any
 * ProtocolFailure thrown in write is shown and run returns an empty path, as it does after a
 * cancellation or a refusal reported through tell().
 */
#include "core/report/protocol_command.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

#include "core/report/protocol_frame.h"
#include "core/report/protocol_messages.h"
#include "core/report/protocol_selection.h"
#include "platform/sheet/workbook.h"

namespace workstation::report {
namespace {

// Re-enables the button on every way out of the command.
class DisabledButton {
public:
    // The destructor re-enables the button whether the command returns or throws.
    explicit DisabledButton(ProtocolButton& button) : button_(button) { button_.setProtocolEnabled(false); }
    ~DisabledButton() { button_.setProtocolEnabled(true); }
    DisabledButton(const DisabledButton&) = delete;
    DisabledButton& operator=(const DisabledButton&) = delete;

private:
    ProtocolButton& button_;
};

void writeSheet(ProtocolContext& context, ProtocolKind kind)
{
    switch (kind) {
    case ProtocolKind::Resistance: writeResistanceSheet(context); break;
    case ProtocolKind::Ktpr: writeKtprSheet(context); break;
    case ProtocolKind::Thermocouple:
    case ProtocolKind::Current: writePointsSheet(context, kind); break;
    }
}

KtprPair pairOf(const PointSnapshot& first, const std::vector<int>& channels)
{
    // Reads the first point's channels, so at least one point and two selected channels are
    // expected; texts are cut to 255 characters.
    const ChannelSnapshot& a = first.channels[channels[0]];
    const ChannelSnapshot& b = first.channels[channels[1]];
    return {a.designation.left(255), b.designation.left(255), a.serial.left(255), b.serial.left(255)};
}

// Kind, time and a number that makes the name new; the file itself is created exclusively.
QString saveUnderNewName(const platform::sheet::Workbook& workbook, const QString& folder, const QString& stem,
                         QString& error)
{
    // Tries stem-1.xlsx up to stem-1000.xlsx. A failed save where the file exists counts as a
    // taken name and the next number is tried; a failure with no file at the path stops with that
    // error.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        QString path = QDir(folder).filePath(QStringLiteral("%1-%2.xlsx").arg(stem).arg(attempt));
        const platform::sheet::FileError reason = workbook.saveAsNew(std::filesystem::path(path.toStdString()));
        if (reason.empty()) return path;
        if (!QFileInfo::exists(path)) {
            error = messages::fileErrorText(reason);
            return {};
        }
    }
    error = QStringLiteral("нет свободного имени файла в ") + folder;
    return {};
}

}  // namespace

void ProtocolCommand::tell(const QString& message)
{
    services_.prompter.ask({kApplicationTitle, message, Button::Ok, Button::None, PromptIcon::None});
}

QString ProtocolCommand::run(const ProtocolRequest& request)
{
    // Held for the whole run, so an exception other than ProtocolFailure, which propagates, still
    // re-enables the button.
    DisabledButton disabled(services_.button);
    try {
        return write(request);
    } catch (const ProtocolFailure& failure) {
        tell(failure.message);
    }
    return {};
}

QString ProtocolCommand::write(const ProtocolRequest& request)
{
    SelectionResult selected = selectProtocol(request);
    if (!selected.selection) {
        tell(selected.message);
        return {};
    }
    const Selection& selection = *selected.selection;
    KtprHandOver ktpr;
    if (selection.kind == ProtocolKind::Ktpr) {
        auto accepted = services_.ktprDialog.run(pairOf(request.points[0], selection.channels));
        // A cancelled dialog ends the command quietly with no file.
        if (!accepted) return {};
        ktpr = std::move(*accepted);
    }
    const ProtocolHeader header = services_.headers.build(referenceList(request.points));

    const QString templatePath =
        services_.programDir + QStringLiteral("plug-ins/") + kindName(selection.kind) + QStringLiteral(".xlsx");
    if (!QFileInfo(templatePath).isFile()) {
        tell(messages::kNoTemplate);
        return {};
    }
    auto opened = platform::sheet::Workbook::openTemplate(std::filesystem::path(templatePath.toStdString()));
    if (!opened.workbook)
        throw ProtocolFailure{messages::kTemplateUnreadable.arg(messages::fileErrorText(opened.error))};
    platform::sheet::Worksheet* worksheet = opened.workbook->sheet("Лист1");
    if (worksheet == nullptr) throw ProtocolFailure{messages::kNoSheet};

    ProtocolSheet sheet(*worksheet);
    VerdictBuffer verdict;
    ProtocolContext context{sheet,
                            services_.vesk,
                            header,
                            request.points,
                            {},
                            selection.channels,
                            request.additionalInfo,
                            ktpr,
                            verdict,
                            static_cast<int>(header.referenceLines.size()) - 1,
                            {}};
    // The transducers point into request.points[0], so the request must outlive the context.
    for (int channel : selection.channels)
        context.transducers.push_back(&request.points[0].channels[channel]);
    writeSheet(context, selection.kind);
    // Any refusal from the layout goes to ProtocolSheet::check before anything is saved.
    ProtocolSheet::check(layOutPrintedPages(*worksheet, context.print));

    QString error;
    // The stem is the kind's name plus the current time to the second, so the first file tried is
    // that stem with "-1.xlsx".
    const QString stem = kindName(selection.kind) + services_.clock.now().toString(QStringLiteral("-yyyyMMdd-HHmmss"));
    const QString path = saveUnderNewName(*opened.workbook, services_.outputDir, stem, error);
    if (path.isEmpty()) throw ProtocolFailure{messages::kSaveFailed.arg(error)};
    // A file that cannot be opened is only reported; its path is still returned.
    if (OpResult shown = services_.opener.open(path); !shown) tell(messages::kNotOpened.arg(path, shown.error));
    return path;
}

}  // namespace workstation::report
