// The KTPR dialog's rules: its section in the program ini file, the error formulas, the table
// as typed and what "Протокол" and the other ways of closing do.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/report/ktpr_form.h"
#include "core/testing/scripted_prompter.h"

namespace workstation::testing {
namespace {

using report::KtprForm;

// Each test gets a fresh temporary folder, an ini file in it, a scripted prompter and a form bound
// to both. Members initialise in declaration order, so dir_ must stay above ini_ (which takes its
// path) and ini_ and prompter_ above form_.
class KtprFormTest : public ::testing::Test {
protected:
    // Writes the whole ini file: a [Program] section and the [KTPR Protocol] header, followed by
    // the given lines, which must carry their own CRLF endings. Opening with WriteOnly truncates
    // any earlier content, so each call replaces the file. The ASSERT only returns from this
    // helper, not from the test.
    void writeIni(const QByteArray& section)
    {
        QFile file(dir_.filePath(QStringLiteral("vesk.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Program]\r\nAutoNew=1\r\n[KTPR Protocol]\r\n" + section);
    }
    // Gives the raw bytes so a test can check that nothing was rewritten. A file that cannot be
    // opened reads as an empty array.
    QByteArray iniBytes() const
    {
        QFile file(dir_.filePath(QStringLiteral("vesk.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    ProgramIni ini_{dir_.path() + QLatin1Char('/')};
    ScriptedPrompter prompter_;
    KtprForm form_{ini_, prompter_};
};

// The expected values match X0 + X1·dT = 0.1 + 0.004·20 = 0.18 for the linear formula and X0/dT +
// X1 = 0.005 + 0.004 = 0.009 for the inverse one. A zero or empty dT gives zero rather than
// dividing by zero. Deviations are shown with five decimals.
TEST_F(KtprFormTest, FormulasFillThePermittedErrors)
{
    const struct {
        const char* name;
        int formula;
        QString dT;
        QString expected;
    } cases[] = {
        {"Linear", report::FormulaLinear, QStringLiteral("20"), QStringLiteral("0.18000")},
        {"Inverse", report::FormulaInverse, QStringLiteral("20"), QStringLiteral("0.00900")},
        {"InverseAtZero", report::FormulaInverse, QStringLiteral("0"), QStringLiteral("0.00000")},
        {"InverseEmptyDifference", report::FormulaInverse, QString(), QStringLiteral("0.00000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form_.show({});
        form_.setFormula(c.formula);
        form_.setX0(0.1L);
        form_.setX1(0.004L);
        // Column 0 is Tx and column 1 is dT, the same order as the row's tx, dT and deviation
        // fields.
        ASSERT_TRUE(form_.setCell(0, 0, QStringLiteral("50")));
        ASSERT_TRUE(form_.setCell(0, 1, c.dT));
        // Fills the deviation column of row 0 from the chosen formula, X0 and X1.
        form_.calculate();
        EXPECT_EQ(form_.rows()[0].deviation, c.expected);
    }
}

// Tx is stored with nine decimals but shown with five. The hand-over must still carry the full
// stored value. Accepting an untouched form must also leave the file byte for byte the same and
// show no message.
TEST_F(KtprFormTest, UnchangedTableIsHandedOverAsLoadedAndNothingIsWritten)
{
    writeIni("Formula=0\r\nR=0.25\r\nTx[1]=50.123456789\r\ndT[1]=10\r\nDeviation[1]=0.5\r\n");
    const QByteArray before = iniBytes();
    form_.show({});
    const report::KtprHandOver handOver = form_.accept();
    EXPECT_EQ(iniBytes(), before);
    // The expected value is the double nearest the stored text, widened to long double, and it is
    // compared exactly.
    EXPECT_EQ(handOver.tx, std::vector<long double>{static_cast<long double>(50.123456789)});
    EXPECT_DOUBLE_EQ(static_cast<double>(handOver.cableR), 0.25);
    EXPECT_TRUE(handOver.percent);
    EXPECT_FALSE(handOver.firstHot);
    EXPECT_TRUE(prompter_.shown().isEmpty());
}

TEST_F(KtprFormTest, SwappedRolesAreStored)
{
    form_.show({});
    EXPECT_FALSE(form_.firstHot());
    form_.swapHotCold();
    form_.setFormula(report::FormulaTable);
    const report::KtprHandOver handOver = form_.accept();
    EXPECT_TRUE(handOver.firstHot);
    // Swapping the roles is written to the KTPR section as "Cold&Hot"=1.
    EXPECT_EQ(ini_.readText(ini_sections::kKtprProtocol, QStringLiteral("Cold&Hot")), QStringLiteral("1"));
}

// The form starts with one row, so after two addRow calls it has three. Rows 0 and 2 get full
// points and row 1 is left without Tx. The keys are numbered from 1, so row 1 becomes Tx[2] = 0,
// row 2's deviation becomes Deviation[3], and no fourth point is written.
TEST_F(KtprFormTest, AnEmptyRowBetweenPointsIsStoredAsZeros)
{
    form_.show({});
    form_.setFormula(report::FormulaTable);
    form_.addRow();
    form_.addRow();
    for (std::size_t row : {0u, 2u}) {
        ASSERT_TRUE(form_.setCell(row, 0, QStringLiteral("40")));
        ASSERT_TRUE(form_.setCell(row, 1, QStringLiteral("5")));
        ASSERT_TRUE(form_.setCell(row, 2, QStringLiteral("0.3")));
    }
    ASSERT_TRUE(form_.setCell(1, 0, QString()));
    const report::KtprHandOver handOver = form_.accept();
    EXPECT_EQ(handOver.tx, (std::vector<long double>{40.0L, 0.0L, 40.0L}));
    EXPECT_EQ(handOver.dT, (std::vector<long double>{5.0L, 0.0L, 5.0L}));
    EXPECT_EQ(ini_.readText(ini_sections::kKtprProtocol, QStringLiteral("Tx[2]")), QStringLiteral("0"));
    EXPECT_EQ(ini_.readText(ini_sections::kKtprProtocol, QStringLiteral("Deviation[3]")), QStringLiteral("0.3"));
    EXPECT_FALSE(ini_.hasKey(ini_sections::kKtprProtocol, QStringLiteral("Tx[4]")));
}

// Loading stops at the first Tx index that is missing or exactly 9999, so Tx[3] is never read in
// the first two cases. With no table at all the form still shows one empty row, hence the max with
// 1.
TEST_F(KtprFormTest, StoredTableEndsAtTheFirstMissingOr9999Tx)
{
    const struct {
        const char* name;
        QByteArray section;
        std::size_t points;
    } cases[] = {
        {"MissingKey", "Tx[1]=10\r\ndT[1]=1\r\nDeviation[1]=1\r\nTx[3]=30\r\n", 1},
        {"Exactly9999", "Tx[1]=10\r\nTx[2]=9999\r\nTx[3]=30\r\n", 1},
        {"NoTable", "Formula=1\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeIni(c.section);
        EXPECT_EQ(report::loadKtprParams(ini_).tx.size(), c.points);
        form_.show({});
        EXPECT_EQ(form_.rows().size(), std::max<std::size_t>(c.points, 1));
    }
}

// Each case removes the ini file and builds its own prompter and form, so scripted answers, shown
// texts and a saved R do not carry over between cases. A change made through setR brings exactly
// one save question on close. Yes writes R and No leaves it out.
TEST_F(KtprFormTest, ClosingAskForChangesAndSavesOnYes)
{
    const struct {
        const char* name;
        bool change;
        std::vector<Button> answers;
        bool saved;
    } cases[] = {
        {"UnchangedAsksNothing", false, {}, false},
        {"Yes", true, {Button::Yes}, true},
        {"No", true, {Button::No}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir_.filePath(QStringLiteral("vesk.ini")));
        ScriptedPrompter prompter;
        prompter.script(c.answers);
        KtprForm form(ini_, prompter);
        form.show({});
        if (c.change) form.setR(0.3L);
        form.close();
        EXPECT_EQ(prompter.texts(), c.change
                                        ? QStringList{QStringLiteral("Параметры были изменены. Сохранить изменения?")}
                                        : QStringList());
        EXPECT_EQ(ini_.hasKey(ini_sections::kKtprProtocol, QStringLiteral("R")), c.saved);
    }
}

// A folder named like the ini file makes the write fail. accept must still hand over the edited R
// and show exactly one message about the failed save.
TEST_F(KtprFormTest, AFailedSaveIsToldAndTheValuesStillGo)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("vesk.ini")));
    form_.show({});
    form_.setR(0.3L);
    const report::KtprHandOver handOver = form_.accept();
    EXPECT_DOUBLE_EQ(static_cast<double>(handOver.cableR), 0.3);
    ASSERT_EQ(prompter_.shown().size(), 1);
    EXPECT_TRUE(prompter_.texts().front().startsWith(QStringLiteral("Не удалось сохранить параметры протокола КТПР")));
}

// A comma is taken as the decimal point and surrounding blanks are dropped. Every column shows
// five decimals, so 0.123456 rounds to 0.12346. Empty text stays empty. The table formula is set
// first because only then does the deviation column accept input.
TEST_F(KtprFormTest, ATypedCellIsShownAsTheTableShowsEveryNumber)
{
    const struct {
        QString typed;
        QString shown;
    } cases[] = {{QStringLiteral("0,05"), QStringLiteral("0.05000")},
                 {QStringLiteral("20"), QStringLiteral("20.00000")},
                 {QStringLiteral(" -1.5 "), QStringLiteral("-1.50000")},
                 {QStringLiteral("0.123456"), QStringLiteral("0.12346")},
                 {QString(), QString()}};
    form_.show({});
    form_.setFormula(report::FormulaTable);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        for (int column : {0, 1, 2}) {
            ASSERT_TRUE(form_.setCell(0, column, c.typed));
            const report::KtprRow& row = form_.rows()[0];
            EXPECT_EQ((QStringList{row.tx, row.dT, row.deviation}).at(column), c.shown) << column;
        }
    }
}

// Under a computed formula, text that is not a number is refused, and so is any entry in the
// deviation column. The delete caption names the point by its Tx in five decimals. Deleting the
// only row leaves one empty row, whose caption is empty.
TEST_F(KtprFormTest, TableCellsTakeNumbersOnlyAndTheErrorOnlyForTheTable)
{
    form_.show({});
    form_.setFormula(report::FormulaLinear);
    EXPECT_FALSE(form_.setCell(0, 0, QStringLiteral("abc")));
    EXPECT_FALSE(form_.setCell(0, 2, QStringLiteral("1")));
    form_.setFormula(report::FormulaTable);
    EXPECT_TRUE(form_.setCell(0, 2, QStringLiteral("1")));
    EXPECT_TRUE(form_.setCell(0, 0, QStringLiteral("12.5")));
    EXPECT_EQ(form_.deleteCaption(0), QStringLiteral("Удалить точку 12.50000 °C"));
    form_.deleteRow(0);
    EXPECT_EQ(form_.rows().size(), 1u);
    EXPECT_EQ(form_.deleteCaption(0), QString());
}

}  // namespace
}  // namespace workstation::testing
