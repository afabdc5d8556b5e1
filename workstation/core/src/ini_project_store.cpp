#include "core/ini_project_store.h"

#include <QFileInfo>

namespace workstation {

OpResult IniProjectStore::save(const QString& path)
{
    IniDocument file = IniDocument::open(path);
    if (!file.loadError().isEmpty()) {
        return OpResult::failure(QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, file.loadError()));
    }
    for (const ProjectSection* section : sections_) {
        if (OpResult saved = section->save(file); !saved) return saved;
    }
    return file.save();
}

OpResult IniProjectStore::load(const QString& path)
{
    if (!QFileInfo(path).isFile()) return OpResult::failure(QStringLiteral("Файл %1 не найден").arg(path));
    const IniDocument file = IniDocument::open(path);
    if (!file.loadError().isEmpty()) {
        return OpResult::failure(QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, file.loadError()));
    }
    for (ProjectSection* section : sections_) {
        if (OpResult loaded = section->load(file); !loaded) return loaded;
    }
    return OpResult::success();
}

}  // namespace workstation
