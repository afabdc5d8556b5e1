/*
 * Keeps the numbers of the current cables as two-digit texts, with their resistances in the cable
 * section of the program ini. adopt() takes the numbers from the shared short cable list. add and
 * remove write the file first and change numbers_ only after the write succeeded. The cable_texts
 * are the messages returned in OpResult.
 */
#include "core/calibration/cable_list.h"

#include <algorithm>
#include <cmath>

#include "core/vocabulary/cable_entry.h"

namespace workstation {

namespace cable_texts {
const QString kAdded = QStringLiteral("Был добавлен новый токовый кабель   ");
const QString kAddFailed = QStringLiteral("Ошибка записи в файл   ");
const QString kDeleted = QStringLiteral("Параметр удален   ");
const QString kDeleteFailed = QStringLiteral("Параметр не удален, ошибка!   ");
const QString kSaved = QStringLiteral("Параметр успешно сохранен   ");
const QString kSaveFailed = QStringLiteral("Параметр не сохранен, ошибка!   ");
const QString kNumberMissing = QStringLiteral("Номер токового кабеля не задан!");
const QString kNumberTaken = QStringLiteral("Токовый кабель с таким номером уже существует!");
const QString kLoading = QStringLiteral("Чтение параметров из файла...   ");
const QString kLoaded = QStringLiteral("Чтение параметров завершено   ");
const QString kLoadFailed = QStringLiteral("Чтение параметров прервано, ошибка!   ");
}  // namespace cable_texts

namespace {

const QString kNewCableValue = QStringLiteral("0.00000");

}  // namespace

QString CableList::numberText(int number)
{
    // Zero-padded to at least two digits: 7 gives "07", so for 1..99 text order equals number
    // order.
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

void CableList::adopt(const QStringList& cableShortList)
{
    numbers_.clear();
    for (const QString& entry : cableShortList)
        numbers_ << cable_entry::numberOf(entry);
}

// The lowest free number from 1: with 01, 02, 04 taken the proposal is 3. Gives none once every
// number up to kMaxNumber is taken.
std::optional<int> CableList::proposal() const
{
    for (int number = 1; number <= kMaxNumber; ++number) {
        if (!numbers_.contains(numberText(number))) return number;
    }
    return std::nullopt;
}

OpResult CableList::add(int number)
{
    if (number < 1 || number > kMaxNumber) return OpResult::failure(cable_texts::kNumberMissing);
    const QString text = numberText(number);
    if (numbers_.contains(text)) return OpResult::failure(cable_texts::kNumberTaken);
    // A new cable is stored with resistance 0.00000 until saveValue gives it one.
    if (!ini_.writeValues(ini_sections::kCurrentCableValues, {{text, kNewCableValue}})) {
        return OpResult::failure(cable_texts::kAddFailed);
    }
    numbers_ << text;
    // Sorted as text, which keeps the padded numbers in numeric order after the append.
    std::sort(numbers_.begin(), numbers_.end());
    return OpResult::success();
}

OpResult CableList::remove(const QString& number)
{
    // An unknown number is refused without touching the file; the entry leaves numbers_ only once
    // its key is deleted.
    if (!numbers_.contains(number) || !ini_.deleteKey(ini_sections::kCurrentCableValues, number)) {
        return OpResult::failure(cable_texts::kDeleteFailed);
    }
    numbers_.removeAll(number);
    return OpResult::success();
}

// The run divides a current output's voltage by its cable's resistance: a cable of 0 Ω or less
// stored here would make every reading through it no value or of the wrong sign.
OpResult CableList::saveValue(const QString& number, double ohm) const
{
    if (!numbers_.contains(number) || !std::isfinite(ohm) || ohm <= 0 ||
        !ini_.writeValues(ini_sections::kCurrentCableValues, {{number, ProgramIni::floatText(ohm)}})) {
        return OpResult::failure(cable_texts::kSaveFailed);
    }
    return OpResult::success();
}

double CableList::value(const QString& number) const
{
    // 0 for a missing key or an unreadable value.
    return ini_.readFloat(ini_sections::kCurrentCableValues, number, 0.0);
}

std::optional<QList<double>> CableList::values() const
{
    // The file is read once for all cables. An unreadable file gives no list; a missing key gives
    // 0 in its place, in numbers_ order.
    const IniDocument file = ini_.open();
    if (!file.loadError().isEmpty()) return std::nullopt;
    QList<double> values;
    for (const QString& number : numbers_)
        values << file.readFloat(ini_sections::kCurrentCableValues, number, 0.0);
    return values;
}

std::vector<StoredCable> CableList::stored() const
{
    const IniDocument file = ini_.open();
    std::vector<StoredCable> cables;
    // Unlike values(), follows the file's own keys in file order, whether or not adopt() listed
    // them.
    for (const QString& number : file.keys(ini_sections::kCurrentCableValues))
        cables.push_back({number, file.readFloat(ini_sections::kCurrentCableValues, number, 0.0)});
    return cables;
}

QStringList CableList::storedNumbers() const
{
    return ini_.keys(ini_sections::kCurrentCableValues);
}

}  // namespace workstation
