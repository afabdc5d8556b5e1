/*
 * Holds the Russian texts that report generation shows when it refuses or fails a protocol, and
 * turns the sheet library's FileError and Refusal values into readable reasons. fileErrorText puts
 * the file name and, when given, the part name before the phrase that reasonText picks for the
 * reason. sheetRefusalText words refusals of sheet edits itself and hands those about references
 * that cannot follow moved cells to unmovableText. Constants with %1 or %2 are templates that
 * callers fill with QString::arg; ProtocolSheet::check, for example, fills kSheetRefused with
 * sheetRefusalText, and rangeLimit fills the two range messages.
 */
#include "core/report/protocol_messages.h"

#include "platform/sheet/package.h"
#include "platform/text/system_error_text.h"

namespace workstation::report::messages {

// kDifferentTypes through kTwoOrMorePoints, and kNoSensorType, are the messages selectProtocol and
// its helpers return in a SelectionResult; none of them takes an argument.
const QString kDifferentTypes = QStringLiteral("Ошибка! Выбраны термопреобразователи разных типов!");
const QString kVoltageOutput = QStringLiteral("Для термопреобразователей напряжения протокол не формируется!");
const QString kKtprOnlyResistance =
    QStringLiteral("Протокол КТПР формируется только для термопреобразователей сопротивления!");
const QString kKtprPointCount = QStringLiteral("Не выбрано нужное количество точек (2 или 3) !");
const QString kKtprTransducerCount = QStringLiteral("Не выбрано нужное количество термопреобразователей (2) !");
const QString kKtprDifferentNsh = QStringLiteral("Ошибка! Выбраны термопреобразователи с разными НСХ !");
const QString kNoPoints = QStringLiteral("Не выбрано нужное количество точек !");
const QString kTransducerCount = QStringLiteral("Не выбрано нужное количество термопреобразователей (от 1 до 4) !");
const QString kTwoPoints = QStringLiteral("Не выбрано нужное количество точек (2) !");
const QString kTwoOrMorePoints = QStringLiteral("Не выбрано нужное количество точек (2 или более) !");
const QString kNoTemplate = QStringLiteral("Ошибка! Не найден шаблон протокола!");
const QString kNoSensorType = QStringLiteral("Ошибка! Для выбранных термопреобразователей не задан тип датчика!");
// kTemplateUnreadable, kSheetRefused and kSaveFailed each take one argument in %1, the text of the
// failure.
const QString kTemplateUnreadable = QStringLiteral("Ошибка! Не удалось открыть шаблон протокола: %1");
const QString kNoSheet = QStringLiteral("Ошибка! В шаблоне протокола нет листа \"Лист1\"!");
const QString kSheetRefused = QStringLiteral("Ошибка! Не удалось заполнить протокол: %1");
const QString kSaveFailed = QStringLiteral("Ошибка! Не удалось сохранить протокол: %1");
// rangeLimit fills %1 with the channel's serial and %2 with the range text, in that order, and
// picks kRangeBeyondDevice instead when range_limit::isBeyondDevice holds for the text.
const QString kBadRange =
    QStringLiteral("Ошибка! Неверно задан диапазон термопреобразователя Зав. №%1: \"%2\" не является числом!");
const QString kRangeBeyondDevice = QStringLiteral(
    "Ошибка! Неверно задан диапазон термопреобразователя Зав. №%1: прибор не принимает число \"%2\", его числа не "
    "больше 1.7e38 по модулю!");
// Takes two arguments: the file the protocol was saved to, then the reason it was not opened.
const QString kNotOpened = QStringLiteral("Протокол сохранён в файле %1, но не открыт: %2");

// These two are lowercase fragments, not whole messages: writeResistanceSheet sets
// kCalculationError as the verdict text and writes it after a serial label and " - " on the
// conclusion row.
const QString kCalculationError = QStringLiteral("ошибка в вычислениях.");
const QString kPairNotJudged = QStringLiteral("основная погрешность КТПР не оценивалась (таблица погрешностей пуста)");

namespace {

using platform::sheet::FileError;
using platform::sheet::Refusal;

// The range's name comes from the library's rangeName as a std::string and is converted for the
// QString templates below.
QString nameOf(const platform::sheet::Range& range)
{
    return QString::fromStdString(platform::sheet::rangeName(range));
}

// Each FileError reason maps to one phrase. None gives an empty string, so fileErrorText then ends
// with ": " and nothing after it. Only ArchiveFailure, BadXml, RowOutOfPlace, BadCellReference,
// TooManyCells, NoSharedString and BadMergedRange put error.place into their phrase.
QString reasonText(const FileError& error)
{
    const QString place = QString::fromStdString(error.place);
    switch (error.reason) {
    case FileError::Reason::None: return {};
    // The System reason ignores place and words the stored systemError through the platform's text
    // for system errors.
    case FileError::Reason::System: return QString::fromStdString(platform::text::systemErrorText(error.systemError));
    case FileError::Reason::NoArchive:
        return QStringLiteral("файл не является книгой электронной таблицы (архивом zip)");
    case FileError::Reason::DamagedArchive: return QStringLiteral("архив повреждён");
    case FileError::Reason::UnreadableArchive:
        return QStringLiteral("архив сжат или зашифрован способом, который программа не читает");
    case FileError::Reason::ArchiveFailure: return QStringLiteral("ошибка работы с архивом (код %1)").arg(place);
    case FileError::Reason::TooManyParts:
        return QStringLiteral("в архиве больше %1 частей").arg(platform::sheet::kMaxParts);
    case FileError::Reason::PartTooLarge:
        // The shift by 20 gives the limit in whole mebibytes, rounding down: a limit of 3 * 2^20 +
        // 1 bytes would print as 3.
        return QStringLiteral("часть больше %1 МБ").arg(platform::sheet::kMaxPartBytes >> 20);
    case FileError::Reason::PartInTwoRoles: return QStringLiteral("одна часть указана для двух назначений");
    case FileError::Reason::NoWorkbookPart: return QStringLiteral("нет части с описанием книги");
    case FileError::Reason::BadXml: return QStringLiteral("нарушена разметка XML в позиции %1").arg(place);
    case FileError::Reason::NoSheetData: return QStringLiteral("в листе нет раздела ячеек");
    case FileError::Reason::RowOutOfPlace: return QStringLiteral("строка %1 повторена или лежит вне листа").arg(place);
    case FileError::Reason::BadCellReference: return QStringLiteral("неверный адрес ячейки \"%1\"").arg(place);
    case FileError::Reason::TooManyCells:
        return QStringLiteral("в строке %1 больше ячеек, чем столбцов в листе").arg(place);
    case FileError::Reason::NoSharedString:
        return QStringLiteral("ячейка %1 ссылается на отсутствующую строку текста").arg(place);
    case FileError::Reason::BadMergedRange: return QStringLiteral("неверный диапазон объединения \"%1\"").arg(place);
    }
    // Reached only for a reason value outside the enumerators, such as a converted integer; it
    // gives an empty string.
    return {};
}

// What refers to moved cells and cannot follow them.
QString unmovableText(const Refusal& refusal)
{
    // For the cell-based reasons detail fills the sheet name in %2; for TableInTheWay,
    // PivotTableInTheWay and CommentInTheWay it fills the part instead; NameUnreadable and
    // ChartUnreadable use only detail and ignore where.
    const QString where = nameOf(refusal.where);
    const QString detail = QString::fromStdString(refusal.detail);
    // The three formula phrases and the chart phrase name only the object; this tail completes
    // each of them into a sentence.
    const QString cannotFollow = QStringLiteral(" не удалось разобрать, ссылки в ней не сдвинуть вместе с ячейками");
    switch (refusal.reason) {
    case Refusal::Reason::FormulaUnreadable:
        return QStringLiteral("формулу в ячейке %1 листа \"%2\"").arg(where, detail) + cannotFollow;
    case Refusal::Reason::ConditionalFormatUnreadable:
        return QStringLiteral("формулу условного форматирования ячеек %1 листа \"%2\"").arg(where, detail) +
               cannotFollow;
    case Refusal::Reason::ValidationUnreadable:
        return QStringLiteral("формулу проверки данных ячеек %1 листа \"%2\"").arg(where, detail) + cannotFollow;
    case Refusal::Reason::HyperlinkUnreadable:
        return QStringLiteral(
                   "адрес гиперссылки в ячейке %1 листа \"%2\" не удалось разобрать, его не сдвинуть "
                   "вместе с ячейками")
            .arg(where, detail);
    case Refusal::Reason::NameUnreadable:
        return QStringLiteral("ссылку имени %1 не удалось разобрать, её не сдвинуть вместе с ячейками").arg(detail);
    case Refusal::Reason::ChartUnreadable:
        return QStringLiteral("формулу ряда диаграммы (часть %1)").arg(detail) + cannotFollow;
    case Refusal::Reason::ArrayFormulaCut:
        return QStringLiteral("вставка или удаление ячеек разрезали бы формулу массива в ячейках %1 листа \"%2\"")
            .arg(where, detail);
    case Refusal::Reason::ReferenceCut:
        return QStringLiteral(
                   "на ячейки %1 листа \"%2\" ссылается имя, формула, формат, проверка, гиперссылка или "
                   "рисунок шаблона, а вставка или удаление ячеек сдвинули бы лишь часть этих ячеек")
            .arg(where, detail);
    case Refusal::Reason::TableInTheWay:
        return QStringLiteral("таблицу в ячейках %1 (часть %2) нельзя сдвинуть вместе с ячейками").arg(where, detail);
    case Refusal::Reason::PivotTableInTheWay:
        return QStringLiteral(
                   "сводную таблицу или её источник в ячейках %1 (часть %2) нельзя сдвинуть вместе с "
                   "ячейками")
            .arg(where, detail);
    case Refusal::Reason::CommentInTheWay:
        return QStringLiteral("примечание к ячейке %1 (часть %2) нельзя сдвинуть вместе с ячейками").arg(where, detail);
    // Reasons outside the unmovable group are worded by sheetRefusalText, so this empty string is
    // reached only if another reason is passed in.
    default: return {};
    }
}

}  // namespace

// None gives an empty string; ProtocolSheet::check calls this only for a refusal that is not
// empty.
QString sheetRefusalText(const Refusal& refusal)
{
    const QString where = nameOf(refusal.where);
    switch (refusal.reason) {
    case Refusal::Reason::None: return {};
    // The first arg fills %1 with the cell name, the second fills %2, the lowest placeholder left,
    // with the sheet's last row number.
    case Refusal::Reason::ValueBeyondLastRow:
        return QStringLiteral("значение в ячейке %1 сдвинулось бы за последнюю строку листа (%2)")
            .arg(where)
            .arg(platform::sheet::kMaxRow);
    case Refusal::Reason::CopyBeyondSheet:
        return QStringLiteral("копия ячеек заняла бы диапазон %1 за краем листа").arg(where);
    case Refusal::Reason::MergedAlready: return QStringLiteral("ячейки %1 уже объединены в шаблоне").arg(where);
    case Refusal::Reason::NoNumber:
        return QStringLiteral("в ячейку %1 нельзя записать бесконечное или неопределённое число").arg(where);
    case Refusal::Reason::NoCellFormats:
        return QStringLiteral("в шаблоне нет форматов ячеек, ячейку %1 нельзя оформить").arg(where);
    // These reasons all go to unmovableText; a reason added to this group needs a case there too,
    // or its text comes back empty.
    case Refusal::Reason::FormulaUnreadable:
    case Refusal::Reason::ConditionalFormatUnreadable:
    case Refusal::Reason::ValidationUnreadable:
    case Refusal::Reason::HyperlinkUnreadable:
    case Refusal::Reason::NameUnreadable:
    case Refusal::Reason::ChartUnreadable:
    case Refusal::Reason::ArrayFormulaCut:
    case Refusal::Reason::ReferenceCut:
    case Refusal::Reason::TableInTheWay:
    case Refusal::Reason::PivotTableInTheWay:
    case Refusal::Reason::CommentInTheWay: return unmovableText(refusal);
    }
    // Reached only for a reason value outside the enumerators; it gives an empty string.
    return {};
}

// Traced: file "t.xlsx", part "xl/workbook.xml", BadXml at place 120 gives "t.xlsx, часть
// xl/workbook.xml: нарушена разметка XML в позиции 120"; with an empty part the ", часть ..."
// piece is left out.
QString fileErrorText(const FileError& error)
{
    QString where = QString::fromStdString(error.file);
    if (!error.part.empty()) where += QStringLiteral(", часть ") + QString::fromStdString(error.part);
    return where + QStringLiteral(": ") + reasonText(error);
}

}  // namespace workstation::report::messages
