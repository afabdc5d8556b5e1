/*
 * Scans a formula's text from left to right and finds each cell, area, whole-row and whole-column
 * reference, with any sheet prefix. It rebuilds the formula with each reference placed where the
 * caller's rewrite puts it. Rewriter copies strings, bracketed parts and error values untouched,
 * and reads words and quoted sheet names to find references. Each reference found is handed to the
 * rewrite, and the answer decides its new text. An unmovable answer, or any unclosed quote or
 * bracket, gives none for the whole formula. referenceText writes a reference for a new range in
 * its own shape and with its "$" signs.
 */
#include "formula_references.h"

namespace platform::sheet {
namespace {

// Three letters and seven digits bound the text of a column and a row before the kMaxColumn and
// kMaxRow checks, so the running value stays within int.
constexpr int kMaxColumnLetters = 3;
constexpr int kMaxRowDigits = 7;

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A byte of a name, a number or a reference; names may hold any letter of UTF-8.
bool isWordByte(char c)
{
    return isLetter(c) || isDigit(c) || c == '_' || c == '.' || c == '\\' || c == '?' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

std::size_t wordEnd(std::string_view f, std::size_t i)
{
    while (i < f.size() && isWordByte(f[i]))
        ++i;
    return i;
}

// After the closing quote of a string or a quoted sheet name, whose quote is doubled inside it.
std::optional<std::size_t> quotedEnd(std::string_view f, std::size_t i)
{
    const char quote = f[i];
    for (++i; i < f.size(); ++i) {
        if (f[i] != quote) continue;
        // A doubled quote stays inside the name: in 'It''s'!A1 the quoted part ends after the last
        // quote of 'It''s'.
        if (i + 1 < f.size() && f[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return std::nullopt;
}

// After the bracket that closes the one at i; a table column escapes a bracket with "'".
std::optional<std::size_t> bracketEnd(std::string_view f, std::size_t i)
{
    int depth = 0;
    for (; i < f.size(); ++i) {
        // The byte after "'" is skipped, so an escaped bracket neither opens nor closes a level.
        if (f[i] == '\'') {
            ++i;
        } else if (f[i] == '[') {
            ++depth;
        } else if (f[i] == ']' && --depth == 0) {
            return i + 1;
        }
    }
    return std::nullopt;
}

std::size_t errorEnd(std::string_view f, std::size_t i)
{
    for (++i; i < f.size() && (isLetter(f[i]) || isDigit(f[i]) || f[i] == '_' || f[i] == '/'); ++i) {}
    // An error value is "#" followed by letters, digits, "_" and "/", plus a closing "!" or "?":
    // "#REF!", "#N/A", "#DIV/0!", "#NAME?".
    return i < f.size() && (f[i] == '!' || f[i] == '?') ? i + 1 : i;
}

struct Part {
    int value = 0;
    bool fixed = false;
    std::size_t end = 0;
};

std::optional<Part> columnAt(std::string_view f, std::size_t i)
{
    Part part;
    part.fixed = i < f.size() && f[i] == '$';
    if (part.fixed) ++i;
    const std::size_t start = i;
    for (; i < f.size() && isLetter(f[i]); ++i) {
        // A fourth letter refuses the column before its value grows.
        if (i - start == kMaxColumnLetters) return std::nullopt;
        // Masking 0x20 uppercases the letter; columns count from A as 1, so "AB" gives 1*26 + 2 =
        // 28.
        part.value = part.value * 26 + (f[i] & ~0x20) - 'A' + 1;
    }
    // With no letters, or a column past kMaxColumn, the word is not a column and passes on as a
    // name.
    if (i == start || part.value > kMaxColumn) return std::nullopt;
    part.end = i;
    return part;
}

std::optional<Part> rowAt(std::string_view f, std::size_t i)
{
    Part part;
    part.fixed = i < f.size() && f[i] == '$';
    if (part.fixed) ++i;
    const std::size_t start = i;
    // A leading zero is refused, so "A0" and "A01" are not cells.
    if (i >= f.size() || f[i] == '0') return std::nullopt;
    for (; i < f.size() && isDigit(f[i]); ++i) {
        if (i - start == kMaxRowDigits) return std::nullopt;
        part.value = part.value * 10 + (f[i] - '0');
    }
    if (i == start || part.value > kMaxRow) return std::nullopt;
    part.end = i;
    return part;
}

struct CellPart {
    Part column;
    Part row;
};

std::optional<CellPart> cellAt(std::string_view f, std::size_t i)
{
    auto column = columnAt(f, i);
    if (!column) return std::nullopt;
    auto row = rowAt(f, column->end);
    if (!row) return std::nullopt;
    return CellPart{*column, *row};
}

// A reference ends where no name, function or table column goes on.
bool endsHere(std::string_view f, std::size_t i)
{
    // A "(" marks a function, a "!" a sheet name and a word byte a longer name, so neither
    // "LOG10(" nor "A1B" is read as a cell.
    return i >= f.size() || !(isWordByte(f[i]) || f[i] == '(' || f[i] == '[' || f[i] == '!');
}

struct Found {
    FormulaReference reference;
    std::size_t end = 0;
};

std::optional<Found> areaAt(std::string_view f, std::size_t i)
{
    auto first = cellAt(f, i);
    if (!first || first->row.end >= f.size() || f[first->row.end] != ':') return std::nullopt;
    auto last = cellAt(f, first->row.end + 1);
    if (!last || !endsHere(f, last->row.end)) return std::nullopt;
    Found found;
    found.reference.shape = FormulaReference::Shape::Area;
    found.reference.range = {first->row.value, first->column.value, last->row.value, last->column.value};
    found.reference.firstRowFixed = first->row.fixed;
    found.reference.firstColumnFixed = first->column.fixed;
    found.reference.lastRowFixed = last->row.fixed;
    found.reference.lastColumnFixed = last->column.fixed;
    found.end = last->row.end;
    return found;
}

std::optional<Found> cellReferenceAt(std::string_view f, std::size_t i)
{
    auto cell = cellAt(f, i);
    if (!cell || !endsHere(f, cell->row.end)) return std::nullopt;
    Found found;
    found.reference.range = {cell->row.value, cell->column.value, cell->row.value, cell->column.value};
    found.reference.firstRowFixed = found.reference.lastRowFixed = cell->row.fixed;
    found.reference.firstColumnFixed = found.reference.lastColumnFixed = cell->column.fixed;
    found.end = cell->row.end;
    return found;
}

// "A:C" or "1:3": the two ends read by `at`, the range spanning the other direction whole.
std::optional<Found> spanAt(std::string_view f, std::size_t i, bool rows)
{
    const auto at = rows ? rowAt : columnAt;
    auto first = at(f, i);
    if (!first || first->end >= f.size() || f[first->end] != ':') return std::nullopt;
    auto last = at(f, first->end + 1);
    if (!last || !endsHere(f, last->end)) return std::nullopt;
    Found found;
    FormulaReference& reference = found.reference;
    const int low = first->value;
    const int high = last->value;
    reference.shape = rows ? FormulaReference::Shape::Rows : FormulaReference::Shape::Columns;
    // E.g. "2:4" becomes rows 2 to 4 across columns 1 to kMaxColumn, and "B:C" columns 2 to 3
    // across every row.
    reference.range = rows ? Range{low, 1, high, kMaxColumn} : Range{1, low, kMaxRow, high};
    (rows ? reference.firstRowFixed : reference.firstColumnFixed) = first->fixed;
    (rows ? reference.lastRowFixed : reference.lastColumnFixed) = last->fixed;
    found.end = last->end;
    return found;
}

std::optional<Found> referenceAt(std::string_view f, std::size_t i)
{
    // The area is tried first; otherwise "A1:B2" would match as the cell A1, because ":" ends a
    // cell reference.
    if (auto found = areaAt(f, i)) return found;
    if (auto found = cellReferenceAt(f, i)) return found;
    if (auto found = spanAt(f, i, false)) return found;
    return spanAt(f, i, true);
}

std::string unquoted(std::string_view quoted)
{
    std::string name;
    // Drops the outer quotes and keeps one quote of each doubled pair: 'It''s' gives It's.
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        name += quoted[i];
        if (quoted[i] == '\'') ++i;
    }
    return name;
}

std::string cellText(int row, bool rowFixed, int column, bool columnFixed)
{
    return (columnFixed ? "$" : "") + columnName(column) + (rowFixed ? "$" : "") + std::to_string(row);
}

// Holds the read position and the output text; each step consumes one token at the position and
// appends its text, rewritten or as it was.
class Rewriter {
public:
    Rewriter(std::string_view formula, const ReferenceRewrite& rewrite) : f_(formula), rewrite_(rewrite) {}

    // The first failed step gives none, and the partial output is dropped.
    std::optional<std::string> run()
    {
        while (i_ < f_.size()) {
            // The flag lasts for exactly one step, so only a sheet name written right after
            // "[...]" is marked external, as in "[1]Sheet1!A1".
            const bool afterBracket = bracketBefore_;
            bracketBefore_ = false;
            if (!step(afterBracket)) return std::nullopt;
        }
        return out_;
    }

private:
    bool step(bool afterBracket)
    {
        const char c = f_[i_];
        if (c == '"') return copyUntil(quotedEnd(f_, i_));
        if (c == '[') {
            bracketBefore_ = true;
            // Bracketed text, a workbook index or a table's columns, is copied untouched.
            return copyUntil(bracketEnd(f_, i_));
        }
        if (c == '#') return copyUntil(errorEnd(f_, i_));
        if (c == '\'') {
            auto end = quotedEnd(f_, i_);
            // A quoted name not followed by "!" makes the formula unreadable.
            if (!end || *end >= f_.size() || f_[*end] != '!') return false;
            const std::string name = unquoted(f_.substr(i_, *end - i_));
            // A quoted name holding "[", as in '[Book.xlsx]Sheet1'!A1, is external too.
            const bool external = afterBracket || name.find('[') != std::string::npos;
            return prefixed(*end + 1, name, external, false);
        }
        if (isWordByte(c)) return word(afterBracket);
        // Operators, spaces and other punctuation are copied one byte at a time.
        out_ += c;
        ++i_;
        return true;
    }

    bool copyUntil(std::optional<std::size_t> end)
    {
        if (!end) return false;
        out_.append(f_.substr(i_, *end - i_));
        i_ = *end;
        return true;
    }

    bool word(bool afterBracket)
    {
        const std::size_t end = wordEnd(f_, i_);
        if (end < f_.size() && f_[end] == '!') {
            return prefixed(end + 1, std::string(f_.substr(i_, end - i_)), afterBracket, false);
        }
        if (end < f_.size() && f_[end] == ':') {
            const std::size_t second = wordEnd(f_, end + 1);
            // "Sheet1:Sheet3!" is a run of sheets, and the whole "Sheet1:Sheet3", colon included,
            // becomes the sheet name.
            if (second > end + 1 && second < f_.size() && f_[second] == '!') {
                return prefixed(second + 1, std::string(f_.substr(i_, second - i_)), afterBracket, true);
            }
        }
        if (auto found = referenceAt(f_, i_)) return emit(std::string(), *found);
        // A word that is no reference, such as a name, a function or a number like "1.5", is
        // copied as it is.
        out_.append(f_.substr(i_, end - i_));
        i_ = end;
        return true;
    }

    // The sheet's name and "!" are written as they were; a name or an error may follow them.
    bool prefixed(std::size_t after, std::string sheet, bool external, bool spansSheets)
    {
        const std::string prefix(f_.substr(i_, after - i_));
        i_ = after;
        auto found = referenceAt(f_, i_);
        // With no reference after the prefix, as for a name scoped to a sheet, only the prefix is
        // copied and the next step reads what follows.
        if (!found) {
            out_ += prefix;
            return true;
        }
        found->reference.sheet = std::move(sheet);
        found->reference.external = external;
        found->reference.spansSheets = spansSheets;
        return emit(prefix, *found);
    }

    bool emit(const std::string& prefix, const Found& found)
    {
        const NewPlace place = rewrite_(found.reference);
        // An unmovable reference ends the whole rewrite, before any of its text is written.
        if (place.unmovable) return false;
        out_ += prefix;
        if (!place.range) {
            out_ += "#REF!";
        } else if (*place.range == found.reference.range) {
            out_.append(f_.substr(i_, found.end - i_));
        } else {
            // Only the reference is rebuilt; the prefix before it keeps its original spelling and
            // quoting.
            out_ += referenceText(found.reference, *place.range);
        }
        i_ = found.end;
        return true;
    }

    std::string_view f_;
    const ReferenceRewrite& rewrite_;
    std::string out_;
    std::size_t i_ = 0;
    bool bracketBefore_ = false;
};

}  // namespace

std::optional<std::string> rewriteReferences(std::string_view formula, const ReferenceRewrite& rewrite)
{
    return Rewriter(formula, rewrite).run();
}

std::string referenceText(const FormulaReference& reference, const Range& place)
{
    const FormulaReference& r = reference;
    switch (r.shape) {
    case FormulaReference::Shape::Cell:
        return cellText(place.firstRow, r.firstRowFixed, place.firstColumn, r.firstColumnFixed);
    case FormulaReference::Shape::Area:
        return cellText(place.firstRow, r.firstRowFixed, place.firstColumn, r.firstColumnFixed) + ":" +
               cellText(place.lastRow, r.lastRowFixed, place.lastColumn, r.lastColumnFixed);
    case FormulaReference::Shape::Rows:
        return (r.firstRowFixed ? "$" : "") + std::to_string(place.firstRow) + ":" + (r.lastRowFixed ? "$" : "") +
               std::to_string(place.lastRow);
    case FormulaReference::Shape::Columns:
        return (r.firstColumnFixed ? "$" : "") + columnName(place.firstColumn) + ":" + (r.lastColumnFixed ? "$" : "") +
               columnName(place.lastColumn);
    }
    // Reached by no value of the four shapes; gives empty text.
    return {};
}

}  // namespace platform::sheet
