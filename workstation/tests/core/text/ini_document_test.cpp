/*
 * Checks that replacing a whole INI section is all or nothing. When one entry cannot be written,
 * the call fails, names the section, key and file path, and leaves the section as it was.
 */
#include "core/text/ini_document.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "temp_file.h"

namespace workstation {
namespace {

TEST(IniDocumentTest, AReplacedSectionWithAnEntryTheFileCannotHoldNamesItAndChangesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.ini"));
    ASSERT_TRUE(testing::writeFixture(path, "[Measuring]\r\nDrift=0.5\r\n"));
    IniDocument file = IniDocument::open(path);
    // The second entry, Термометр, has a value with a line break in it, and the test name says the
    // file cannot hold such an entry.
    const OpResult refused = file.replaceSection(
        QStringLiteral("Measuring"),
        {{QStringLiteral("Drift"), QStringLiteral("1")}, {QStringLiteral("Термометр"), QStringLiteral("две\nстроки")}});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, QStringLiteral("ключ [Measuring] Термометр не может быть записан в файл %1").arg(path));
    // The storable first entry was not applied either: Drift still reads 0.5, not 1.
    EXPECT_EQ(file.entries(QStringLiteral("Measuring")),
              (IniEntries{{QStringLiteral("Drift"), QStringLiteral("0.5")}}));
}

}  // namespace
}  // namespace workstation
