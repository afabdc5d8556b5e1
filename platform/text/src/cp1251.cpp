/*
 * Converts between Windows-1251 bytes and Unicode. Bytes below 0x80 map to themselves, and the
 * upper half goes through one 128-entry table, which is inverted on first use for encoding. UTF-8
 * text is decoded one character at a time, and each character becomes one byte or '?'.
 * Upper-casing works on Unicode characters and is cached as a 256-entry byte table, so a case-free
 * comparison costs one lookup per byte.
 */
#include "platform/text/cp1251.h"

#include <array>
#include <cstdint>

namespace platform::text {
namespace {

// Unicode characters of the bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Written for each UTF-8 character that has no byte and for each byte of a rejected UTF-8
// sequence.
constexpr char kUnmappable = '?';

// The upper half indexes kUpperHalf at byte - 0x80, so byte 0xC0 reads entry 64.
char32_t toUnicode(unsigned char byte)
{
    return byte < 0x80 ? char32_t{byte} : char32_t{kUpperHalf[byte - 0x80]};
}

// The byte of a character, or '?' when Windows-1251 has none; a table, since whole files pass here.
char fromUnicode(char32_t c)
{
    if (c < 0x80) return static_cast<char>(c);
    // The largest code in kUpperHalf, so the reverse table covers every mapped character and
    // anything above it is unmappable without a lookup.
    constexpr char32_t highest = 0x2122;
    // Built once on first use: every slot starts as '?', then each table entry writes its byte at
    // its own code point.
    static const std::array<char, highest + 1> kTable = [] {
        std::array<char, highest + 1> t{};
        t.fill(kUnmappable);
        for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
            t[kUpperHalf[i]] = static_cast<char>(0x80 + i);
        return t;
    }();
    return c <= highest ? kTable[c] : kUnmappable;
}

// Works on code points by fixed offsets: small Latin letters and the 0x0430 row sit 0x20 above
// their capitals, and the 0x0450 row sits 0x50 above the 0x0400 row. Every other character comes
// back unchanged.
char32_t upperUnicode(char32_t c)
{
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    if (c == 0x0491) return 0x0490;
    return c;
}

const std::array<char, 256>& upperTable()
{
    static const std::array<char, 256> kTable = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            char32_t upper = upperUnicode(toUnicode(static_cast<unsigned char>(b)));
            // A byte whose character has no upper form keeps itself, and only changed characters
            // are looked up back to a byte.
            t[b] = upper == toUnicode(static_cast<unsigned char>(b)) ? static_cast<char>(b) : fromUnicode(upper);
        }
        return t;
    }();
    return kTable;
}

// Three bytes at most are enough, because this is only fed toUnicode results, all of them below
// 0x10000.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at `pos` and advances past it; an invalid, overlong or
// surrogate sequence yields nothing and advances by one byte.
bool nextUtf8(std::string_view text, std::size_t& pos, char32_t& c)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    // The lead byte fixes the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3 and
    // 11110xxx gives 4. A continuation byte or 0xF8 and above gives 0. The caller must keep pos
    // below text.size().
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return false;
    }
    static constexpr char32_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t value = lead & kLeadMask[length];
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // "\xC0\x80" decodes to 0, which is below the 0x80 a two-byte form needs, so it is rejected.
    // Each of its two bytes then fails in turn, giving two '?'.
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += length;
    c = value;
    return true;
}

}  // namespace

char32_t cp1251ToUnicode(unsigned char byte)
{
    return toUnicode(byte);
}

char unicodeToCp1251(char32_t c)
{
    return fromUnicode(c);
}

std::string utf8ToCp1251(std::string_view utf8)
{
    std::string out;
    // Each character consumes at least one input byte and emits exactly one, so the output never
    // grows past the input.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        out += nextUtf8(utf8, pos, c) ? fromUnicode(c) : kUnmappable;
    }
    return out;
}

std::string cp1251ToUtf8(std::string_view cp1251)
{
    std::string out;
    // A hint only: Cyrillic takes two UTF-8 bytes per byte, and table codes from 0x800 upward take
    // three.
    out.reserve(cp1251.size() * 2);
    for (char b : cp1251)
        appendUtf8(out, toUnicode(static_cast<unsigned char>(b)));
    return out;
}

char upperCp1251(char c)
{
    return upperTable()[static_cast<unsigned char>(c)];
}

std::string upperCp1251(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = upperCp1251(c);
    return out;
}

bool equalsNoCaseCp1251(std::string_view a, std::string_view b)
{
    // Every character is one byte, so texts of different lengths can never match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperCp1251(a[i]) != upperCp1251(b[i])) return false;
    return true;
}

}  // namespace platform::text
