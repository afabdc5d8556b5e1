#pragma once
// The protocol command on a program folder whose template of one kind is the built one edited as a
// site could edit it, run on a thread of its own under a time limit, so that a layout that never
// ends is a finding instead of a hang.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "command_harness.h"
#include "platform/sheet/package.h"

namespace workstation::testing {

using PackageEdit = std::function<void(platform::sheet::Package& templatePackage)>;
using HarnessSetup = std::function<void(ProtocolHarness& harness)>;

struct TemplateRun {
    std::shared_ptr<ProtocolHarness> harness;  // keeps the output folder that holds the file
    QString file;                              // empty when no protocol was written
    QStringList told;                          // what the command told the operator
};

struct TemplateRunResult {
    std::optional<TemplateRun> ran;
    std::string failure;  // why the command did not run or end, when it did not
};

// The built template of `kind` ("resistance"...) as the program reads it; none when it is missing.
std::optional<platform::sheet::Package> builtTemplate(const std::string& kind);

TemplateRunResult runOnEditedTemplate(const std::string& kind, const PackageEdit& edit, const HarnessSetup& setup,
                                      const report::ProtocolRequest& request);

}  // namespace workstation::testing
