#include "office_conversion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace workstation::testing {

namespace {

constexpr int kOfficeTimeoutMs = 180000;

}  // namespace

QString convertWithOffice(const QStringList& inputs, const QString& filter, const QString& workDir,
                          const QString& outDir)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return QStringLiteral("LibreOffice (soffice) is not installed; scripts/install-deps.sh installs it");
    const QDir work(workDir);
    QProcess office;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), work.filePath(QStringLiteral("home")));
    office.setProcessEnvironment(environment);
    office.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + work.filePath("profile"),
                                      QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                                      QStringLiteral("--outdir"), outDir} +
                              inputs);
    if (!office.waitForFinished(kOfficeTimeoutMs)) {
        office.kill();
        office.waitForFinished();
        return QStringLiteral("LibreOffice did not finish");
    }
    if (office.exitStatus() != QProcess::NormalExit || office.exitCode() != 0) {
        return QStringLiteral("LibreOffice ended with %1: %2")
            .arg(office.exitCode())
            .arg(QString::fromLocal8Bit(office.readAllStandardError()));
    }
    return {};
}

std::vector<QStringList> readOfficeCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    std::vector<QStringList> rows(1);
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            rows.back().append(cell);
            cell.clear();
        } else if (c == QLatin1Char('\n')) {
            rows.back().append(cell);
            cell.clear();
            rows.emplace_back();
        } else if (c != QLatin1Char('\r')) {
            cell += c;
        }
    }
    return rows;
}

QString csvCell(const std::vector<QStringList>& rows, int row, int column)
{
    if (row < 1 || row > static_cast<int>(rows.size())) return {};
    const QStringList& cells = rows[row - 1];
    return column <= cells.size() ? cells[column - 1] : QString();
}

}  // namespace workstation::testing
