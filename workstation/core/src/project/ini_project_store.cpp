/*
 * Saves and loads a project file as an INI document made of named sections. Each known section
 * name has a slot, created in the fixed kOrder. A slot may have an owning ProjectSection that
 * reads and writes it, entries kept as read for a section nobody owns, and steps that run after it
 * is loaded. Files are checked before anything is read: they must exist, be text in the expected
 * encoding with CRLF or LF lines, and hold at least one project section. A failed load forgets
 * everything kept.
 */
#include "core/project/ini_project_store.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/file/atomic_file.h"

namespace workstation {

namespace project_sections {
const QString kCommon = QStringLiteral("Common");
const QString kChannels = QStringLiteral("Channels");
const QString kGraph = QStringLiteral("Graph");
const QString kExemplaryThermometers = QStringLiteral("Exemplary Thermometers");
const QString kMeasuring = QStringLiteral("Measuring");
const QString kMeasureChannelsState = QStringLiteral("Measure Channels State");
const QString kMeasureResults = QStringLiteral("Measure Results");
// This order fixes the order of the slots, and so the order in which sections are saved and
// loaded.
const QStringList kOrder = {
    kCommon, kChannels, kGraph, kExemplaryThermometers, kMeasuring, kMeasureChannelsState, kMeasureResults};
}  // namespace project_sections

const QString IniProjectStore::kActivePageKey = QStringLiteral("ActivePage");

namespace {

QString readFailure(const QString& path, const QString& why)
{
    return QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, why);
}

// Why the bytes are not text in the program's encoding, or nothing. Windows-1251 gives every byte
// but NUL a character, so only what marks another encoding or breaks the reading of lines counts:
// the reader would take such a file for an empty project and saving would keep its lines unread.
std::optional<QString> notText(std::string_view bytes)
{
    // Byte order marks of UTF-16 in either byte order and of UTF-8.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xEF\xBB\xBF")) {
        return QStringLiteral("он записан в Юникоде");
    }
    if (bytes.find('\0') != std::string_view::npos) return QStringLiteral("в нем есть нулевые байты");
    // Every CR must be followed by LF. For example, "a\r\nb" passes, while "a\rb" or a file that
    // ends in "\r" is refused.
    for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos; cr = bytes.find('\r', cr + 1)) {
        if (cr + 1 == bytes.size() || bytes[cr + 1] != '\n') {
            return QStringLiteral("его строки разделены одним символом CR");
        }
    }
    return std::nullopt;
}

bool holdsAProjectSection(const IniDocument& file)
{
    // One known section is enough to count as a project.
    return std::ranges::any_of(project_sections::kOrder,
                               [&file](const QString& section) { return file.hasSection(section); });
}

// The project file at path, or why it is refused.
struct OpenedProject {
    std::optional<IniDocument> file;
    QString refusal;
};

OpenedProject openProject(const QString& path)
{
    // isFile is false both for a missing path and for a folder.
    if (!QFileInfo(path).isFile()) return {std::nullopt, QStringLiteral("Файл %1 не найден").arg(path)};
    const platform::file::FileContent content = platform::file::readWholeFile(path.toStdString());
    if (!content.error.empty()) return {std::nullopt, readFailure(path, QString::fromStdString(content.error))};
    if (const std::optional<QString> why = notText(content.bytes)) {
        return {std::nullopt, QStringLiteral("Файл %1 не является проектом: %2").arg(path, *why)};
    }
    IniDocument file = IniDocument::parsed(path, content.bytes);
    if (!holdsAProjectSection(file)) {
        return {std::nullopt,
                QStringLiteral("Файл %1 не является проектом: в нем нет ни одного раздела проекта").arg(path)};
    }
    return {std::move(file), {}};
}

}  // namespace

IniProjectStore::IniProjectStore()
{
    for (const QString& name : project_sections::kOrder) {
        // Known sections get their slots up front, so they keep kOrder whatever order owners
        // register in.
        slots_.append(Slot{name, nullptr, {}, {}});
    }
}

IniProjectStore::Slot& IniProjectStore::slot(const QString& name)
{
    for (Slot& s : slots_) {
        // Names match without regard to case, so "graph" finds the slot of "Graph".
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return s;
    }
    // A section the file format does not list goes after the program's own.
    slots_.append(Slot{name, nullptr, {}, {}});
    return slots_.last();
}

void IniProjectStore::addSection(const QString& name, ProjectSection& section)
{
    // Registering a second owner under the same name replaces the first.
    slot(name).owner = &section;
}

void IniProjectStore::addLoadStep(const QString& afterSection, std::function<void()> step)
{
    slot(afterSection).afterLoad.push_back(std::move(step));
}

void IniProjectStore::forget()
{
    for (Slot& s : slots_) {
        // Dropping kept entries stops sections read from one file from being written into the
        // next. The active page returns to the first one.
        s.kept.clear();
    }
    activePage_ = 0;
}

OpResult IniProjectStore::save(const QString& path)
{
    // Saving starts from the file already at path, so keys and sections that no slot writes stay
    // in it. A read error stops the save before anything is written.
    IniDocument file = IniDocument::open(path);
    if (!file.loadError().isEmpty()) return OpResult::failure(readFailure(path, file.loadError()));
    for (const Slot& s : slots_) {
        if (s.owner != nullptr) {
            // The first section that fails stops the save, and the file is not written.
            if (OpResult saved = s.owner->save(file); !saved) return saved;
        } else if (!s.kept.isEmpty()) {
            if (OpResult written = file.replaceSection(s.name, s.kept); !written) return written;
        }
    }
    return file.save();
}

OpResult IniProjectStore::check(const QString& path) const
{
    const OpenedProject opened = openProject(path);
    // The file is checked the same way load does, but nothing is kept.
    return opened.file ? OpResult::success() : OpResult::failure(opened.refusal);
}

OpResult IniProjectStore::load(const QString& path)
{
    const OpenedProject opened = openProject(path);
    if (!opened.file) return OpResult::failure(opened.refusal);
    // Forgetting comes after the checks, so a refused file leaves the current state alone. It also
    // comes before reading, so kept entries from the last file cannot leak into this one.
    forget();
    const IniDocument& file = *opened.file;
    if (OpResult read = readSlots(file); !read) {
        // Owners may already hold part of this file. Only the kept entries and the page are reset
        // here.
        forget();
        return OpResult::failure(QStringLiteral("Файл %1: %2").arg(path, read.error));
    }
    const int page = file.readInt(project_sections::kCommon, kActivePageKey, 0);
    // A stored page out of range, such as -1 or kPageCount, falls back to 0.
    activePage_ = (page >= 0 && page < kPageCount) ? page : 0;
    return OpResult::success();
}

OpResult IniProjectStore::readSlots(const IniDocument& file)
{
    for (Slot& s : slots_) {
        if (s.owner != nullptr) {
            // The first failing owner stops the loop. Later slots are not read, and the failed
            // slot's after-load steps do not run.
            if (OpResult loaded = s.owner->load(file); !loaded) return loaded;
        } else {
            s.kept = file.entries(s.name);
        }
        // Steps run right after their own slot is read and before any later slot.
        for (const std::function<void()>& step : s.afterLoad) {
            step();
        }
    }
    return OpResult::success();
}

}  // namespace workstation
