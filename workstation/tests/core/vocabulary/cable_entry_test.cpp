/*
 * Checks the two display forms of a current-cable number, a short one and a long one, and that
 * numberOf turns either form back into the bare number. The parameterised suite makes this round
 * trip for the first and the last two-digit number, and also on upper-cased short text. The plain
 * test lists near-miss texts that must give an empty number.
 */
#include <gtest/gtest.h>

#include "core/vocabulary/cable_entry.h"

namespace workstation {
namespace {

// One round-trip case, with all texts in UTF-8; name only labels the generated test.
struct CableEntryCase {
    const char* name;
    const char* number;
    const char* shortText;
    const char* longText;
};

class CableEntries : public ::testing::TestWithParam<CableEntryCase> {};

TEST_P(CableEntries, AreBuiltFromTheNumberAndGiveItBack)
{
    const QString number = QString::fromUtf8(GetParam().number);
    const QString shortText = cable_entry::shortText(number);
    const QString longText = cable_entry::longText(number);
    EXPECT_EQ(shortText, QString::fromUtf8(GetParam().shortText));
    EXPECT_EQ(longText, QString::fromUtf8(GetParam().longText));
    EXPECT_EQ(cable_entry::numberOf(shortText), number);
    EXPECT_EQ(cable_entry::numberOf(longText), number);
    EXPECT_EQ(cable_entry::numberOf(shortText.toUpper()), number) << "letter case";
}

INSTANTIATE_TEST_SUITE_P(Numbers, CableEntries,
                         ::testing::Values(CableEntryCase{"First", "01", "каб. 01", "токовый кабель № 01"},
                                           CableEntryCase{"Last", "99", "каб. 99", "токовый кабель № 99"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CableEntry, ATextThatIsNoCableEntryHasNoNumber)
{
    // These are the empty text, the prefix alone, another word, another unit, and a correct entry
    // behind a leading space, so a leading blank is not skipped.
    for (const char* text : {"", "каб.", "кабель 01", "15 Ом", " каб. 01"})
        EXPECT_EQ(cable_entry::numberOf(QString::fromUtf8(text)), QString()) << text;
}

}  // namespace
}  // namespace workstation
