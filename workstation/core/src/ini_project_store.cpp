/*
 * Keeps a project file as an ordered list of named slots. A slot with an owner loads and saves
 * itself through its ProjectSection; a slot without one keeps its entries verbatim so they are
 * written back unchanged. Load steps attached to a slot run right after that slot is read, before
 * any later slot. load clears what was kept, both first and again on failure, and then reads
 * ActivePage from Common.
 */
#include "core/ini_project_store.h"

#include <QFileInfo>

namespace workstation {

namespace project_sections {
const QString Common = QStringLiteral("Common");
const QString Channels = QStringLiteral("Channels");
const QString Graph = QStringLiteral("Graph");
const QString ExemplaryThermometers = QStringLiteral("Exemplary Thermometers");
const QString Measuring = QStringLiteral("Measuring");
const QString MeasureChannelsState = QStringLiteral("Measure Channels State");
const QString MeasureResults = QStringLiteral("Measure Results");
// Common comes first, so load steps attached to it run before any later section loads.
const QStringList Order = {Common,        Channels, Graph, ExemplaryThermometers, Measuring, MeasureChannelsState,
                           MeasureResults};
}  // namespace project_sections

namespace {

QString readFailure(const QString& path, const QString& why)
{
    return QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, why);
}

}  // namespace

IniProjectStore::IniProjectStore()
{
    for (const QString& name : project_sections::Order) {
        slots_.append(Slot{name, nullptr, {}, {}});
    }
}

// Names match case-insensitively, and an unknown name gets a new slot, so addSection and
// addLoadStep always find one.
IniProjectStore::Slot& IniProjectStore::slot(const QString& name)
{
    for (Slot& s : slots_) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return s;
    }
    // A section the file format does not list goes after the program's own.
    slots_.append(Slot{name, nullptr, {}, {}});
    return slots_.last();
}

void IniProjectStore::addSection(const QString& name, ProjectSection& section)
{
    slot(name).owner = &section;
}

void IniProjectStore::addLoadStep(const QString& afterSection, std::function<void()> step)
{
    slot(afterSection).afterLoad.push_back(std::move(step));
}

// Only kept entries and the page are cleared; owners and load steps stay registered.
void IniProjectStore::forget()
{
    for (Slot& s : slots_) {
        s.kept.clear();
    }
    activePage_ = 0;
}

OpResult IniProjectStore::save(const QString& path)
{
    IniDocument file = IniDocument::open(path);
    if (!file.loadError().isEmpty()) return OpResult::failure(readFailure(path, file.loadError()));
    for (const Slot& s : slots_) {
        if (s.owner != nullptr) {
            if (OpResult saved = s.owner->save(file); !saved) return saved;
        } else if (!s.kept.isEmpty()) {
            file.eraseSection(s.name);
            if (OpResult written = file.writeEntries(s.name, s.kept); !written) return written;
        }
    }
    return file.save();
}

OpResult IniProjectStore::load(const QString& path)
{
    forget();
    if (!QFileInfo(path).isFile()) return OpResult::failure(QStringLiteral("Файл %1 не найден").arg(path));
    const IniDocument file = IniDocument::open(path);
    if (!file.loadError().isEmpty()) return OpResult::failure(readFailure(path, file.loadError()));
    if (OpResult read = readSlots(file); !read) {
        forget();
        return OpResult::failure(QStringLiteral("Файл %1: %2").arg(path, read.error));
    }
    const int page = file.readInt(project_sections::Common, QStringLiteral("ActivePage"), 0);
    // A page outside 0 to PageCount - 1 falls back to 0: a stored value equal to PageCount, or a
    // negative one, gives 0.
    activePage_ = (page >= 0 && page < PageCount) ? page : 0;
    return OpResult::success();
}

OpResult IniProjectStore::readSlots(const IniDocument& file)
{
    for (Slot& s : slots_) {
        if (s.owner != nullptr) {
            // The first owner that fails stops the read, so later slots are not read and their
            // steps do not run.
            if (OpResult loaded = s.owner->load(file); !loaded) return loaded;
        } else {
            s.kept = file.entries(s.name);
        }
        for (const std::function<void()>& step : s.afterLoad) {
            step();
        }
    }
    return OpResult::success();
}

}  // namespace workstation
