#include "desktop_document_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace workstation::ui {

OpResult DesktopDocumentOpener::open(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        return OpResult::failure(QStringLiteral("Файл не найден: ") + path);
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        return OpResult::failure(QStringLiteral("Не удалось открыть файл в приложении рабочего стола: ") + path);
    }
    return OpResult::success();
}

}  // namespace workstation::ui
