// Formulas after cells are inserted above others or removed: each reference to the moved cells
// moves, grows or shrinks as a spreadsheet moves it, and nothing else of the formula changes.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "reference_mover.h"

namespace platform::sheet {
namespace {

// References qualified with this name, and unqualified ones on a formula that lives on this sheet,
// are the ones that move.
constexpr const char* kSheet = "Лист1";

// One row of cells A to G inserted at row 16, as for an extra reference line.
const SheetMove kCellsInserted{{16, 1, 16, 7}, false};
// Two whole rows inserted at row 20.
const SheetMove kRowsInserted{{20, 1, 21, kMaxColumn}, false};
// Cells B24:G39 removed, the cells below moving up by 16 rows.
const SheetMove kCellsRemoved{{24, 2, 39, 7}, true};

struct FormulaCase {
    const char* name;
    SheetMove move;
    const char* formula;
    // std::nullopt means moveFormula must refuse the formula rather than return a text.
    std::optional<std::string> expected;  // none: the formula is refused
    // False for a formula on another sheet: there, unqualified references are that sheet's cells
    // and stay, while Лист1! references still move.
    bool onSheet = true;
};

TEST(ReferenceMoverTest, AFormulaFollowsTheCellsItNames)
{
    // With cells inserted at A16:G16, references in columns A to G at row 16 or below move down
    // one. A range spanning the insertion grows (B10:G30 becomes B10:G31), but one reaching past G
    // stays whole. Whole rows move only with kRowsInserted, which spans every column. With B24:G39
    // removed (16 rows): B44 becomes B28; a deleted cell becomes #REF!; B30:B44 keeps only rows 40
    // to 44, which become B24:B28; B20:B30 ends at its last surviving row, 23. A run of sheets
    // that starts at this sheet is refused.
    const FormulaCase cases[] = {
        {"CellBelowMoves", kCellsInserted, "B20*2", "B21*2"},
        {"CellAtTheInsertionMoves", kCellsInserted, "B16", "B17"},
        {"CellAboveStays", kCellsInserted, "B15", "B15"},
        {"FixedPartsMoveToo", kCellsInserted, "$B$20+B$20+$B20", "$B$21+B$21+$B21"},
        {"RangeAcrossTheInsertionGrows", kCellsInserted, "SUM(B10:G30)", "SUM(B10:G31)"},
        {"RangeBelowMoves", kCellsInserted, "AVERAGE($D$24:$G$47)", "AVERAGE($D$25:$G$48)"},
        {"RangePartlyBesideTheBandStays", kCellsInserted, "SUM(B10:H30)", "SUM(B10:H30)"},
        {"CellBesideTheBandStays", kCellsInserted, "H20", "H20"},
        {"WholeColumnStays", kCellsInserted, "SUM(B:B)", "SUM(B:B)"},
        {"WholeRowBesideCellsStays", kCellsInserted, "SUM(20:20)", "SUM(20:20)"},
        {"WholeRowsMoveWithRows", kRowsInserted, "SUM($20:$25)+SUM(1:19)", "SUM($22:$27)+SUM(1:19)"},
        {"AnyColumnMovesWithRows", kRowsInserted, "XFD20+A19", "XFD22+A19"},
        {"QuotedOwnSheet", kCellsInserted, "'Лист1'!$B$24:$G$47", "'Лист1'!$B$25:$G$48"},
        {"UnquotedOwnSheet", kCellsInserted, "Лист1!A20", "Лист1!A21"},
        {"OwnSheetFromAnotherSheet", kCellsInserted, "Лист1!A20+A20", "Лист1!A21+A20", false},
        {"OtherSheetStays", kCellsInserted, "Лист2!B20+'Лист 3'!B20", "Лист2!B20+'Лист 3'!B20"},
        {"QuoteInAnotherSheetsName", kCellsInserted, "'Лист''1'!B20+B20", "'Лист''1'!B20+B21"},
        {"OtherWorkbookStays", kCellsInserted, "[1]Лист1!B20+'[2]Лист1'!B20", "[1]Лист1!B20+'[2]Лист1'!B20"},
        {"StringsStay", kCellsInserted, "\"B20 \"\"B20\"\"\"&B20", "\"B20 \"\"B20\"\"\"&B21"},
        {"FunctionsThatLookLikeCellsStay", kCellsInserted, "LOG10(B20)+ATAN2(1,2)", "LOG10(B21)+ATAN2(1,2)"},
        {"NamesAndRowColumnFormStay", kCellsInserted, "Итог*B20+R1C1+_xlfn.STDEV.S(A20)",
         "Итог*B21+R1C1+_xlfn.STDEV.S(A21)"},
        {"NumbersStay", kCellsInserted, "1E+20*B20+2.5E-3", "1E+20*B21+2.5E-3"},
        {"TableColumnsStay", kCellsInserted, "SUM(Таблица1[[#This Row],[Сумма]])+B20",
         "SUM(Таблица1[[#This Row],[Сумма]])+B21"},
        {"ErrorsStay", kCellsInserted, "IFERROR(#REF!,B20)+#N/A", "IFERROR(#REF!,B21)+#N/A"},
        {"ArrayConstantsStay", kCellsInserted, "{1,2;3,4}", "{1,2;3,4}"},
        {"RemovedCellIsGone", kCellsRemoved, "B30+1", "#REF!+1"},
        {"RemovedQualifiedCellIsGone", kCellsRemoved, "Лист1!B30", "Лист1!#REF!"},
        {"CellBelowTheRemovalMovesUp", kCellsRemoved, "B44", "B28"},
        {"RangeAcrossTheRemovalShrinks", kCellsRemoved, "SUM(B20:B44)", "SUM(B20:B28)"},
        {"RangeFromInsideTheRemoval", kCellsRemoved, "SUM(B30:B44)", "SUM(B24:B28)"},
        {"RangeUpToInsideTheRemoval", kCellsRemoved, "SUM(B20:B30)", "SUM(B20:B23)"},
        {"RangeInsideTheRemovalIsGone", kCellsRemoved, "SUM(B25:C30)", "SUM(#REF!)"},
        {"BesideTheRemovalStays", kCellsRemoved, "A30+H30", "A30+H30"},
        {"UnclosedStringIsRefused", kCellsInserted, "\"B20&B20", std::nullopt},
        {"UnclosedSheetNameIsRefused", kCellsInserted, "'Лист1!B20", std::nullopt},
        {"UnclosedBracketIsRefused", kCellsInserted, "SUM(Таблица1[Сумма)", std::nullopt},
        {"RunOfSheetsFromThisOneIsRefused", kCellsInserted, "SUM(Лист1:Лист3!B20)", std::nullopt},
        {"RunOfOtherSheetsStays", kCellsInserted, "SUM(Лист2:Лист3!B20)", "SUM(Лист2:Лист3!B20)"},
    };
    for (const FormulaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh mover is built for every case. The result is compared as an optional, so a
        // refusal must give std::nullopt and not an empty text.
        EXPECT_EQ(ReferenceMover(kSheet, c.move).moveFormula(c.formula, c.onSheet), c.expected);
    }
}

struct CoverCase {
    const char* name;
    SheetMove move;
    const char* formula;
    const char* expected;
};

// The printed area spans columns A to G while point blocks are copied into B to G only.
TEST(ReferenceMoverTest, ACoveringRangeKeepsWhatTheInsertionPushesDown)
{
    // Unlike moveRange, coverFormula also grows a range of which the band covers only some
    // columns. B48:G51 inserts four rows inside A1:G56, so the end goes to 60. An insertion at the
    // last row, 56, still counts, giving 57; one at row 57 or beside the range leaves it alone. A
    // removal inside does not shrink it. A band covering all of A to G moves the range as
    // moveFormula would, so 42 becomes 43.
    const CoverCase cases[] = {
        {"GrowsWithCellsInsertedInPartOfIt", {{48, 2, 51, 7}, false}, "'Лист1'!$A$1:$G$56", "'Лист1'!$A$1:$G$60"},
        {"GrowsWithCellsInsertedAtItsLastRow", {{56, 2, 56, 7}, false}, "'Лист1'!$A$1:$G$56", "'Лист1'!$A$1:$G$57"},
        {"StaysAboveTheInsertion", {{57, 2, 60, 7}, false}, "'Лист1'!$A$1:$G$56", "'Лист1'!$A$1:$G$56"},
        {"StaysBesideTheInsertion", {{20, 8, 25, 9}, false}, "'Лист1'!$A$1:$G$56", "'Лист1'!$A$1:$G$56"},
        {"StaysWhenCellsInPartOfItGo", kCellsRemoved, "'Лист1'!$A$1:$G$56", "'Лист1'!$A$1:$G$56"},
        {"FollowsAsAnyRangeWithinTheBand", kCellsInserted, "'Лист1'!$A$1:$G$42", "'Лист1'!$A$1:$G$43"},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReferenceMover(kSheet, c.move).coverFormula(c.formula, false), std::string(c.expected));
    }
}

struct CopyCase {
    const char* name;
    const char* formula;
    // Row offset of the copy; negative values copy upwards.
    int rows;
    int columns;
    std::string expected;
};

TEST(ReferenceMoverTest, ACopiedFormulaMovesItsPartsWithoutDollar)
{
    // Only the parts without a dollar sign shift. B20 with rows 4 and columns 1 becomes C24, B$20
    // becomes C$20 and $B20 becomes $B24. In SUM(A:$A) only the first column moves. A row offset
    // of -1 takes A1 to row 0, off the sheet, so it becomes #REF!, while B2 becomes B1.
    const CopyCase cases[] = {
        {"RelativePartsMove", "B20+$B$20+B$20+$B20", 4, 1, "C24+$B$20+C$20+$B24"},
        {"WholeColumnsMoveAcross", "SUM(A:$A)", 4, 1, "SUM(B:$A)"},
        {"WholeRowsMoveDown", "SUM($1:1)", 2, 3, "SUM($1:3)"},
        {"OtherSheetsMoveToo", "Лист2!B2", 1, 0, "Лист2!B3"},
        {"OffTheSheetIsGone", "A1+B2", -1, 0, "#REF!+B1"},
        {"StringsStay", "\"A1\"&A1", 1, 0, "\"A1\"&A2"},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // copiedFormula takes the formula and the two offsets directly; no sheet name or move is
        // involved.
        EXPECT_EQ(copiedFormula(c.formula, c.rows, c.columns), c.expected);
    }
}

// Row by row: where the row's cells stand after the move, none for a removed row.
std::optional<int> rowAfter(int row, const SheetMove& move)
{
    // For the removal B24:G39 (height 16): row 10 stays 10, row 30 is removed and gives none, and
    // row 44 goes to 28.
    const Range& band = move.band;
    // Rows above the band never move, whether cells are inserted or removed.
    if (row < band.firstRow) return row;
    // An insertion pushes every row from the band's first row down by the band's height. A row
    // pushed past kMaxRow leaves the sheet and gives none.
    if (!move.removes) return row + band.height() <= kMaxRow ? std::optional<int>(row + band.height()) : std::nullopt;
    if (row <= band.lastRow) return std::nullopt;
    return row - band.height();
}

// A range in the band's columns covers, after the move, exactly the rows its surviving cells
// went to; one partly beside the band stays where it is.
TEST(ReferenceMoverTest, AMovedRangeCoversWhatItCoveredOverGeneratedMoves)
{
    // The fixed seed makes every run generate the same 5000 moves, so a failure can be reproduced
    // from its trace.
    std::mt19937 random(20261215);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int trial = 0; trial < 5000; ++trial) {
        const int firstColumn = pick(1, 8);
        // Only the columns of this range are used. The band's first column is in 1..8 and its last
        // column in firstColumn..9.
        const Range bandColumns{1, firstColumn, 1, pick(firstColumn, 9)};
        const int bandRow = pick(1, 60);
        // The band starts in rows 1 to 60 and is 1 to 21 rows high. Each trial is an insertion or
        // a removal, chosen at random.
        const SheetMove move{{bandRow, bandColumns.firstColumn, bandRow + pick(0, 20), bandColumns.lastColumn},
                             pick(0, 1) == 1};
        const int firstRow = pick(1, 80);
        const int rangeColumn = pick(1, 10);
        // Ranges may reach column J, which no band covers, so the beside-the-band rule below is
        // exercised too.
        const Range range{firstRow, rangeColumn, pick(firstRow, 90), pick(rangeColumn, 10)};
        SCOPED_TRACE(rangeName(range) + (move.removes ? " removed " : " inserted ") + rangeName(move.band));

        const auto moved = ReferenceMover(kSheet, move).moveRange(range);
        // A range that reaches past the band's columns on either side is not moved at all.
        if (range.firstColumn < move.band.firstColumn || range.lastColumn > move.band.lastColumn) {
            EXPECT_EQ(moved, range);
            continue;
        }
        std::optional<int> first;
        std::optional<int> last;
        // The expected rows are the lowest and highest places that any surviving row reaches. For
        // the removal B24:G39 and a range of rows 30 to 44, rows 40 to 44 survive and go to 24 to
        // 28.
        for (int row = range.firstRow; row <= range.lastRow; ++row) {
            if (const auto after = rowAfter(row, move)) {
                first = first ? std::min(*first, *after) : *after;
                last = last ? std::max(*last, *after) : *after;
            }
        }
        // When no row of the range survives, moveRange must return none, which a formula shows as
        // #REF!.
        if (!first) {
            EXPECT_EQ(moved, std::nullopt);
            continue;
        }
        ASSERT_TRUE(moved.has_value());
        EXPECT_EQ(moved->firstColumn, range.firstColumn);
        EXPECT_EQ(moved->lastColumn, range.lastColumn);
        EXPECT_EQ(moved->firstRow, *first);
        // An insertion inside the range widens it by the inserted rows, which no old cell went to.
        EXPECT_EQ(moved->lastRow, *last);
    }
}

struct Piece {
    std::string text;
    std::string moved;
};

// Formulas put together from pieces whose moved form is known: each piece moves alone, and the
// text between references is kept byte for byte.
TEST(ReferenceMoverTest, AGeneratedFormulaMovesPieceByPiece)
{
    const SheetMove move = kCellsInserted;
    // Each piece is paired with its text after the insertion at A16:G16. $C$15 lies above the
    // band, H20 lies beside it, Лист2 is another sheet and A:A is a whole column, so all of these
    // stay. B10:B40 spans the band and grows to B41.
    const std::vector<Piece> pieces = {
        {"B20", "B21"},
        {"$C$15", "$C$15"},
        {"Лист1!$A$16:$G$16", "Лист1!$A$17:$G$17"},
        {"'Лист1'!G30", "'Лист1'!G31"},
        {"Лист2!B20", "Лист2!B20"},
        {"H20", "H20"},
        {"SUM(", "SUM("},
        {")", ")"},
        {"+", "+"},
        {"&", "&"},
        {",", ","},
        {" ", " "},
        {"\"B20!\"", "\"B20!\""},
        {"LOG10(", "LOG10("},
        {"1.5E+3", "1.5E+3"},
        {"Итог", "Итог"},
        {"B10:B40", "B10:B41"},
        {"A:A", "A:A"},
        {"#DIV/0!", "#DIV/0!"},
    };
    // Pieces that would join into one word ("Итог" "B20") are kept apart by an operator.
    const auto isWordEnd = [](const std::string& text) { return text.back() != '(' && text.back() != ' '; };
    // The fixed seed makes the 2000 generated formulas the same on every run.
    std::mt19937 random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        std::string formula;
        std::string expected;
        bool lastWasWord = false;
        const int count = std::uniform_int_distribution<int>(1, 12)(random);
        for (int i = 0; i < count; ++i) {
            const Piece& piece = pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
            // A piece starts a word if its first byte is a letter or digit, a byte of a non-ASCII
            // character such as Cyrillic, a dollar sign, a quote or '#'. Two such pieces side by
            // side would read as one token.
            const bool word = std::isalnum(static_cast<unsigned char>(piece.text.front())) ||
                              static_cast<unsigned char>(piece.text.front()) >= 0x80 || piece.text.front() == '$' ||
                              piece.text.front() == '\'' || piece.text.front() == '#';
            // The same "*" goes into both texts, so the expectation stays the exact concatenation
            // of the moved pieces.
            if (lastWasWord && word) {
                formula += "*";
                expected += "*";
            }
            formula += piece.text;
            expected += piece.moved;
            // A piece ending in "(" or " " leaves the next piece free to start a word, so "SUM("
            // followed by "B20" needs no operator.
            lastWasWord = word && isWordEnd(piece.text);
        }
        SCOPED_TRACE(formula);
        // The mover may change only the reference pieces; every other byte, operators included,
        // must come through as written.
        EXPECT_EQ(ReferenceMover(kSheet, move).moveFormula(formula, true), expected);
    }
}

}  // namespace
}  // namespace platform::sheet
