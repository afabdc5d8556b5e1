/*
 * Keeps the KTPR protocol parameters in one ini section and lets an operator edit them as a table
 * of Tx, dT and deviation rows. The parameters are handed on to the sheet writer. KtprForm holds
 * the parameters last loaded or saved, the edited values as display text per row, and a modified_
 * flag that every editing method sets. show() must come first to fill these from the ini. accept()
 * recalculates, saves if anything changed and hands over what was saved; close() asks before
 * saving and otherwise drops the edits. Rows are stored as 1-based indexed keys read until the
 * first missing Tx.
 */
#include "core/report/ktpr_form.h"

#include "core/text/text_helpers.h"
#include "platform/text/float_format.h"

namespace workstation::report {
namespace {

const QString kColdHot = QStringLiteral("Cold&Hot");
const QString kX0 = QStringLiteral("X0");
const QString kX1 = QStringLiteral("X1");
const QString kR = QStringLiteral("R");
const QString kFormula = QStringLiteral("Formula");

// indexed("Tx", 2) gives "Tx[2]".
QString indexed(const char* name, std::size_t i)
{
    return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i);
}

QString shown(long double value)
{
    return QString::fromStdString(platform::text::formatFixed(value, 18, 5));
}

// A table cell holds a number or nothing (setCell refuses any other text); an empty one counts as 0.
long double cellNumber(const QString& text)
{
    return parseOperatorNumber(text).value_or(0.0);
}

}  // namespace

const QString KtprForm::kHot = QStringLiteral("горячий");
const QString KtprForm::kCold = QStringLiteral("холодный");

KtprParams loadKtprParams(const ProgramIni& ini)
{
    const QString& section = ini_sections::kKtprProtocol;
    KtprParams params;
    params.coldHot = ini.readBool(section, kColdHot, false);
    params.x0 = ini.readFloat(section, kX0, 0.0);
    params.x1 = ini.readFloat(section, kX1, 0.0);
    params.r = ini.readFloat(section, kR, 0.0);
    params.formula = ini.readInt(section, kFormula, 0);
    // A Tx read as 9999, whether missing or stored so, ends the list, and any later indices are
    // ignored; a missing dT or Deviation is taken as 9999.
    for (std::size_t i = 1;; ++i) {
        const double tx = ini.readFloat(section, indexed("Tx", i), 9999.0);
        if (tx == 9999.0) break;
        params.tx.push_back(tx);
        params.dT.push_back(ini.readFloat(section, indexed("dT", i), 9999.0));
        params.deviation.push_back(ini.readFloat(section, indexed("Deviation", i), 9999.0));
    }
    return params;
}

OpResult saveKtprParams(const ProgramIni& ini, const KtprParams& params)
{
    IniEntries entries{{kColdHot, ProgramIni::boolText(params.coldHot)},
                       {kX0, ktprNumberText(params.x0)},
                       {kX1, ktprNumberText(params.x1)},
                       {kR, ktprNumberText(params.r)},
                       {kFormula, QString::number(params.formula)}};
    // Writes the same 1-based keys loadKtprParams reads; tx, dT and deviation are indexed together
    // and so must be of equal length.
    for (std::size_t i = 0; i < params.tx.size(); ++i) {
        entries.append({indexed("Tx", i + 1), ktprNumberText(params.tx[i])});
        entries.append({indexed("dT", i + 1), ktprNumberText(params.dT[i])});
        entries.append({indexed("Deviation", i + 1), ktprNumberText(params.deviation[i])});
    }
    return ini.replaceSection(ini_sections::kKtprProtocol, entries);
}

long double calcDeviation(int formula, long double x0, long double x1, long double dT)
{
    // Linear: x0 = 1, x1 = 0.5, dT = 4 gives 3. Inverse: x0 = 8, dT = 4, x1 = 1 gives 3, and dT =
    // 0 gives 0 rather than dividing. Any other formula, the table one included, gives 0.
    if (formula == FormulaLinear) return x0 + x1 * dT;
    if (formula == FormulaInverse) return dT == 0.0L ? 0.0L : x0 / dT + x1;
    return 0.0L;
}

KtprHandOver handOverOf(const KtprParams& params)
{
    // The second field holds for every formula but the linear one.
    return {params.coldHot, params.formula != FormulaLinear, params.r, params.tx, params.dT, params.deviation};
}

QString ktprNumberText(long double value)
{
    return QString::fromStdString(platform::text::formatGeneral(value));
}

void KtprForm::show(const KtprPair& pair)
{
    pair_ = pair;
    loaded_ = loadKtprParams(ini_);
    firstHot_ = loaded_.coldHot;
    // A stored formula outside the table-to-inverse range leaves formula_ as it was before show().
    if (loaded_.formula >= FormulaTable && loaded_.formula <= FormulaInverse) formula_ = loaded_.formula;
    x0_ = loaded_.x0;
    x1_ = loaded_.x1;
    r_ = loaded_.r;
    rows_.clear();
    for (std::size_t i = 0; i < loaded_.tx.size(); ++i) {
        rows_.push_back({shown(loaded_.tx[i]), shown(loaded_.dT[i]), shown(loaded_.deviation[i])});
    }
    // An empty list still shows one blank row, so the table always has a row to type into.
    if (rows_.empty()) rows_.push_back({});
    modified_ = false;
}

void KtprForm::swapHotCold()
{
    firstHot_ = !firstHot_;
    modified_ = true;
}

void KtprForm::setFormula(int formula)
{
    formula_ = formula;
    modified_ = true;
}

void KtprForm::setX0(long double value)
{
    x0_ = value;
    modified_ = true;
}

void KtprForm::setX1(long double value)
{
    x1_ = value;
    modified_ = true;
}

void KtprForm::setR(long double value)
{
    r_ = value;
    modified_ = true;
}

bool KtprForm::setCell(std::size_t row, int column, const QString& text)
{
    // Columns 0, 1 and 2 are Tx, dT and deviation, matching the cells array below.
    if (row >= rows_.size() || column < 0 || column > 2) return false;
    if (column == 2 && !deviationEditable()) return false;
    const std::optional<double> number = parseOperatorNumber(text);
    // Blank text clears the cell; text that is not a number is refused and changes nothing. An
    // accepted number is stored reformatted by shown(), not as typed.
    if (!text.trimmed().isEmpty() && !number) return false;
    QString* cells[] = {&rows_[row].tx, &rows_[row].dT, &rows_[row].deviation};
    *cells[column] = number ? shown(*number) : QString();
    modified_ = true;
    return true;
}

void KtprForm::addRow()
{
    // A new row starts with zero Tx and dT and a blank deviation.
    rows_.push_back({shown(0.0L), shown(0.0L), QString()});
    modified_ = true;
}

QString KtprForm::deleteCaption(std::size_t row) const
{
    if (row >= rows_.size() || rows_[row].tx.isEmpty()) return {};
    return QStringLiteral("Удалить точку ") + rows_[row].tx + QStringLiteral(" °C");
}

void KtprForm::deleteRow(std::size_t row)
{
    if (row >= rows_.size()) return;
    // The last row is blanked rather than erased, keeping the one row show() guarantees.
    if (rows_.size() == 1) {
        rows_[0] = {};
    } else {
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
    }
    modified_ = true;
}

void KtprForm::calculate()
{
    if (!calculateEnabled()) return;
    // Every row's deviation is overwritten from its dT, with a blank dT taken as 0: linear x0 = 1
    // then gives 1.
    for (KtprRow& row : rows_) {
        row.deviation = shown(calcDeviation(formula_, x0_, x1_, cellNumber(row.dT)));
    }
    modified_ = true;
}

KtprParams KtprForm::collect() const
{
    KtprParams params;
    params.coldHot = firstHot_;
    params.x0 = x0_;
    params.x1 = x1_;
    params.r = r_;
    params.formula = formula_;
    // A row with blank Tx is skipped, but the resize to n + 1 keeps positions, so rows 5, blank, 7
    // give tx 5, 0, 7. A trailing blank row adds nothing.
    for (std::size_t n = 0; n < rows_.size(); ++n) {
        if (rows_[n].tx.isEmpty()) continue;
        params.tx.resize(n + 1, 0.0L);
        params.dT.resize(n + 1, 0.0L);
        params.deviation.resize(n + 1, 0.0L);
        params.tx[n] = cellNumber(rows_[n].tx);
        params.dT[n] = cellNumber(rows_[n].dT);
        params.deviation[n] = cellNumber(rows_[n].deviation);
    }
    return params;
}

void KtprForm::save(const KtprParams& params)
{
    // A failed save only warns; the caller goes on with the values it passed.
    if (OpResult saved = saveKtprParams(ini_, params); !saved) {
        prompter_.ask({kAttentionTitle, QStringLiteral("Не удалось сохранить параметры протокола КТПР: ") + saved.error,
                       Button::Ok, Button::None, PromptIcon::Warning});
    }
}

KtprHandOver KtprForm::accept()
{
    // When calculation is enabled, calculate() sets modified_, so accept() then saves even if
    // nothing else was edited.
    calculate();
    if (modified_) {
        loaded_ = collect();
        save(loaded_);
    }
    modified_ = false;
    // loaded_ holds the collected values even if the save failed, so the hand-over follows the
    // form, not the ini.
    return handOverOf(loaded_);
}

void KtprForm::close()
{
    if (!modified_) return;
    const Button answer =
        prompter_.ask({kAttentionTitle, QStringLiteral("Параметры были изменены. Сохранить изменения?"),
                       Button::Yes | Button::No, Button::None, PromptIcon::Question});
    // Any answer but Yes drops the edits; modified_ is cleared either way, so a second close does
    // not ask again.
    if (answer == Button::Yes) save(collect());
    modified_ = false;
}

}  // namespace workstation::report
