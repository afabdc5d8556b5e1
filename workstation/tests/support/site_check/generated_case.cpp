/*
 * Checks one generated case from a single stream of choices. The kind is picked first, then the
 * inputs are generated, and the site edit is made when the run hook calls the edit lambda. That
 * lambda records the edit and a copy of the edited package. The run's file, the operator texts and
 * the harness's saved files are then checked against the rules, using the edited template's own
 * sheet as the reference.
 */
#include "generated_case.h"

#include "edited_template_run.h"
#include "generated_inputs.h"
#include "site_rules.h"

namespace workstation::testing {
namespace {

// Indexed by between(0, 3), so the list must keep exactly these four entries.
const char* const kKinds[] = {"resistance", "thermocouple", "current", "ktpr"};

}  // namespace

CaseReport checkGeneratedCase(Choices& choices)
{
    const std::string kind = kKinds[choices.between(0, 3)];
    SiteEdit edit;
    platform::sheet::Package edited;
    // runOnEditedTemplate owns the package it edits. The lambda therefore keeps the edit's markers
    // and references and a copy of the edited package, both needed once the run is over.
    const auto editAsSite = [&](platform::sheet::Package& package) {
        edit = editAsASite(choices, kind, package);
        edited = package;
    };
    const GeneratedInputs inputs = generateInputs(choices, kind);
    const auto giveInputs = [&inputs](ProtocolHarness& harness) {
        harness.headers.texts = inputs.header;
        harness.ktprDialog.answer = inputs.ktpr;
    };
    const TemplateRunResult result =
        runOnEditedTemplate(kind, editAsSite, giveInputs, makeRequest(inputs.verification));
    // The description uses edit.summary after the run, because the edit happens only when the
    // template is read. If the template is missing, the summary stays empty.
    CaseReport report{kind + ": " + edit.summary + "; " + inputs.summary, {}};
    if (!result.ran) {
        report.findings.push_back(result.failure);
        return report;
    }
    std::string error;
    // The rules compare the saved protocol with the template as edited, read by the same reader as
    // the saved file.
    const auto site = readSheetOf(edited, error);
    if (!site) {
        report.findings.push_back("the edited template does not read: " + error);
        return report;
    }
    const ProtocolHarness& harness = *result.ran->harness;
    const CommandOutcome outcome{result.ran->file, result.ran->told, harness.savedFiles(), harness.outputDir()};
    report.findings = brokenRules(edit, *site, outcome);
    // Refused means no protocol file was written, whatever the findings are.
    report.refused = outcome.file.isEmpty();
    return report;
}

}  // namespace workstation::testing
