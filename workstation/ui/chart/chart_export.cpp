/*
 * Prints the visible chart or saves it as a Windows metafile. Each call asks drawnView_ for the
 * view again, so the output is the chart as currently shown and laid out. print asks PrintSetup
 * for a printer, then renders into the printable page inset by kPrintMargin on every side. saveAs
 * gets a path from the file chooser, asks before replacing an existing file itself, and hands the
 * path to writeMetafile. writeMetafile renders at the view's size into a MetafilePaintDevice and
 * saves through its writer. Failures go to the prompter as error boxes.
 */
#include "chart/chart_export.h"

#include <QChartView>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include "chart/metafile_paint_device.h"

namespace workstation::ui {
namespace {

// A fraction of the page per side: on a paint rect 5000 pixels wide the picture starts at 50 and
// is 4900 wide.
constexpr double kPrintMargin = 0.01;

}  // namespace

ChartExport::ChartExport(const ChartServices& services, QString programDir, std::function<QChartView*()> drawnView)
    : services_(services), programDir_(std::move(programDir)), drawnView_(std::move(drawnView))
{
}

void ChartExport::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled printer setup ends here with no message.
    if (!services_.printing.setUp(printer)) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        showError(QStringLiteral("Не удалось начать печать графика"));
        return;
    }
    // The printable area in the printer's own pixels, which the painter on this printer draws in.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF target(page.width() * kPrintMargin, page.height() * kPrintMargin,
                        page.width() * (1 - 2 * kPrintMargin), page.height() * (1 - 2 * kPrintMargin));
    QChartView* view = drawnView_();
    // The chart is stretched to fill the target, so its proportions follow the page, not the view.
    view->render(&painter, target, view->rect(), Qt::IgnoreAspectRatio);
    // A failed end and a printer left in the error state give the same single message.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        showError(QStringLiteral("Не удалось напечатать график"));
    }
}

void ChartExport::saveAs()
{
    // The page asks before an existing file is replaced; the dialog does not ask as well.
    const std::optional<QString> path =
        services_.files.chooseSave({.title = QStringLiteral("Сохранить в WMF"),
                                    .folder = programDir_,
                                    .filter = QStringLiteral("Windows Meta File (*.wmf)|*.wmf"),
                                    .defaultSuffix = QStringLiteral("wmf"),
                                    .mustExist = false,
                                    .confirmOverwrite = false});
    // A cancelled chooser or an empty name does nothing.
    if (!path || path->isEmpty()) return;
    // Any answer but Yes leaves the existing file untouched.
    if (QFileInfo::exists(*path) &&
        services_.prompter.ask({QStringLiteral("Warning"), QStringLiteral("Файл уже существует. Перезаписать?"),
                                Button::Yes | Button::No, Button::None, PromptIcon::Warning}) != Button::Yes) {
        return;
    }
    // WriteResult tests false on failure and carries the reason text shown after the path.
    if (const platform::file::WriteResult saved = writeMetafile(*path); !saved) {
        showError(QStringLiteral("Не удалось сохранить график в файл %1: %2")
                      .arg(*path, QString::fromStdString(saved.error)));
    }
}

platform::file::WriteResult ChartExport::writeMetafile(const QString& path) const
{
    QChartView* view = drawnView_();
    // The device takes the view's size, so the metafile has the view's pixel dimensions.
    MetafilePaintDevice device(view->size());
    QPainter painter(&device);
    view->render(&painter, QRectF(QPointF(0, 0), view->size()), view->rect());
    painter.end();
    return device.writer().save(path.toStdString());
}

void ChartExport::showError(const QString& text)
{
    services_.prompter.ask({kErrorTitle, text, Button::Ok, Button::None, PromptIcon::Error});
}

}  // namespace workstation::ui
