#pragma once
// The KTPR protocol dialog without its widgets: the parameters kept in section "KTPR Protocol"
// of the program ini file, the error table as the operator types it, and what "Протокол" hands
// over to the protocol.
#include <QString>

#include <optional>
#include <vector>

#include "core/program/program_ini.h"
#include "core/report/protocol_input.h"
#include "core/services/prompter.h"

namespace workstation::report {

// Error formula: 1 "x0 + x1*dT, °C", 2 "x0/dT + x1, %", 0 the table as typed ("Таблица, %").
enum KtprFormula : int { FormulaTable = 0, FormulaLinear = 1, FormulaInverse = 2 };

struct KtprParams {
    bool coldHot = false;  // thermometer 1 is the hot one
    long double x0 = 0.0L;
    long double x1 = 0.0L;
    long double r = 0.0L;
    int formula = FormulaTable;
    std::vector<long double> tx;
    std::vector<long double> dT;
    std::vector<long double> deviation;
};

// A missing file or section gives the defaults; the table ends at the first Tx that reads 9999.
KtprParams loadKtprParams(const ProgramIni& ini);
// The section is erased and written anew.
OpResult saveKtprParams(const ProgramIni& ini, const KtprParams& params);

// The permitted error by the formula: x0 + x1*dT, x0/dT + x1 (0 for dT 0), 0 for the table.
long double calcDeviation(int formula, long double x0, long double x1, long double dT);

KtprHandOver handOverOf(const KtprParams& params);

// A real as the section stores it and the dialog's edits show it: general format, ".".
QString ktprNumberText(long double value);

// One row of the error table as shown: Tг, dT and the permitted error.
struct KtprRow {
    QString tx;
    QString dT;
    QString deviation;
};

class KtprForm {
public:
    static const QString kHot;   // "горячий"
    static const QString kCold;  // "холодный"

    KtprForm(const ProgramIni& ini, Prompter& prompter) : ini_(ini), prompter_(prompter) {}

    // Every showing reloads the section; unsaved changes of an earlier showing are gone.
    void show(const KtprPair& pair);

    const KtprPair& pair() const { return pair_; }
    bool firstHot() const { return firstHot_; }
    int formula() const { return formula_; }
    long double x0() const { return x0_; }
    long double x1() const { return x1_; }
    long double r() const { return r_; }
    const std::vector<KtprRow>& rows() const { return rows_; }
    bool modified() const { return modified_; }
    bool calculateEnabled() const { return formula_ != FormulaTable; }
    // The permitted error is typed only while the table is the source.
    bool deviationEditable() const { return formula_ == FormulaTable; }

    void swapHotCold();
    void setFormula(int formula);
    // The edits give numbers only: a text that is not one never reaches the form.
    void setX0(long double value);
    void setX1(long double value);
    void setR(long double value);
    // Column 0 Tг, 1 dT, 2 the permitted error; a number is shown as the table shows every number,
    // with five decimals; a text that is not a number is refused (false).
    bool setCell(std::size_t row, int column, const QString& text);
    void addRow();
    // The popup entry for a row: "Удалить точку " + Tг + " °C", empty (hidden) when Tг is empty.
    QString deleteCaption(std::size_t row) const;
    void deleteRow(std::size_t row);
    // "Вычислить": the permitted error of every row by the chosen formula.
    void calculate();

    // "Протокол": the values for the protocol; a changed form is saved first, and a failed save
    // is told while the values still go to the protocol.
    KtprHandOver accept();
    // Closed another way: a changed form asks whether to save.
    void close();

    // The parameters as the controls hold them now.
    KtprParams collect() const;

private:
    void save(const KtprParams& params);

    const ProgramIni& ini_;
    Prompter& prompter_;
    KtprPair pair_;
    KtprParams loaded_;
    bool firstHot_ = false;
    int formula_ = FormulaLinear;  // the first formula is chosen until a stored one says otherwise
    long double x0_ = 0.0L;
    long double x1_ = 0.0L;
    long double r_ = 0.0L;
    std::vector<KtprRow> rows_;
    bool modified_ = false;
};

}  // namespace workstation::report
