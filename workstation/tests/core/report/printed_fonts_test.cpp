// A site's template whose fonts are larger than the shipped 10 pt, or whose default row height is
// smaller than a line: the longest information line printed by LibreOffice to PDF still shows
// every word, down to its last.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>

#include "office_conversion.h"
#include "platform/sheet/package.h"
#include "protocol_harness.h"

namespace workstation::testing {
namespace {

// About 6,500 characters, more than the tallest row shows: numbered words, each its own.
QString longestLine()
{
    QString line;
    for (int word = 1; line.size() < 6500; ++word)
        line += QStringLiteral("слово%1 ").arg(word);
    return line.trimmed();
}

void replaceAll(std::string& xml, const std::string& from, const std::string& to)
{
    for (std::size_t at = xml.find(from); at != std::string::npos; at = xml.find(from, at + to.size()))
        xml.replace(at, from.size(), to);
}

struct SiteFonts {
    const char* name;
    const char* fontSize;       // every font of the template's styles
    const char* defaultHeight;  // the sheet's default row height
};

// The resistance template with the site's fonts and default row height, in a program folder of
// its own.
QString siteProgramFolder(const QTemporaryDir& work, const SiteFonts& site)
{
    const QString folder = work.filePath(QString::fromLatin1(site.name));
    QDir(folder).mkpath(QStringLiteral("plug-ins"));
    auto package = platform::sheet::readPackage(VESK_BIN_DIR "/plug-ins/resistance.xlsx").package;
    if (!package) return {};
    replaceAll(package->find("xl/styles.xml")->bytes, "<sz val=\"10\"/>",
               std::string("<sz val=\"") + site.fontSize + "\"/>");
    replaceAll(package->find("xl/worksheets/sheet1.xml")->bytes, "defaultRowHeight=\"12.75\"",
               std::string("defaultRowHeight=\"") + site.defaultHeight + "\"");
    const std::string path = (folder + QStringLiteral("/plug-ins/resistance.xlsx")).toStdString();
    if (!platform::sheet::writePackageAsNew(*package, path).empty()) return {};
    return folder + QLatin1Char('/');
}

TEST(PrintedFontsTest, TheLongestLinePrintsWholeInTheSitesFonts)
{
    const SiteFonts sites[] = {
        {"fonts-14pt", "14", "12.75"}, {"rows-6pt", "10", "6"}, {"fonts-20pt-rows-6pt", "20", "6"}};
    QTemporaryDir work;
    QStringList inputs;
    for (const SiteFonts& site : sites) {
        const QString program = siteProgramFolder(work, site);
        ASSERT_FALSE(program.isEmpty()) << site.name;
        ProtocolHarness harness(program);
        std::vector<Transducer> thermometers;
        for (int k = 0; k < 4; ++k)
            thermometers.push_back(pt100(k, QStringLiteral("2024-%1").arg(k)));
        const QString saved = harness.run(
            makeRequest({{0, 100}, thermometers, false, QStringLiteral("|") + longestLine() + QStringLiteral("|")}));
        const QString input = work.filePath(QString::fromLatin1(site.name) + QStringLiteral(".xlsx"));
        ASSERT_TRUE(!saved.isEmpty() && QFile::copy(saved, input)) << site.name;
        inputs.append(input);
    }
    const QString out = work.filePath(QStringLiteral("pdf"));
    const QString failure = convertWithOffice(inputs, QStringLiteral("pdf"), work.path(), out);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    const QString line = longestLine().remove(QRegularExpression(QStringLiteral("\\s")));
    const QString lastWord = longestLine().section(QLatin1Char(' '), -1);
    for (const SiteFonts& site : sites) {
        SCOPED_TRACE(site.name);
        const PdfRead read = readPdf(out + QLatin1Char('/') + site.name + QStringLiteral(".pdf"), work.path());
        ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        QString printed;
        for (const PdfPage& page : read.pages)
            printed += page.text;
        EXPECT_TRUE(printed.contains(lastWord)) << "no " << lastWord.toStdString();
        EXPECT_TRUE(printed.remove(QRegularExpression(QStringLiteral("\\s"))).contains(line))
            << "the line does not print whole";
    }
}

}  // namespace
}  // namespace workstation::testing
