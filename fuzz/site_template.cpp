// A shipped protocol template edited as a site could edit it in a spreadsheet program (merges,
// the site's own texts, a print area and other names, formulas, conditional formats, data
// validations, hyperlinks, fonts, hidden columns, a default row height) and random protocol
// inputs, chosen by the input's bytes through the generator the table test uses with fixed seeds.
// The protocol command must either refuse in Russian, naming the site's cell, and leave no file,
// or save a protocol that shows all it holds, keeps and shows every text of the site, points at
// the same contents as the template did, gives wrapped texts the height of their font and passes
// the strict check. The command runs on the libraries and templates of a regular build
// (VESK_PROGRAM_DIR), since a fuzz build has no shared libraries.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz_check.h"
#include "generated_case.h"
#include "gui_application.h"

using vesk::fuzz::require;
using namespace workstation::testing;

namespace {

class FuzzedChoices : public Choices {
public:
    explicit FuzzedChoices(FuzzedDataProvider& input) : input_(input) {}
    int between(int low, int high) override { return input_.ConsumeIntegralInRange(low, high); }

private:
    FuzzedDataProvider& input_;
};

}  // namespace

// The font library keeps a cache of its own for the process's life, which the leak check would
// take for a leak of the program's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ensureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider input(bytes, size);
    FuzzedChoices choices(input);
    const CaseReport report = checkGeneratedCase(choices);
    if (!report.findings.empty()) {
        std::fprintf(stderr, "%s\n", report.description.c_str());
        for (const std::string& finding : report.findings)
            std::fprintf(stderr, "  %s\n", finding.c_str());
    }
    require(report.findings.empty(), report.findings.empty() ? "" : report.findings.front());
    return 0;
}
