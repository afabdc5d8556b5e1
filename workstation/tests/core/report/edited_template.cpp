/*
 * Runs the protocol command on a built template whose parts an edit has changed, and gathers what
 * it wrote. `run` calls `runOnEditedTemplate` with a KTPR dialog answer set before any caller
 * setup, and turns a command that did not run or end into a test failure. `protocolFromBook` reads
 * the written file three ways: as a workbook with its sheet "Лист1", as raw parts for the
 * worksheet XML and the print title row, and through the strict check. `refusalFromBook` expects
 * no file and returns the operator's messages.
 */
#include "edited_template.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "edited_template_run.h"
#include "platform/sheet/package.h"
#include "platform/sheet/workbook_check.h"

namespace workstation::testing {
namespace {

// The first row of "'Лист1'!$N:$M", the print titles a saved workbook part names.
int titleRowOf(const std::string& workbookXml)
{
    // Captures the first row number after "!$" in the Print_Titles name; for 'Лист1'!$26:$26 it
    // yields 26, and with no such name the function returns 0.
    static const std::regex titles("_xlnm\\.Print_Titles\"[^>]*>[^<]*!\\$([0-9]+):");
    std::smatch found;
    return std::regex_search(workbookXml, found, titles) ? std::stoi(found[1]) : 0;
}

// A command that did not run or end is a test failure.
std::optional<TemplateRun> run(const char* kind, const BookEdit& edit, const Verification& verification,
                               const HarnessSetup& setUp = {})
{
    // A KTPR protocol fills the template's own three table rows.
    const auto answer = [&setUp](ProtocolHarness& harness) {
        harness.ktprDialog.answer =
            report::KtprHandOver{false, false, 0.0L, {0.0L, 50.0L, 100.0L}, {1.0L, 1.0L, 1.0L}, {0.5L, 0.5L, 0.5L}};
        // The caller's setup runs after the default answer, so it can replace that answer.
        if (setUp) setUp(harness);
    };
    TemplateRunResult result = runOnEditedTemplate(kind, edit, answer, makeRequest(verification));
    if (!result.ran) ADD_FAILURE() << result.failure;
    return std::move(result.ran);
}

BookEdit sheetEdit(const Edit& edit)
{
    // Turns an edit of the worksheet text into an edit of the package, applied to the bytes of
    // xl/worksheets/sheet1.xml.
    return [edit](platform::sheet::Package& package) { edit(package.find("xl/worksheets/sheet1.xml")->bytes); };
}

}  // namespace

void replaceOnce(std::string& xml, const std::string& from, const std::string& to)
{
    const std::size_t at = xml.find(from);
    // A missing text fails the test and returns from this function only, leaving `xml` unchanged.
    ASSERT_NE(at, std::string::npos) << from;
    xml.replace(at, from.size(), to);
}

Edit replacing(std::string from, std::string to)
{
    return [from, to](std::string& xml) { replaceOnce(xml, from, to); };
}

Edit appendingRows(std::string rows)
{
    // The rows go in before "</sheetData>", after the rows already there.
    return replacing("</sheetData>", rows + "</sheetData>");
}

Verification fourThermometers(QString info)
{
    std::vector<Transducer> list;
    for (int k = 0; k < 4; ++k)
        list.push_back(pt100(k, QStringLiteral("2024-%1").arg(k)));
    return {{0, 100}, list, false, std::move(info)};
}

Verification manyPoints()
{
    std::vector<Transducer> list;
    for (int k = 0; k < 4; ++k) {
        Transducer t = pt100(k, QStringLiteral("2024-%1").arg(k));
        t.sensorType = SensorThermocouple;
        t.nshIndex = 0;
        t.tmin = QStringLiteral("0");
        t.tmax = QStringLiteral("1000");
        t.values = steps(24, 4.0L, 0.2L);
        list.push_back(t);
    }
    // Twenty-four reference temperatures, from 100 in steps of 10, one for each of the twenty-four
    // values every thermocouple holds.
    return {steps(24, 100.0L, 10.0L), list};
}

Saved protocolFrom(const char* kind, const Edit& edit, const Verification& verification, const HarnessSetup& setUp)
{
    return protocolFromBook(kind, sheetEdit(edit), verification, setUp);
}

QStringList refusalFrom(const char* kind, const Edit& edit, const Verification& verification, const HarnessSetup& setUp)
{
    return refusalFromBook(kind, sheetEdit(edit), verification, setUp);
}

Saved protocolFromBook(const char* kind, const BookEdit& edit, const Verification& verification,
                       const HarnessSetup& setUp)
{
    const std::optional<TemplateRun> ran = run(kind, edit, verification, setUp);
    if (!ran) return {};
    // An empty file name means the command wrote nothing; what it told the operator is put into
    // the failure message.
    if (ran->file.isEmpty()) {
        ADD_FAILURE() << "no protocol: " << ran->told.join(QLatin1Char('\n')).toStdString();
        return {};
    }
    Saved result;
    result.told = ran->told;
    result.workbook = std::move(platform::sheet::Workbook::openTemplate(ran->file.toStdString()).workbook);
    result.sheet = result.workbook ? result.workbook->sheet("Лист1") : nullptr;
    const auto written = platform::sheet::readPackage(ran->file.toStdString()).package;
    result.sheetXml = written->find("xl/worksheets/sheet1.xml")->bytes;
    result.headingRow = titleRowOf(written->find("xl/workbook.xml")->bytes);
    result.package = *written;
    result.problems = platform::sheet::checkWorkbook(ran->file.toStdString());
    // EXPECT rather than ASSERT, so the parts read above are still returned when the sheet is
    // missing.
    EXPECT_NE(result.sheet, nullptr);
    return result;
}

QStringList refusalFromBook(const char* kind, const BookEdit& edit, const Verification& verification,
                            const HarnessSetup& setUp)
{
    const std::optional<TemplateRun> ran = run(kind, edit, verification, setUp);
    if (!ran) return {};
    // What the command told the operator is returned even when a protocol was written, so the
    // caller can still check the messages.
    EXPECT_TRUE(ran->file.isEmpty()) << "a protocol was written: " << ran->file.toStdString();
    return ran->told;
}

}  // namespace workstation::testing
