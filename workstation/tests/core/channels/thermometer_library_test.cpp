/*
 * Checks ThermometerLibrary's naming rules and how it is stored in the program's ini file. Names
 * compare without regard to case, and a new default name takes the smallest free number.
 * checkRename refuses texts that could not stand as an ini key or value. Loading reads the
 * thermometer section's entries in file order whatever their keys say, and saving writes them back
 * under keys numbered from zero.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../temp_file.h"
#include "core/channels/thermometer_library.h"
#include "core/program/program_ini.h"
#include "core/text/cp1251_text.h"

namespace workstation {
namespace {

// Appends one thermometer per name at the end, renaming each one at the position insert returns.
void addNamed(ThermometerLibrary& library, const QStringList& names)
{
    for (const QString& name : names)
        library.rename(library.insert(library.count()), name);
}

TEST(ThermometerNames, ANewNameTakesTheSmallestFreeNumberIgnoringCase)
{
    ThermometerLibrary library;
    addNamed(library, {QStringLiteral("термометр 1"), QStringLiteral("Термометр 3")});
    // Numbers 1 and 3 are taken, one of them in lower case, so 2 is the smallest free number.
    EXPECT_EQ(library.newName(), QStringLiteral("Термометр 2"));
    // Lookup ignores case: the upper-case text finds the second entry at index 1.
    EXPECT_EQ(library.indexOf(QStringLiteral("ТЕРМОМЕТР 3")), 1);
}

struct RenameCase {
    const char* name;
    QString typed;
    QString stored;   // the name kept when accepted
    QString refusal;  // part of the message when refused
};

class Rename : public ::testing::TestWithParam<RenameCase> {};

TEST_P(Rename, RefusesWhatCannotBeANameOrAKey)
{
    ThermometerLibrary library;
    addNamed(library, {QStringLiteral("Термометр 1"), QStringLiteral("Ёлка"), QStringLiteral("Мой")});
    // The third entry, "Мой", is renamed, so its own name in another case does not count as a
    // duplicate.
    const ThermometerLibrary::NameCheck check = library.checkRename(2, GetParam().typed);
    if (GetParam().refusal.isEmpty()) {
        // An empty problem means the rename was accepted, with the trimmed text as the name.
        EXPECT_FALSE(check.problem) << check.problem->toStdString();
        EXPECT_EQ(check.name, GetParam().stored);
    } else {
        ASSERT_TRUE(check.problem);
        // Only a fragment of the refusal message is matched, so the wording around it can change.
        EXPECT_TRUE(check.problem->contains(GetParam().refusal)) << check.problem->toStdString();
    }
}

// "ёЛКА" clashes with "Ёлка", so the case-free comparison covers ё as well; " a " is accepted
// trimmed to "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, Rename,
    ::testing::Values(RenameCase{"bar", QStringLiteral("a|b"), {}, QStringLiteral("|")},
                      RenameCase{"equals", QStringLiteral("a=b"), {}, QStringLiteral("=")},
                      RenameCase{"leading_bracket", QStringLiteral("[a"), {}, QStringLiteral("[")},
                      RenameCase{"leading_semicolon", QStringLiteral(";a"), {}, QStringLiteral(";")},
                      RenameCase{"line_break", QStringLiteral("a\nb"), {}, QStringLiteral("Перевод строки")},
                      RenameCase{"not_cp1251", QStringLiteral("a\u4e2d"), {}, QStringLiteral("символы")},
                      RenameCase{"blank_only", QStringLiteral("   "), {}, QStringLiteral("не задано")},
                      RenameCase{"other_case", QStringLiteral("термометр 1"), {}, QStringLiteral("уже существует")},
                      RenameCase{"yo_case", QStringLiteral("ёЛКА"), {}, QStringLiteral("уже существует")},
                      RenameCase{"trimmed", QStringLiteral(" a "), QStringLiteral("a"), {}},
                      RenameCase{"own_name_other_case", QStringLiteral("МОЙ"), QStringLiteral("МОЙ"), {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ThermometerStorage, ReadByPositionWhateverTheKeysAndWrittenInOrder)
{
    QTemporaryDir dir;
    const ProgramIni ini(dir.path() + QLatin1Char('/'));
    // The section is written in Windows-1251 with two entries whose keys, 5 and 2, are out of
    // order and skip numbers; the second entry is not a thermometer line.
    const std::string stored =
        toCp1251(QStringLiteral("[Exemplary Termometers]\n"
                                "Thermometer 5=|Пятый|0|1||||0|0;0;0;0;0;0;0;0;0;0;0;0|\n"
                                "Thermometer 2=broken\n"));
    ASSERT_TRUE(testing::writeFixture(ini.path(), QByteArray::fromStdString(stored)));
    ThermometerLibrary library;
    library.load(ini.open());
    // Both entries take a place: the unreadable one is kept under the name T1.
    ASSERT_EQ(library.count(), 2);
    EXPECT_EQ(library.at(0).name, QStringLiteral("Пятый"));
    EXPECT_EQ(library.at(0).kind, KindThermocouple);
    EXPECT_EQ(library.at(1).name, QStringLiteral("T1"));

    IniDocument file = ini.open();
    // library.save fills the document and file.save writes it, so both must succeed before the
    // keys are read back.
    ASSERT_TRUE(library.save(file));
    ASSERT_TRUE(file.save());
    // The keys are rewritten as Thermometer 0 and Thermometer 1 in load order, replacing 5 and 2.
    EXPECT_EQ(ini.keys(ini_sections::kThermometers),
              (QStringList{QStringLiteral("Thermometer 0"), QStringLiteral("Thermometer 1")}));
    ThermometerLibrary again;
    again.load(ini.open());
    // Loading the saved file again gives the same text for the first thermometer.
    EXPECT_EQ(again.at(0).toString(), library.at(0).toString());
}

}  // namespace
}  // namespace workstation
