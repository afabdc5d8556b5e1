/*
 * Converts cell text between UTF-8 and its stored form, in which control characters are written as
 * "_xHHHH_" escapes of their code. Encoding escapes each control byte other than tab and newline,
 * and also DEL. It also escapes the leading underscore of any text that already looks like an
 * escape, so decoding gives back the original. Decoding turns every escape back into its
 * character, written as UTF-8.
 */
#include "platform/sheet/cell_text.h"

#include <cstdio>

namespace platform::sheet {
namespace {

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// "_xHHHH_" starting at i.
bool isEscapeAt(std::string_view text, std::size_t i)
{
    if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_') return false;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        if (!isHex(text[k])) return false;
    }
    return true;
}

std::string escape(unsigned code)
{
    char buffer[8];
    // Four uppercase hex digits between underscores: code 0x1F gives "_x001F_", whose seven
    // characters and terminator fill the buffer.
    std::snprintf(buffer, sizeof buffer, "_x%04X_", code);
    return buffer;
}

void appendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string encodeCellText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        // E.g. literal "_x0041_" is stored as "_x005F_x0041_", which decodes to "_" and then the
        // plain "x0041_".
        if (c == '_' && isEscapeAt(utf8, i)) {
            out += escape('_');
        } else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            out += escape(c);
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string decodeCellText(std::string_view stored)
{
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (isEscapeAt(stored, i)) {
            appendUtf8(out, static_cast<unsigned>(std::stoul(std::string(stored.substr(i + 2, 4)), nullptr, 16)));
            i += 6;
        } else {
            out += stored[i];
        }
    }
    return out;
}

}  // namespace platform::sheet
