/*
 * Checks the Windows-1251 conversions through UTF-8 with parameterized cases for encoding,
 * upper-casing and case-free comparison. Two full-range checks cover every byte surviving a trip
 * through UTF-8 and the 0xC0 to 0xFF block decoding to the alphabet in order. Upper-case and
 * comparison cases are written in UTF-8 and encoded first, so they also depend on utf8ToCp1251.
 */
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

struct Encoding {
    std::string utf8;
    std::string cp1251;
};

class Cp1251Encoding : public testing::TestWithParam<Encoding> {};

TEST_P(Cp1251Encoding, ConvertsToWindows1251)
{
    EXPECT_EQ(utf8ToCp1251(GetParam().utf8), GetParam().cp1251);
}

// Characters without a byte become one '?' each, even a four-byte one. Invalid UTF-8 gives one '?'
// per rejected byte, so a truncated lead gives one, an overlong pair two and an encoded surrogate
// three.
INSTANTIATE_TEST_SUITE_P(Cases, Cp1251Encoding,
                         testing::Values(Encoding{"Ostra 3.06", "Ostra 3.06"},
                                         Encoding{"Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"}, Encoding{"Ёё", "\xA8\xB8"},
                                         Encoding{"№ 5 °C",
                                                  "\xB9 5 \xB0"
                                                  "C"},
                                         Encoding{"Ђ€‰—", "\x80\x88\x89\x97"}, Encoding{"日é", "??"},
                                         Encoding{"😀x", "?x"},
                                         Encoding{"\xFF"
                                                  "a\xD0",
                                                  "?a?"},
                                         Encoding{"\xC0\x80", "??"}, Encoding{"\xED\xA0\x80", "???"}));

// Holds only if each byte's character encodes back to that same byte, which needs distinct table
// entries.
TEST(Cp1251, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(all)), all);
}

TEST(Cp1251, CyrillicBlockDecodesToTheAlphabet)
{
    std::string block;
    for (int b = 0xC0; b <= 0xFF; ++b)
        block += static_cast<char>(b);
    EXPECT_EQ(cp1251ToUtf8(block), "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя");
}

struct CaseFold {
    std::string utf8;
    std::string upperUtf8;
};

class Cp1251Upper : public testing::TestWithParam<CaseFold> {};

TEST_P(Cp1251Upper, FoldsLatinAndCyrillic)
{
    std::string upper = upperCp1251(utf8ToCp1251(GetParam().utf8));
    EXPECT_EQ(cp1251ToUtf8(upper), GetParam().upperUtf8);
}

// The letters of the 0x0450 row and 0x0491 fold too, while signs, digits and the underscore stay
// as they are.
INSTANTIATE_TEST_SUITE_P(Cases, Cp1251Upper,
                         testing::Values(CaseFold{"абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
                                                  "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
                                         CaseFold{"АБВ abc xyz", "АБВ ABC XYZ"},
                                         CaseFold{"ґєіїўђѓљњќћџјѕ", "ҐЄІЇЎЂЃЉЊЌЋЏЈЅ"}, CaseFold{"№°«»µ1_", "№°«»µ1_"}));

struct Comparison {
    std::string a;
    std::string b;
    bool equal;
};

class Cp1251NoCase : public testing::TestWithParam<Comparison> {};

TEST_P(Cp1251NoCase, ComparesIgnoringCase)
{
    EXPECT_EQ(equalsNoCaseCp1251(utf8ToCp1251(GetParam().a), utf8ToCp1251(GetParam().b)), GetParam().equal);
}

// 'е' and 'ё' stay different letters, and a trailing blank fails on length alone.
INSTANTIATE_TEST_SUITE_P(Cases, Cp1251NoCase,
                         testing::Values(Comparison{"Тип ТСП", "тИП тсп", true}, Comparison{"ёлка", "ЁЛКА", true},
                                         Comparison{"Common", "COMMON", true}, Comparison{"", "", true},
                                         Comparison{"е", "ё", false}, Comparison{"abc", "abd", false},
                                         Comparison{"abc", "ab", false}, Comparison{"a", "A ", false}));

}  // namespace
}  // namespace platform::text
