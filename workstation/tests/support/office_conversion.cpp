/*
 * Reads back what the program wrote by running external tools and parsing their output. runTool
 * runs a poppler tool and returns its standard output. readPdf combines three such runs into one
 * PdfPage per page: pdftotext word boxes, pdftotext laid-out text and a pdftoppm gray raster.
 * inked then searches part of that raster for glyph pixels. convertWithOffice runs LibreOffice
 * headless on a set of files. readOfficeCsv splits its CSV into cells, and csvCell picks one cell
 * by 1-based position. Failures come back as text rather than exceptions, with empty text meaning
 * success.
 */
#include "office_conversion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace workstation::testing {

namespace {

// 180000 ms, three minutes, for LibreOffice and the poppler tools alike.
constexpr int kOfficeTimeoutMs = 180000;
// PDF coordinates are points, 72 to the inch.
constexpr double kPointsPerInch = 72.0;

// The tool's standard output, or an error that says why there is none.
QByteArray runTool(const QString& tool, const QStringList& arguments, QString& error)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        error = tool + QStringLiteral(" is not installed (poppler-utils); scripts/install-deps.sh installs it");
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    // A timeout, a crash or a nonzero exit all give an error with the tool's error output and an
    // empty result.
    if (!process.waitForFinished(kOfficeTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return process.readAllStandardOutput();
}

double number(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toDouble();
}

// The words and page sizes of `pdftotext -bbox`.
std::vector<PdfPage> boxedWords(const QByteArray& xhtml)
{
    std::vector<PdfPage> pages;
    QXmlStreamReader reader(xhtml);
    // The `|| !atEnd()` keeps reading past end tags, so page and word elements are found at any
    // depth; anything that is not a start element is skipped.
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (!reader.isStartElement()) continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == QLatin1String("page")) {
            pages.emplace_back();
            pages.back().size = QRectF(0, 0, number(a, "width"), number(a, "height"));
        } else if (reader.name() == QLatin1String("word") && !pages.empty()) {
            const QRectF box(QPointF(number(a, "xMin"), number(a, "yMin")),
                             QPointF(number(a, "xMax"), number(a, "yMax")));
            pages.back().words.push_back({reader.readElementText(), box});
        }
    }
    return pages;
}

// A binary PGM file of pdftoppm: "P5", width, height, maximum, then the pixels.
bool readGray(const QString& path, PdfPage& page)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    QList<QByteArray> fields;
    qsizetype at = 0;
    // Reads the four header fields separated by whitespace; `at` then stands on the single
    // whitespace byte that ends the maximum.
    while (fields.size() < 4 && at < bytes.size()) {
        while (at < bytes.size() && QChar(bytes[at]).isSpace())
            ++at;
        const qsizetype start = at;
        while (at < bytes.size() && !QChar(bytes[at]).isSpace())
            ++at;
        fields.append(bytes.mid(start, at - start));
    }
    // One byte per pixel is assumed; the maximum field is not looked at.
    if (fields.size() < 4 || fields[0] != "P5") return false;
    page.pixelWidth = fields[1].toInt();
    const qsizetype pixels = qsizetype(page.pixelWidth) * fields[2].toInt();
    // The pixels start one byte after `at`; e.g. "P5\n3 2\n255\n" needs 6 bytes after it.
    if (bytes.size() - at - 1 < pixels) return false;
    page.gray.assign(bytes.begin() + at + 1, bytes.begin() + at + 1 + pixels);
    return true;
}

}  // namespace

bool PdfPage::inked(const QRectF& area) const
{
    // 144 / 72 gives 2 pixels per point, so an area starting at 10 pt starts at pixel 20.
    const double dots = kPdfDotsPerInch / kPointsPerInch;
    const int height = pixelWidth > 0 ? static_cast<int>(gray.size()) / pixelWidth : 0;
    // The area is clamped to the raster, so an area partly off the page tests only its visible
    // part.
    const int left = std::max(0, static_cast<int>(area.left() * dots));
    const int right = std::min(pixelWidth - 1, static_cast<int>(area.right() * dots));
    const int top = std::max(0, static_cast<int>(area.top() * dots));
    const int bottom = std::min(height - 1, static_cast<int>(area.bottom() * dots));
    for (int x = left; x <= right; ++x) {
        int dark = 0;
        for (int y = top; y <= bottom; ++y)
            dark += gray[static_cast<std::size_t>(y) * pixelWidth + x] < 128 ? 1 : 0;
        // A column dark from top to bottom is a rule (a cell's border), not a glyph.
        if (dark > 0 && dark < bottom - top + 1) return true;
    }
    return false;
}

PdfRead readPdf(const QString& path, const QString& workDir)
{
    PdfRead read;
    // Each tool shares read.error; the first failing tool returns the result with no pages.
    const QByteArray xhtml =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}, read.error);
    if (!read.error.isEmpty()) return read;
    const QByteArray laidOut =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}, read.error);
    if (!read.error.isEmpty()) return read;
    const QString prefix = QDir(workDir).filePath(QStringLiteral("raster"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(kPdfDotsPerInch), path, prefix},
            read.error);
    if (!read.error.isEmpty()) return read;

    read.pages = boxedWords(xhtml);
    // The laid-out text is split at form feeds, one part per page; a page without a part keeps
    // empty text.
    const QStringList texts = QString::fromUtf8(laidOut).split(QLatin1Char('\f'));
    for (std::size_t i = 0; i < read.pages.size(); ++i) {
        PdfPage& page = read.pages[i];
        if (static_cast<qsizetype>(i) < texts.size()) page.text = texts[static_cast<qsizetype>(i)];
        // pdftoppm numbers the pages with as many digits as the last page's number has.
        const QString digits = QString::number(read.pages.size());
        // With 12 pages the width is 2, so the first page's raster is raster-01.pgm.
        const QString raster = prefix + QStringLiteral("-%1.pgm").arg(i + 1, digits.size(), 10, QLatin1Char('0'));
        // A missing raster records the error but the remaining pages are still read; only the last
        // such error is kept, and each raster is removed either way.
        if (!readGray(raster, page)) read.error = QStringLiteral("no raster ") + raster;
        QFile::remove(raster);
    }
    return read;
}

QString convertWithOffice(const QStringList& inputs, const QString& filter, const QString& workDir,
                          const QString& outDir)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return QStringLiteral("LibreOffice (soffice) is not installed; scripts/install-deps.sh installs it");
    const QDir work(workDir);
    QProcess office;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both HOME and UserInstallation point into workDir, so LibreOffice writes its settings there
    // instead of the user's own folders.
    environment.insert(QStringLiteral("HOME"), work.filePath(QStringLiteral("home")));
    office.setProcessEnvironment(environment);
    // The inputs follow the options, so all files are converted in one start.
    office.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + work.filePath("profile"),
                                      QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                                      QStringLiteral("--outdir"), outDir} +
                              inputs);
    if (!office.waitForFinished(kOfficeTimeoutMs)) {
        // On a timeout the process is killed and reaped so that no LibreOffice stays running.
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
    // A state machine over characters: quotes switch the quoted state, commas end a cell and
    // newlines end a cell and a row. A text ending in a newline leaves a last empty row: "a,b\n"
    // gives {"a","b"} and {}.
    std::vector<QStringList> rows(1);
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote: "a""b" gives a"b.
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
    // Rows are 1-based, so row 0 or one past the last row gives an empty text.
    if (row < 1 || row > static_cast<int>(rows.size())) return {};
    const QStringList& cells = rows[row - 1];
    return column <= cells.size() ? cells[column - 1] : QString();
}

}  // namespace workstation::testing
