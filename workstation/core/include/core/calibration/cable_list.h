#pragma once
// The numbered current cables and their resistances, kept in "Current Cable Values" of the
// program ini file. Every change is one atomic write of that file, and the list changes only
// after the write succeeded.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/program/program_ini.h"
#include "core/runtime/op_result.h"

namespace workstation {

namespace cable_texts {
extern const QString kAdded;          // "Был добавлен новый токовый кабель   "
extern const QString kAddFailed;      // "Ошибка записи в файл   "
extern const QString kDeleted;        // "Параметр удален   "
extern const QString kDeleteFailed;   // "Параметр не удален, ошибка!   "
extern const QString kSaved;          // "Параметр успешно сохранен   "
extern const QString kSaveFailed;     // "Параметр не сохранен, ошибка!   "
extern const QString kNumberMissing;  // "Номер токового кабеля не задан!"
extern const QString kNumberTaken;  // "Токовый кабель с таким номером уже существует!"
extern const QString kLoading;     // "Чтение параметров из файла...   "
extern const QString kLoaded;      // "Чтение параметров завершено   "
extern const QString kLoadFailed;  // "Чтение параметров прервано, ошибка!   "
}  // namespace cable_texts

// A cable as the file holds it.
struct StoredCable {
    QString number;
    double ohm = 0.0;  // 0 when not a number
};

class CableList {
public:
    static constexpr int kMaxNumber = 99;

    explicit CableList(ProgramIni ini) : ini_(std::move(ini)) {}

    // "01" to "99".
    static QString numberText(int number);

    // The numbers of the shared short list ("каб. " and the number), in its order.
    void adopt(const QStringList& cableShortList);
    const QStringList& numbers() const { return numbers_; }

    // The smallest free number, none when 1 to 99 are all taken.
    std::optional<int> proposal() const;
    // Refusals carry the add dialog's message; a failed write leaves the list as it was.
    OpResult add(int number);
    OpResult remove(const QString& number);
    OpResult saveValue(const QString& number, double ohm) const;
    // 0 when missing or not a number.
    double value(const QString& number) const;
    // The values of the list's cables in its order, from one reading of the file (0 when missing
    // or not a number); none when the file cannot be read.
    std::optional<QList<double>> values() const;

    // Every cable of the file in file order, from one reading. Reads the file only: any thread.
    std::vector<StoredCable> stored() const;
    QStringList storedNumbers() const;

private:
    ProgramIni ini_;
    QStringList numbers_;
};

}  // namespace workstation
