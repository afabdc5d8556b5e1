#pragma once
// Protocols written from a template a site has edited: the built template with its worksheet part
// changed by an edit, the command run on a thread of its own under a time limit, so that a
// layout that never ends fails the test instead of holding the suite.
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edited_template_run.h"
#include "platform/sheet/workbook.h"
#include "protocol_harness.h"

namespace workstation::testing {

using Edit = std::function<void(std::string& sheetXml)>;
// An edit of any part of the template: names, drawings and the like.
using BookEdit = PackageEdit;

void replaceOnce(std::string& xml, const std::string& from, const std::string& to);
Edit replacing(std::string from, std::string to);
// The cells' own rows kept; `rows` go at the end of the sheet's data.
Edit appendingRows(std::string rows);

// Four Pt100 at 0 and 100 °C.
Verification fourThermometers(QString info = {});
// Twenty-four points of four thermocouples, more than one page holds.
Verification manyPoints();

struct Saved {
    std::unique_ptr<platform::sheet::Workbook> workbook;
    platform::sheet::Worksheet* sheet = nullptr;
    std::string sheetXml;               // the saved worksheet part as written
    int headingRow = 0;                 // the print title row the saved workbook names; 0 for none
    QStringList told;                   // what the command told the operator
    platform::sheet::Package package;   // the saved file's parts
    std::vector<std::string> problems;  // what the strict check finds in the saved file
};

// The command on a program folder whose template of `kind` is the built one edited by `edit`.
// A command that writes no protocol is a test failure.
Saved protocolFrom(const char* kind, const Edit& edit, const Verification& verification,
                   const HarnessSetup& setUp = {});
// The same where no protocol is expected: what the command told the operator.
QStringList refusalFrom(const char* kind, const Edit& edit, const Verification& verification,
                        const HarnessSetup& setUp = {});
// The same with the template's parts edited.
Saved protocolFromBook(const char* kind, const BookEdit& edit, const Verification& verification,
                       const HarnessSetup& setUp = {});
QStringList refusalFromBook(const char* kind, const BookEdit& edit, const Verification& verification,
                            const HarnessSetup& setUp = {});

}  // namespace workstation::testing
