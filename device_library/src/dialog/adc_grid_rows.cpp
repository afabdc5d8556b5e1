/*
 * Builds on first use one specification per grid row: its caption, editor kind, drop-down texts
 * padded to kListPlaces, hints, background colour and, for number rows, the accepted range. Every
 * lookup by row goes through rowSpec, so the array's order must follow GridRow, with index 0 left
 * as the default header spec. For each access level, a fixed table lists the hidden and the locked
 * rows. rowVisible and rowEditable read that table after the level has been mapped into 0..3.
 */
#include "dialog/adc_grid_rows.h"

#include <array>
#include <set>

namespace vesk::dialog {
namespace {

const QColor kCheckColour(227, 255, 227);
const QColor kSourceColour(255, 227, 227);
const QColor kChannelColour(255, 255, 227);
const QColor kCodingColour(227, 227, 255);
const QColor kCountColour(215, 255, 255);
const QColor kUseColour(216, 216, 216);

// Only pads: a list longer than kListPlaces is kept as it is. Example: the polarity row's two
// texts become those two texts plus seven empty places.
QStringList padded(QStringList texts)
{
    while (texts.size() < kListPlaces)
        texts.append(QString());
    return texts;
}

// Hints of the form "<caption> <text>".
QStringList captioned(const QString& caption, const QStringList& texts)
{
    QStringList hints;
    for (const QString& t : texts)
        hints.append(caption + u' ' + t);
    return hints;
}

// Check rows carry no places; their two hints are the off text and the on text, in that order.
RowSpec checkRow(const QString& caption, const QColor& colour)
{
    return {caption, CellKind::Check, {}, {QStringLiteral("Выкл"), QStringLiteral("Вкл")}, colour};
}

RowSpec listRow(const QString& caption, const QStringList& texts, const QStringList& hints, const QColor& colour)
{
    return {caption, CellKind::List, padded(texts), hints, colour};
}

// hints holds the single prefix, and low and high bound what the delegate accepts.
RowSpec numberRow(const QString& caption, const QString& hint, const QColor& colour, int low, int high)
{
    return {caption, CellKind::Number, {}, {hint}, colour, low, high};
}

std::array<RowSpec, kGridRows> buildRows()
{
    const QStringList gains = {"1", "2", "4", "8", "16", "32", "64", "128"};
    const QStringList filters = {"5 Hz", "10 Hz", "20 Hz", "25 Hz", "30 Hz", "50 Hz", "60 Hz", "100 Hz"};
    const QStringList currents = {"0.1 мА", "0.2 мА", "0.5 мА", "1.0 мА", "1.5 мА", "2.0 мА", "3.0 мА", "4.0 мА"};
    return {{
        {},
        checkRow("Исп. для измерения", kUseColour),
        listRow("Измеряемое напряжение", {"Канал 0", "Канал 1", "Терм. R ", "Напр. 1", "Напр. 0", "Земля", "Опорн. R"},
                {"Канал 0", "Канал 1", "Термометр сопротивления", "Опорное напряжение 1", "Опорное напряжение 0",
                 "Земля", "Опорное сопротивление"},
                kSourceColour),
        numberRow("Номер канала VESK", "Канал ", kChannelColour, 1, 16),
        checkRow("Сброс АЦП", kCheckColour),
        checkRow("Самокалибровка АЦП", kCheckColour),
        checkRow("Сброс фильтра АЦП", kCheckColour),
        checkRow("Входной ОУ", kCheckColour),
        checkRow("Ток (вкл/выкл)", kCheckColour),
        listRow("Коэф. усиления", gains, captioned("Коэф. усиления", gains), kCodingColour),
        listRow("Частота фильтра", filters, captioned("Частота фильтра", filters), kCodingColour),
        listRow("Значение тока", currents, captioned("Значение тока", currents), kChannelColour),
        listRow("Полярность тока", {"+", "-"}, {"Плюсовая полярность тока", "Минусовая полярность тока"},
                kChannelColour),
        listRow("Опорный резистор", {"15 Ом", "150 Ом", "1000 Ом", "Внешн."},
                {"Опорное сопротивление 15 Ом", "Опорное сопротивление 150 Ом", "Опорное сопротивление 1000 Ом",
                 "Внешнее опорное сопротивление"},
                kSourceColour),
        numberRow("Пауза перед изм., x5ms", "Пауза перед измерением ", kCountColour, 1, 254),
        numberRow("Пропущенных измерений", "Пропущенных измерений ", kCountColour, 1, 254),
        numberRow("Число усреднений", "Число усреднений ", kCountColour, 1, 254),
    }};
}

// Rows to hide, and rows shown but read-only, at one access level.
struct LevelRows {
    std::set<int> hidden;
    std::set<int> locked;
};

const LevelRows& levelRows(int level)
{
    // Indexed by access level; level 0, for example, hides only the current value and resistor
    // rows and locks nothing.
    static const std::array<LevelRows, 4> kLevels = {{
        {{RowCurrentValue, RowResistor}, {}},
        {{RowCurrentValue, RowResistor},
         {RowUseStep, RowVoltageChannel, RowMeasureChannel, RowStateCurrent, RowPolarity}},
        {{RowUseStep, RowMeasureChannel, RowStateCurrent, RowCurrentValue, RowPolarity, RowResistor},
         {RowVoltageChannel}},
        {{RowUseStep, RowMeasureChannel, RowStateCurrent, RowCurrentValue, RowResistor}, {RowVoltageChannel}},
    }};
    return kLevels.at(effectiveAccessLevel(level));
}

}  // namespace

const RowSpec& rowSpec(int row)
{
    // Built once on the first call; at() throws std::out_of_range for a row outside
    // 0..kGridRows-1.
    static const std::array<RowSpec, kGridRows> rows = buildRows();
    return rows.at(row);
}

int listPosition(int row, const QString& text)
{
    const auto position = rowSpec(row).places.indexOf(text);
    // Not found gives 0, the same as the first place. listPosition(RowGain, "4") is 2, while "1"
    // and "3" both give 0; an empty text gives 8, the first padded place.
    return position < 0 ? 0 : static_cast<int>(position);
}

QString listText(int row, int code)
{
    const QStringList& places = rowSpec(row).places;
    // Codes past the real texts land on padded places and so also give an empty text.
    return code >= 0 && code < places.size() ? places[code] : QString();
}

int effectiveAccessLevel(int level)
{
    // Example: level 7 or -1 maps to 2.
    return level >= 0 && level <= 3 ? level : 2;
}

bool rowVisible(int level, int row)
{
    return !levelRows(level).hidden.contains(row);
}

bool rowEditable(int level, int row)
{
    const LevelRows& rows = levelRows(level);
    // A hidden row is never editable, whatever the locked set says.
    return !rows.hidden.contains(row) && !rows.locked.contains(row);
}

}  // namespace vesk::dialog
