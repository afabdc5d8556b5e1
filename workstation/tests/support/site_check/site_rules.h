#pragma once
// What must hold after the protocol command ran on a template a site edited. Either the protocol
// was refused in Russian, naming the site's cell (an A1 address) and nothing left in the output
// folder; or the saved protocol shows every text and number it holds (P1), holds every text of the
// site once and shows it (P2), points at the same contents as the template did (P3), gives every
// wrapped text the height its font needs (P4), and passes the strict check of workbooks (P5).
// Each finding begins with the rule's tag.
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "saved_sheet.h"
#include "site_edit.h"

namespace workstation::testing {

struct CommandOutcome {
    QString file;             // the saved protocol, empty when none
    QStringList told;         // what the command told the operator
    QStringList outputFiles;  // what the output folder holds
    QString outputDir;        // a path a message may name
};

// `site`: the template as the site left it, for the cell a refusal names.
std::vector<std::string> brokenRules(const SiteEdit& edit, const SavedSheet& site, const CommandOutcome& outcome);

}  // namespace workstation::testing
