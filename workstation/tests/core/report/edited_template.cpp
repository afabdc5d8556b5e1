#include "edited_template.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <optional>
#include <regex>
#include <thread>

#include "platform/sheet/package.h"
#include "platform/sheet/workbook_check.h"

namespace workstation::testing {
namespace {

constexpr auto kTimeOut = std::chrono::seconds(20);

// The first row of "'Лист1'!$N:$M", the print titles a saved workbook part names.
int titleRowOf(const std::string& workbookXml)
{
    static const std::regex titles("_xlnm\\.Print_Titles\"[^>]*>[^<]*!\\$([0-9]+):");
    std::smatch found;
    return std::regex_search(workbookXml, found, titles) ? std::stoi(found[1]) : 0;
}

struct Ran {
    std::shared_ptr<ProtocolHarness> harness;  // keeps the output folder that holds the file
    QString file;                              // empty when no protocol was written
    QStringList told;
};

// The folder and the harness stay with the thread, which a test that timed out leaves behind.
std::optional<Ran> run(const char* kind, const BookEdit& edit, const Verification& verification)
{
    auto folder = std::make_shared<QTemporaryDir>();
    QDir(folder->path()).mkpath(QStringLiteral("plug-ins"));
    auto package = platform::sheet::readPackage(std::string(VESK_BIN_DIR "/plug-ins/") + kind + ".xlsx").package;
    if (!package) {
        ADD_FAILURE() << "no built template " << kind;
        return std::nullopt;
    }
    edit(*package);
    const QString path = folder->filePath(QStringLiteral("plug-ins/%1.xlsx").arg(QString::fromLatin1(kind)));
    EXPECT_EQ(platform::sheet::writePackageAsNew(*package, path.toStdString()), platform::sheet::FileError{});

    auto harness = std::make_shared<ProtocolHarness>(folder->path() + QLatin1Char('/'));
    // A KTPR protocol fills the template's own three table rows.
    harness->ktprDialog.answer =
        report::KtprHandOver{false, false, 0.0L, {0.0L, 50.0L, 100.0L}, {1.0L, 1.0L, 1.0L}, {0.5L, 0.5L, 0.5L}};
    std::promise<Ran> done;
    std::future<Ran> ran = done.get_future();
    std::thread([folder, harness, request = makeRequest(verification), done = std::move(done)]() mutable {
        QString file = harness->run(request);
        done.set_value({harness, file, harness->prompter.texts()});
    }).detach();
    if (ran.wait_for(kTimeOut) != std::future_status::ready) {
        ADD_FAILURE() << "the protocol command did not end within " << kTimeOut.count() << " s";
        return std::nullopt;
    }
    return ran.get();
}

BookEdit sheetEdit(const Edit& edit)
{
    return [edit](platform::sheet::Package& package) { edit(package.find("xl/worksheets/sheet1.xml")->bytes); };
}

}  // namespace

void replaceOnce(std::string& xml, const std::string& from, const std::string& to)
{
    const std::size_t at = xml.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    xml.replace(at, from.size(), to);
}

Edit replacing(std::string from, std::string to)
{
    return [from, to](std::string& xml) { replaceOnce(xml, from, to); };
}

Edit appendingRows(std::string rows)
{
    return replacing("</sheetData>", rows + "</sheetData>");
}

std::vector<long double> steps(int count, long double first, long double step)
{
    std::vector<long double> values;
    for (int j = 0; j < count; ++j)
        values.push_back(first + step * j);
    return values;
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
    return {steps(24, 100.0L, 10.0L), list};
}

Saved protocolFrom(const char* kind, const Edit& edit, const Verification& verification)
{
    return protocolFromBook(kind, sheetEdit(edit), verification);
}

QStringList refusalFrom(const char* kind, const Edit& edit, const Verification& verification)
{
    return refusalFromBook(kind, sheetEdit(edit), verification);
}

Saved protocolFromBook(const char* kind, const BookEdit& edit, const Verification& verification)
{
    const std::optional<Ran> ran = run(kind, edit, verification);
    if (!ran) return {};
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
    EXPECT_NE(result.sheet, nullptr);
    return result;
}

QStringList refusalFromBook(const char* kind, const BookEdit& edit, const Verification& verification)
{
    const std::optional<Ran> ran = run(kind, edit, verification);
    if (!ran) return {};
    EXPECT_TRUE(ran->file.isEmpty()) << "a protocol was written: " << ran->file.toStdString();
    return ran->told;
}

}  // namespace workstation::testing
