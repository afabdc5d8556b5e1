#pragma once
// LibreOffice headless for the tests that read back what the program wrote: one conversion call
// (each start takes about ten seconds) with a private profile and home, and the UTF-8 CSV it gives.
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace workstation::testing {

// The CSV export that keeps Cyrillic texts: "," between cells, '"' around texts, UTF-8.
inline const QString kOfficeCsvFilter = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1");

// Converts every input with the filter into outDir; workDir takes the profile and home. Empty
// when LibreOffice ran and ended well, else why not (not installed, hung, its exit code and errors).
QString convertWithOffice(const QStringList& inputs, const QString& filter, const QString& workDir,
                          const QString& outDir);

// The cells of a CSV file as LibreOffice writes it, by row.
std::vector<QStringList> readOfficeCsv(const QString& path);
// A cell by its 1-based row and column; empty outside the file.
QString csvCell(const std::vector<QStringList>& rows, int row, int column);

// A printed page as poppler's tools read a PDF file: its words with their boxes in points (from
// the top left), its text laid out as printed, and its gray pixels.
struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPage {
    std::vector<PdfWord> words;
    QString text;
    QRectF size;                      // in points
    int pixelWidth = 0;               // of the raster, kPdfDotsPerInch
    std::vector<unsigned char> gray;  // row by row, 0 black to 255 white
    // A glyph's dark pixel within the area (in points); rules across the whole area are not glyphs.
    bool inked(const QRectF& area) const;
};

inline constexpr int kPdfDotsPerInch = 144;

// The pages, or why the file could not be read (poppler-utils missing, a tool failing).
struct PdfRead {
    std::vector<PdfPage> pages;
    QString error;
};
PdfRead readPdf(const QString& path, const QString& workDir);

}  // namespace workstation::testing
