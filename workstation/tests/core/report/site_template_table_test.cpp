// Shipped templates edited at random as a site could edit them, with random protocol inputs: for
// every seed of a fixed table the protocol keeps every rule of a site's template, or is refused
// in Russian naming the site's cell. A finding names its seed, which replays it alone:
// --gtest_filter=*Table* with VESK_SITE_SEED=<seed>.
//
// Disabled until the program keeps the rules: --gtest_also_run_disabled_tests runs it.
#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdint>
#include <iostream>
#include <map>
#include <string>

#include "generated_case.h"
#include "gui_application.h"

namespace workstation::testing {
namespace {

constexpr std::uint32_t kSeeds = 300;
// A hidden column hides every cell of it: the first findings of a seed tell enough.
constexpr std::size_t kFindingsShown = 12;

// The rule's tag of a finding: "P1".."P5", or its first word.
std::string tagOf(const std::string& finding)
{
    return finding.substr(0, finding.find_first_of(" :"));
}

TEST(SiteTemplateTableTest, EveryGeneratedSiteTemplateKeepsTheRules)
{
    ensureGuiApplication();
    const QByteArray only = qgetenv("VESK_SITE_SEED");
    const std::uint32_t first = only.isEmpty() ? 1 : only.toUInt();
    const std::uint32_t last = only.isEmpty() ? kSeeds : first;
    std::map<std::string, int> seedsPerRule;
    int refused = 0;
    for (std::uint32_t seed = first; seed <= last; ++seed) {
        SeededChoices choices(seed);
        const CaseReport report = checkGeneratedCase(choices);
        refused += report.refused ? 1 : 0;
        if (report.findings.empty()) continue;
        std::string told;
        std::map<std::string, bool> rules;
        for (std::size_t i = 0; i < report.findings.size(); ++i) {
            if (i < kFindingsShown) told += "\n  " + report.findings[i];
            rules[tagOf(report.findings[i])] = true;
        }
        if (report.findings.size() > kFindingsShown)
            told += "\n  and " + std::to_string(report.findings.size() - kFindingsShown) + " more";
        for (const auto& [rule, broken] : rules)
            ++seedsPerRule[rule];
        ADD_FAILURE() << "seed " << seed << " (" << report.description << "):" << told;
    }
    // Refused protocols are checked by their message only: the rest is what tests the layout.
    std::cout << refused << " of " << last - first + 1 << " protocols refused\n";
    for (const auto& [rule, seeds] : seedsPerRule)
        std::cout << rule << " broken on " << seeds << " seeds\n";
}

}  // namespace
}  // namespace workstation::testing
