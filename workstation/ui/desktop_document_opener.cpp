/*
 * Opens a file in the desktop's default application. It first checks that the file exists and that
 * the handler query program names a default application for the file's MIME type. Each failure
 * comes back as an OpResult whose message names the cause.
 */
#include "desktop_document_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace workstation::ui {
namespace {

// Starting and finishing each wait up to 10 seconds, so a hung query is killed after about 20
// seconds at most.
constexpr int kQueryMilliseconds = 10000;

// The desktop file of the type's default application, or the reason there is none.
OpResult findHandler(const QString& program, const QString& type)
{
    const QString cannot = QStringLiteral("Не удалось узнать приложение для файлов типа %1: ").arg(type);
    QProcess query;
    // Runs "<program> query default <type>", for example "xdg-mime query default application/pdf".
    query.start(program, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted(kQueryMilliseconds)) {
        return OpResult::failure(cannot + QStringLiteral("не запускается ") + program);
    }
    if (!query.waitForFinished(kQueryMilliseconds)) {
        // A query that does not finish in time is killed and waited for before the failure is
        // returned.
        query.kill();
        query.waitForFinished();
        return OpResult::failure(cannot + program + QStringLiteral(" не отвечает"));
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        return OpResult::failure(cannot + program + QStringLiteral(" завершился с кодом ") +
                                 QString::number(query.exitCode()));
    }
    // A clean exit with empty output, after trimming, means the type has no default application.
    if (QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().isEmpty()) {
        return OpResult::failure(QStringLiteral("Нет приложения для открытия файлов типа ") + type);
    }
    return OpResult::success();
}

}  // namespace

OpResult DesktopDocumentOpener::open(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        return OpResult::failure(QStringLiteral("Файл не найден: ") + path);
    }
    // QMimeDatabase finds the type from the file's name and content.
    if (OpResult handler = findHandler(handlerQuery_, QMimeDatabase().mimeTypeForFile(path).name()); !handler) {
        return handler;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        return OpResult::failure(QStringLiteral("Не удалось открыть файл в приложении рабочего стола: ") + path);
    }
    return OpResult::success();
}

}  // namespace workstation::ui
