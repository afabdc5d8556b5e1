#include "core/results/results_file.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/points/point_source.h"
#include "core/text/cp1251_text.h"
#include "core/vocabulary/shared_lists.h"
#include "core/vocabulary/vocabulary.h"
#include "platform/file/atomic_file.h"
#include "platform/text/float_format.h"

namespace workstation {

namespace {

struct Column {
    const char16_t* title;
    int width;
};

const std::array<Column, 9> kColumns = {{{u"Обознач.", 8},
                                         {u"Зав. №", 6},
                                         {u"НСХ", 7},
                                         {u"Температура", 12},
                                         {u"Значение", 12},
                                         {u"Откл. от НСХ", 12},
                                         {u"Tmin", 5},
                                         {u"Tmax", 5},
                                         {u"Длина", 5}}};

// The three columns before "Температура" with their separators, less the leading "D".
constexpr int kReferenceNameWidth = 22;
constexpr int kReferenceFieldWidth = 12;
// The reference lines lie between the installation line and these four lines before the rule.
constexpr qsizetype kLinesAfterReferences = 4;

int lineWidth()
{
    int width = 0;
    for (const Column& column : kColumns) {
        width += column.width + 1;
    }
    return width;
}

// A line break in a typed field would split a row, or start a line that looks like the rule; a NUL
// would make the journal no longer read as text.
QString oneLine(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ').replace(QChar(u'\0'), u' ');
}

QString right(const QString& field, int width)
{
    return oneLine(field).rightJustified(width, u' ');
}

QString orDash(const QString& cell)
{
    return cell.isEmpty() ? QStringLiteral("-") : cell;
}

QString temperatureText(double t)
{
    return t == kNoValue ? QStringLiteral("-") : QString::fromStdString(platform::text::formatFixed(t, 10, 5));
}

// The journal's bytes in Windows-1251, whatever form the file had; nothing for bytes that are not
// text: a NUL, or UTF-16 that does not decode whole.
std::optional<std::string> windows1251(std::string bytes)
{
    const QByteArrayView raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const bool little = raw.startsWith("\xFF\xFE");
    if (little || raw.startsWith("\xFE\xFF")) {
        if (raw.size() % 2 != 0) return std::nullopt;
        QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString text = decoder.decode(raw);
        if (decoder.hasError() || text.contains(QChar(u'\0'))) return std::nullopt;
        return toCp1251(text);
    }
    if (bytes.find('\0') != std::string::npos) return std::nullopt;
    return bytes;
}

// Every line ended by CR LF, the last one too; true for the files this program writes.
bool endsEveryLineWithCrLf(std::string_view text)
{
    for (std::size_t i = text.find_first_of("\r\n"); i != std::string_view::npos;
         i = text.find_first_of("\r\n", i + 2)) {
        if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') return false;
    }
    return text.empty() || text.ends_with("\r\n");
}

// Lines ended by CR LF, LF or CR (a last line without an end counts too), each ended by CR LF.
std::string withCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        out.append(text.substr(start, i - start)).append("\r\n");
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) out.append(text.substr(start)).append("\r\n");
    return out;
}

// An existing file's text in Windows-1251, every line ended by CR LF; nothing when it is not text.
std::optional<std::string> existingText(std::string bytes)
{
    std::optional<std::string> text = windows1251(std::move(bytes));
    if (text && !endsEveryLineWithCrLf(*text)) text = withCrLf(*text);
    return text;
}

QString ruleLine()
{
    return QString(lineWidth(), u'-');
}

// Each column's title right-aligned in its width after a blank; a longer title is written whole.
QString titleLine()
{
    QString titles;
    for (const Column& column : kColumns) {
        titles += u' ' + QString::fromUtf16(column.title).rightJustified(column.width, u' ');
    }
    return titles;
}

QStringList headerLines(const ProtocolHeader& header)
{
    return {header.date,
            QStringLiteral("ФИО поверителя: ") + header.verifier,
            header.installation,
            header.referenceLines.value(0),
            header.measuringSystem,
            header.ambient,
            header.pressure,
            header.humidity,
            ruleLine(),
            titleLine(),
            ruleLine()};
}

// The head of a journal (lines ended by CR LF): its lines up to the rule, the first line that begins
// with "-". Empty when no line does. Only the head is read.
std::vector<std::string_view> headOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) break;
        lines.push_back(text.substr(start, end - start));
        if (lines.back().starts_with('-')) return lines;
        start = end + 2;
    }
    return {};
}

// A file this program began: its first line beginning with "-" is the rule of this layout, with room
// above it for the reference lines and the four lines that follow them, and the title line and the
// second rule below it. Anything else (a script, a workbook, a Markdown or YAML text) is not appended to.
bool readsAsJournal(std::string_view text, const std::vector<std::string_view>& head)
{
    if (head.size() <= kLinesAfterReferences) return false;
    const std::string rule = toCp1251(ruleLine());
    const std::string_view first = head.back();
    const std::size_t below = static_cast<std::size_t>(first.data() - text.data()) + first.size() + 2;
    return first == rule && text.substr(below).starts_with(toCp1251(titleLine()) + "\r\n" + rule + "\r\n");
}

// Where the reference line goes, as an offset into text: after the reference lines already
// present, unless it is among them.
std::optional<std::size_t> referenceOffset(std::string_view text, const std::vector<std::string_view>& head,
                                           std::string_view referenceLine)
{
    if (head.empty() || std::ranges::find(head, referenceLine) != head.end()) return std::nullopt;
    return static_cast<std::size_t>(head[head.size() - 1 - kLinesAfterReferences].data() - text.data());
}

QString sensorLine(const JournalRow& row)
{
    const std::array<QString, 9> fields = {row.designation,   row.serial,
                                           row.nsh,           temperatureText(row.refTemperature),
                                           orDash(row.value), orDash(row.deviation),
                                           row.tmin,          row.tmax,
                                           row.length};
    QString line = QStringLiteral("D");
    for (std::size_t c = 0; c < fields.size(); ++c) {
        // The "D" takes the first position of the first column.
        line += u' ' + right(fields[c], kColumns[c].width - (c == 0 ? 1 : 0));
    }
    return line;
}

QString referenceRowLine(const JournalRow& row)
{
    return QStringLiteral("D ") + oneLine(row.thermometerName).leftJustified(kReferenceNameWidth, u' ') + u' ' +
           right(orDash(row.value), kReferenceFieldWidth) + u' ' +
           right(temperatureText(row.refTemperature), kReferenceFieldWidth) + u' ' +
           right(orDash(row.deviation), kReferenceFieldWidth);
}

// Reference rows only when no sensor row is ticked.
QStringList rowLines(const QList<JournalRow>& rows, const QStringList& thermometerNames)
{
    QStringList sensors;
    QStringList references;
    for (const JournalRow& row : rows) {
        if (!row.ticked) continue;
        if (!row.thermometerName.isEmpty() && SharedLists::indexOf(thermometerNames, row.thermometerName) >= 0)
            references.append(referenceRowLine(row));
        else
            sensors.append(sensorLine(row));
    }
    return sensors.isEmpty() ? references : sensors;
}

}  // namespace

OpResult saveResultsToTextFile(const QString& path, const JournalSnapshot& snapshot, const QDateTime& now)
{
    platform::file::FileContent read = platform::file::readWholeFile(path.toStdString());
    if (!read.error.empty()) {
        return OpResult::failure(
            QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, QString::fromStdString(read.error)));
    }
    const std::optional<std::string> old = existingText(std::move(read.bytes));
    const std::string_view text = old ? std::string_view(*old) : std::string_view();
    const std::vector<std::string_view> head = headOf(text);
    if (!old || (!text.empty() && !readsAsJournal(text, head))) {
        return OpResult::failure(
            QStringLiteral("Файл %1 не является файлом результатов и оставлен без изменений").arg(path));
    }

    QStringList names;
    for (const ReferenceThermometer& t : snapshot.thermometers) {
        names.append(t.name);
    }
    const int reference = referenceIndexOf(snapshot.referenceEntry, names);
    ProtocolHeader header = buildProtocolHeader(snapshot.fields, snapshot.thermometers, {reference}, now);
    for (QString* field : {&header.installation, &header.measuringSystem, &header.ambient, &header.pressure,
                           &header.humidity, &header.verifier, &header.referenceLines[0]}) {
        *field = oneLine(*field);
    }

    QStringList added = text.empty() ? headerLines(header) : QStringList();
    added.append(header.time);
    added.append(rowLines(snapshot.rows, names));
    const std::string block = toCp1251(added.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    const std::string referenceLine = toCp1251(header.referenceLines[0]) + "\r\n";
    const std::optional<std::size_t> split =
        referenceOffset(text, head, std::string_view(referenceLine).substr(0, referenceLine.size() - 2));
    const std::size_t at = split.value_or(text.size());
    const std::array<std::string_view, 4> pieces = {
        text.substr(0, at), split ? std::string_view(referenceLine) : std::string_view(), text.substr(at), block};
    if (const platform::file::WriteResult written = platform::file::writeWholeFile(path.toStdString(), pieces);
        !written) {
        return OpResult::failure(
            QStringLiteral("Не удалось записать файл %1: %2").arg(path, QString::fromStdString(written.error)));
    }
    return OpResult::success();
}

}  // namespace workstation
