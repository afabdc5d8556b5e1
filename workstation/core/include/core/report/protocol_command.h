#pragma once
// "Протокол": checks the selection, asks for the KTPR parameters when "КТПР" is ticked, fills
// the kind's template, saves it as a new file in the temporary folder and opens it in the
// desktop's spreadsheet application. Every refusal or failure is told to the operator; a failure
// writes no file.
#include <QString>

#include <optional>
#include <vector>

#include "core/device/library_binding.h"
#include "core/report/protocol_input.h"
#include "core/services/clock.h"
#include "core/services/document_opener.h"
#include "core/services/prompter.h"

namespace workstation::report {

// The KTPR dialog: the hand-over values after "Протокол", nothing when closed another way.
class KtprDialogRunner {
public:
    virtual ~KtprDialogRunner() = default;
    virtual std::optional<KtprHandOver> run(const KtprPair& pair) = 0;
};

// The header texts for the references of the ticked points (one line per index, in order).
class ProtocolHeaderSource {
public:
    virtual ~ProtocolHeaderSource() = default;
    virtual ProtocolHeader build(const std::vector<int>& referenceIndices) = 0;
};

// The "Протокол" button, disabled while the command runs.
class ProtocolButton {
public:
    virtual ~ProtocolButton() = default;
    virtual void setProtocolEnabled(bool enabled) = 0;
};

struct ProtocolServices {
    const VeskFunctions& vesk;
    Prompter& prompter;
    DocumentOpener& opener;
    KtprDialogRunner& ktprDialog;
    ProtocolHeaderSource& headers;
    ProtocolButton& button;
    const Clock& clock;
    QString programDir;  // ends with "/"; the templates are in its "plug-ins/"
    QString outputDir;   // where the filled protocols are saved: the temporary folder
};

class ProtocolCommand {
public:
    explicit ProtocolCommand(ProtocolServices services) : services_(std::move(services)) {}

    // Runs the command on the GUI thread; gives the saved file's path, empty when none was saved.
    QString run(const ProtocolRequest& request);

private:
    void tell(const QString& message);
    QString write(const ProtocolRequest& request);

    ProtocolServices services_;
};

}  // namespace workstation::report
