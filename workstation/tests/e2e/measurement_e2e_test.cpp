// A measurement run of the simulator's demonstration set through the window, its charts printed
// and saved as a metafile that LibreOffice opens.
#include <QChart>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <set>

#include "chart/chart_page.h"
#include "office_conversion.h"
#include "pages/measurement_page.h"
#include "thermometers/thermometer_editor.h"
#include "thermometers/thermometer_library_page.h"
#include "window_e2e.h"

namespace workstation::testing {
namespace {

// Every text the chart shows: title and axis labels.
QString shownTexts(const QChart& chart)
{
    QStringList texts;
    // Only visible text items of the chart's scene count, so hidden labels cannot satisfy or spoil
    // the label checks.
    for (QGraphicsItem* item : chart.scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (text != nullptr && text->isVisible()) texts.append(text->toPlainText());
    }
    return texts.join(QLatin1Char(' '));
}

// Drift limit handed to setParameters; the last drift sampled from row 1 must also end below it.
constexpr double kDriftLimit = 0.05;
// Averaging count handed to setParameters; each charted value line must hold more points than
// this.
constexpr int kAveraging = 3;

// True only when the whole cell text reads as a double; empty or partly numeric text gives false.
bool isNumber(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

class MeasurementWindow : public WindowE2e {
protected:
    MeasurementWindow() : WindowE2e(QStringLiteral("measurement")) {}

    // All three figure columns of every demonstration row hold numbers, not blanks.
    bool everyRowShowsFigures()
    {
        return std::all_of(kDemoRows.begin(), kDemoRows.end(), [this](int r) {
            return isNumber(cell(r, MeasurementTable::ValueColumn)) &&
                   isNumber(cell(r, MeasurementTable::DeviationColumn)) &&
                   isNumber(cell(r, MeasurementTable::DriftColumn));
        });
    }
    // Readiness is read from the table's figures, not from the cell text.
    bool everyRowSettled()
    {
        return std::all_of(kDemoRows.begin(), kDemoRows.end(),
                           [this](int r) { return measurementPage().table().figures(r).ready; });
    }
    QToolButton* chartButton(const char* name) { return childNamed<QToolButton>(window().chartPage(), name); }
};

TEST_F(MeasurementWindow, TheDemonstrationSetSettlesIsChartedPrintedAndSavedAsAMetafile)
{
    startDemoProject();
    setParameters(kDriftLimit, 1, kAveraging);
    for (int r : kDemoRows) {
        ASSERT_TRUE(row(r).ticked) << r;
        EXPECT_EQ(row(r).serial, QStringLiteral("00%1").arg(r));
    }
    shot(QStringLiteral("measurement-page"));

    startRun();
    // The drift of a settling Pt100 as it is shown, until every row is ready.
    std::vector<double> drifts;
    // A drift is taken only when row 1 shows a new sample, so repeated polls of one sample add no
    // duplicates. The first drift taken also triggers a screenshot.
    int lastSample = 0;
    const bool settled = waitUntil([&] {
        const QString drift = cell(1, MeasurementTable::DriftColumn);
        if (isNumber(drift) && samplesShown(1) > lastSample) {
            lastSample = samplesShown(1);
            drifts.push_back(std::abs(drift.toDouble()));
            if (drifts.size() == 1) shot(QStringLiteral("settling"));
        }
        return everyRowShowsFigures() && everyRowSettled();
    });
    ASSERT_TRUE(settled) << "row 1 drift " << cell(1, MeasurementTable::DriftColumn).toStdString();
    shot(QStringLiteral("ready"));
    // At least two drifts are needed to compare the first one with the last.
    ASSERT_GE(drifts.size(), 2u);
    EXPECT_GT(drifts.front(), drifts.back()) << "the drift falls while the Pt100 settles";
    EXPECT_LT(drifts.back(), kDriftLimit);
    // Within the drift limit the Pt100 is still up to 0.1 C (0.04 ohm) above its bath.
    EXPECT_NEAR(cell(1, MeasurementTable::ValueColumn).toDouble(), 107.794 + 0.02, 0.025) << "Pt100 at 20 C";
    EXPECT_NEAR(cell(8, MeasurementTable::ValueColumn).toDouble(), 150.0, 0.01) << "150 mV";

    ui::ChartPage& charts = window().chartPage();
    showPage(ui::MainWindow::ChartPageIndex);
    // Each demonstration channel is clicked on the chart page before both axes are auto-scaled and
    // the chart redrawn, so the series and labels checked next cover every row.
    for (int r : kDemoRows)
        charts.channelClicked(r, false);
    chartButton("AutoX")->click();
    chartButton("AutoY")->click();
    charts.redraw();
    for (int r : kDemoRows)
        EXPECT_GT(charts.series(0, r)->count(), kAveraging) << "value line of channel " << r;
    const QString labels = shownTexts(*charts.chart(0));
    // Axis labels must appear with five decimals, and none may be cut short with three dots.
    EXPECT_TRUE(labels.contains(QStringLiteral("140.00000"))) << labels.toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("..."))) << "labels cut short: " << labels.toStdString();
    shot(QStringLiteral("chart"));
    chartButton("BtnLegend")->click();
    shotPagesOnSmallScreen({{ui::MainWindow::ThermometersPageIndex, QStringLiteral("thermometers")},
                            {ui::MainWindow::SettingsPageIndex, QStringLiteral("settings")},
                            {ui::MainWindow::ChannelsPageIndex, QStringLiteral("channels")},
                            {ui::MainWindow::MeasurementPageIndex, QStringLiteral("measuring")},
                            {ui::MainWindow::ChartPageIndex, QStringLiteral("chart-legend")}});
    chartButton("BtnLegend")->click();

    stopRun();
    shot(QStringLiteral("stopped"));
    // The access word that shows the ADC menu also shows the resistance thermometer's ADC controls,
    // beside the polynomial's formula and then the dW one.
    h->workstation().enterAccessWord(QStringLiteral("qib"));
    shotPagesOnSmallScreen({{ui::MainWindow::ThermometersPageIndex, QStringLiteral("thermometers-adc")}});
    window().thermometerPage().editor()->pressTab(ui::ThermometerEditor::Its90Page, false);
    shotPagesOnSmallScreen({{ui::MainWindow::ThermometersPageIndex, QStringLiteral("thermometers-adc-dw")}});

    QTemporaryDir out;
    // Printing goes to a PDF in the temporary folder. Its signature and a size above 5000 bytes
    // show that a drawn chart was written, not an empty file.
    printing.path = out.filePath(QStringLiteral("chart.pdf"));
    chartButton("BtnPrint")->click();
    QFile pdf(printing.path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.read(5), QByteArray("%PDF-"));
    EXPECT_GT(pdf.size(), 5000);

    const QString metafile = out.filePath(QStringLiteral("chart.wmf"));
    // The scripted chooser answers the save dialog with the .wmf path; no prompt may appear during
    // the save.
    h->chooser.script({metafile});
    chartButton("BtnSave")->click();
    EXPECT_TRUE(h->prompter.shown().isEmpty()) << h->prompter.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(QFile::exists(metafile));

    // convertWithOffice gives empty text on success and a failure message otherwise.
    const QString failure =
        convertWithOffice({metafile}, QStringLiteral("png"), out.path(), out.filePath(QStringLiteral("office")));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QImage picture(out.filePath(QStringLiteral("office/chart.png")));
    ASSERT_FALSE(picture.isNull()) << "LibreOffice made no picture of the metafile";
    // Every fourth pixel in both directions is sampled. More than four distinct colours tell a
    // drawn chart from a blank page.
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4)
            colours.insert(picture.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 4u) << "the picture holds lines and text, not a blank page";
}

}  // namespace
}  // namespace workstation::testing
