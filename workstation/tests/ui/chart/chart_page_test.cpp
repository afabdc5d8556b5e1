/*
 * Exercises a ChartPage driven by a ChartState: rows are added to the state, channels are shown or
 * hidden, and the tests then read back series, axes, toolbar buttons and the channel popup. The
 * fixture builds the page with a scripted prompter, file chooser, colour chooser and PDF print
 * setup. Each test scripts their answers first and afterwards inspects what was shown, requested
 * or written. Printing and saving go to a temporary folder. Saved metafiles are checked either
 * with the external wmf2svg tool or by splitting them into records, where pen colours, polylines
 * and texts are picked out.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>

#include "chart/channel_popup.h"
#include "chart/chart_page.h"
#include "chart/dialog_color_chooser.h"
#include "core/testing/scripted_file_chooser.h"
#include "core/testing/scripted_prompter.h"
#include "latin_words.h"
#include "pdf_print_setup.h"
#include "platform/wmf/metafile_writer.h"

namespace workstation::ui {
namespace {

// Hands back whatever `answer` holds on every call; an empty answer is how a cancelled choice is
// scripted.
class ScriptedColorChooser : public ColorChooser {
public:
    // Takes no input, so the same answer serves every channel clicked until a test changes it.
    std::optional<QColor> choose() override { return answer; }
    std::optional<QColor> answer;
};

// Takes the first axis of the orientation: AlignBottom gives the horizontal one, any other side
// the vertical one. The tests find the value axis first and the category label axis last
// (`back()`). qobject_cast yields null if the first axis is not a QValueAxis.
QValueAxis* axis(QChart* chart, Qt::Alignment side)
{
    return qobject_cast<QValueAxis*>(chart->axes(side == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical).front());
}

class ChartPageTest : public ::testing::Test {
protected:
    // The page is shown and pending events are run so that layout has settled before plotArea()
    // and view mapping are read by the drag tests.
    void SetUp() override
    {
        page.resize(900, 600);
        page.show();
        QApplication::processEvents();
    }
    // Channel `channel` measured once a minute from minute 0 to `minutes`, the value rising with time.
    void feed(int channel, int minutes)
    {
        // The bound is inclusive, so feed(c, 30) adds 31 rows with values 100 to 130, the range
        // the first test expects on the value axis.
        for (int m = 0; m <= minutes; ++m) {
            RowDisplay row;
            row.row = channel;
            row.minutes = m;
            row.raw = 0.5L;
            // The value, temperature and deviation all rise with the minute, so the plotted value
            // can be told apart from the constant raw 0.5.
            row.value = 100.0L + m;
            row.temperature = 20.0L + m;
            row.deviation = 0.01L * m;
            row.drift = 0.001L;
            state.addRow(row);
        }
        // Redraws once after all rows are added rather than per row.
        page.redraw();
    }
    // Finds buttons by object name, so the name must match the toolbar's exactly.
    void click(const char* button) { page.findChild<QToolButton*>(QString::fromLatin1(button))->click(); }
    // The drag events go to the view of the chart the navigator currently shows, not necessarily
    // chart 0.
    QGraphicsView* view() const { return page.chart(state.navigator().current())->scene()->views().front(); }
    // Sends only a press and a release, with no move events in between. The release carries
    // NoButton as its button state because the left button is up by then.
    void drag(QPoint from, QPoint to)
    {
        QMouseEvent press(QEvent::MouseButtonPress, from, view()->viewport()->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, to, view()->viewport()->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &release);
    }

    QTemporaryDir dir;
    testing::ScriptedPrompter prompter;
    testing::ScriptedFileChooser files;
    ScriptedColorChooser colors;
    testing::PdfPrintSetup printing;
    ChartState state;
    // Declared last so it is constructed after the dir, prompter, chooser and printing members
    // that it is given and uses.
    ChartPage page{state, {prompter, files, colors, printing}, dir.path()};
};

TEST_F(ChartPageTest, TheFirstChannelShownDrawsItsValuesOnItsOwnRange)
{
    feed(2, 30);
    // A hidden channel's series stays empty even though its rows are in the state.
    EXPECT_EQ(page.series(0, 2)->count(), 0);  // hidden
    // Showing the channel fills its series on chart 0 and checks its popup entry.
    state.setChannelVisible(true, 2);
    QLineSeries* line = page.series(0, 2);
    ASSERT_EQ(line->count(), 31);
    // The point for minute 5 has y 105, from value = 100 + 5, not the raw 0.5.
    EXPECT_EQ(line->at(5), QPointF(5, 105));  // the value, not the raw sample
    // The left axis fits the data exactly: the minimum and maximum values fed, 100 and 130.
    EXPECT_EQ(axis(page.chart(0), Qt::AlignLeft)->min(), 100.0);
    EXPECT_EQ(axis(page.chart(0), Qt::AlignLeft)->max(), 130.0);
    EXPECT_TRUE(page.popup()->channelAction(2)->isChecked());
}

TEST_F(ChartPageTest, ThePopupShowsTheSecondHalfOfTheChannelsInASecondColumn)
{
    // The popup lays out its channel buttons in one grid; each cell holds a tool button whose
    // default action is the channel's action.
    auto* grid = page.popup()->findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);
    const auto entryAt = [grid](int row, int column) {
        return qobject_cast<QToolButton*>(grid->itemAtPosition(row, column)->widget())->defaultAction();
    };
    // Channels 1 to 8 fill rows 0 to 7 of column 0, and 9 to 16 fill column 1. Channel 9 therefore
    // sits at row 0, column 1.
    EXPECT_EQ(entryAt(0, 0), page.popup()->channelAction(1));
    EXPECT_EQ(entryAt(7, 0), page.popup()->channelAction(8));
    EXPECT_EQ(entryAt(0, 1), page.popup()->channelAction(9));
    EXPECT_EQ(entryAt(7, 1), page.popup()->channelAction(16));
    EXPECT_EQ(page.popup()->channelAction(9)->text(), QStringLiteral("Канал 9"));

    // Triggering the action goes through to the state. The settings' `shown` array is zero-based,
    // so channel 9 is index 8.
    page.popup()->channelAction(9)->trigger();
    EXPECT_TRUE(page.popup()->channelAction(9)->isChecked());
    EXPECT_TRUE(state.chartSettings().shown[8]);
}

TEST_F(ChartPageTest, ToolbarZoomAndPanMoveTheVisibleChart)
{
    feed(1, 30);
    state.setChannelVisible(true, 1);
    // ZoomInX takes the time axis from 0–30 to 0–29.
    click("ZoomInX");
    EXPECT_DOUBLE_EQ(axis(page.chart(0), Qt::AlignBottom)->max(), 29.0);
    // Right then shifts both ends by the same 0.96667, which equals the 29-minute width divided by
    // 30. This gives 0.96667–29.96667.
    click("Right");
    EXPECT_NEAR(axis(page.chart(0), Qt::AlignBottom)->min(), 0.96667, 1e-4);
    EXPECT_NEAR(axis(page.chart(0), Qt::AlignBottom)->max(), 29.96667, 1e-4);
    // Zooming or panning by hand turns off automatic time scaling only; the value axis stays
    // automatic.
    EXPECT_FALSE(page.findChild<QToolButton*>(QStringLiteral("AutoX"))->isChecked());
    EXPECT_TRUE(page.findChild<QToolButton*>(QStringLiteral("AutoY"))->isChecked());
    // Re-enabling AutoX fits the time axis to the data again, back to a maximum of 30.
    click("AutoX");
    EXPECT_DOUBLE_EQ(axis(page.chart(0), Qt::AlignBottom)->max(), 30.0);
}

TEST_F(ChartPageTest, AnHourWindowShowsSixtyMinutesOnEveryChart)
{
    // 201 rows (minutes 0 to 200) are fed, so the hour window holds far fewer points than the
    // channel has.
    feed(1, 200);
    state.setChannelVisible(true, 1);
    auto* time = page.findChild<QComboBox*>(QStringLiteral("cbTime"));
    // Index 6 of the time combo is the one-hour entry; its text keeps the combo's own spacing.
    ASSERT_EQ(time->itemText(6), QStringLiteral("за 1    час"));
    // Choosing the window through the state moves every trend chart to 0–60, counted from minute 0
    // rather than from the newest row. It also turns AutoX off and selects the entry in the combo.
    state.chooseTimeWindow(6);
    for (int c = 0; c < kTrendCharts; ++c) {
        EXPECT_EQ(axis(page.chart(c), Qt::AlignBottom)->min(), 0.0) << c;
        EXPECT_EQ(axis(page.chart(c), Qt::AlignBottom)->max(), 60.0) << c;
    }
    EXPECT_FALSE(page.findChild<QToolButton*>(QStringLiteral("AutoX"))->isChecked());
    EXPECT_EQ(time->currentIndex(), 6);
    // Fewer than 70 of the 201 points remain in the series.
    EXPECT_LT(page.series(0, 1)->count(), 70);  // the line reaches only a little beyond the window
}

TEST_F(ChartPageTest, AxisLabelsAreGroupedAndStandOnTheScalesRoundTicks)
{
    feed(1, 30);
    state.setChannelVisible(true, 1);
    // With the day window, the time labels run from "0" to "1 400": thousands are grouped with a
    // space. The scale ticks every 200 with four minor ticks between.
    state.chooseTimeWindow(10);  // a day
    QChart* chart = page.chart(0);
    auto* timeLabels = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).back());
    ASSERT_NE(timeLabels, nullptr);
    EXPECT_EQ(timeLabels->categoriesLabels().first(), QStringLiteral("0"));
    EXPECT_EQ(timeLabels->categoriesLabels().last(), QStringLiteral("1 400"));
    QValueAxis* timeScale = axis(chart, Qt::AlignBottom);
    EXPECT_EQ(timeScale->tickInterval(), 200.0);
    EXPECT_EQ(timeScale->minorTickCount(), 4);
    // The label axis is the last vertical axis. It prints values with five decimals, so the lowest
    // label for 100 reads "100.00000".
    auto* valueLabels = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).back());
    ASSERT_NE(valueLabels, nullptr);
    EXPECT_EQ(valueLabels->categoriesLabels().first(), QStringLiteral("100.00000"));
}

TEST_F(ChartPageTest, DraggingDownRightZoomsAndUpLeftUndoes)
{
    feed(1, 30);
    state.setChannelVisible(true, 1);
    // Both drag points are taken from the plot area in scene coordinates and mapped to view
    // pixels. The drag therefore starts a quarter of the way in and ends at the centre.
    const QRectF plot = page.chart(0)->plotArea();
    const QPoint topLeft = view()->mapFromScene(plot.topLeft() + QPointF(plot.width() / 4, plot.height() / 4));
    const QPoint bottomRight = view()->mapFromScene(plot.center());
    drag(topLeft, bottomRight);
    QValueAxis* time = axis(page.chart(0), Qt::AlignBottom);
    // On the 0–30 axis, a quarter to a half of the width is 7.5 to 15. The 0.5 tolerance allows
    // for rounding to whole pixels.
    EXPECT_NEAR(time->min(), 7.5, 0.5);
    EXPECT_NEAR(time->max(), 15.0, 0.5);
    EXPECT_FALSE(page.findChild<QToolButton*>(QStringLiteral("AutoX"))->isChecked());
    // Dragging back up-left undoes the zoom: the time axis returns to the full 0–30, and the value
    // axis is still automatic.
    drag(bottomRight, topLeft);
    EXPECT_DOUBLE_EQ(time->max(), 30.0);
    EXPECT_TRUE(page.findChild<QToolButton*>(QStringLiteral("AutoY"))->isChecked());
}

// One colour-choice case: `name` becomes the test name suffix, `answer` is what the chooser
// returns, and `expected` is the series colour afterwards.
struct ColorCase {
    const char* name;
    std::optional<QColor> answer;
    QColor expected;
};

class ChartColorTest : public ChartPageTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ChartColorTest, CtrlClickOnAChannelAsksForItsColour)
{
    colors.answer = GetParam().answer;
    // The popup entry's click toggles the action before the page hears of it, so the test toggles
    // it by hand first.
    page.popup()->channelAction(3)->toggle();  // as the click on the entry does
    // A Ctrl-click (second argument true) asks for a colour and must leave visibility as it was.
    // The toggle above is therefore undone, and shown[2] (channel 3) stays false.
    page.channelClicked(3, true);
    EXPECT_FALSE(page.popup()->channelAction(3)->isChecked()) << "the channel is still hidden";
    // The chosen colour applies to channel 3's series on every trend chart. A cancelled choice
    // leaves the yellow it had.
    for (int c = 0; c < kTrendCharts; ++c)
        EXPECT_EQ(page.series(c, 3)->color(), GetParam().expected) << c;
    EXPECT_FALSE(state.chartSettings().shown[2]);
}

// The lambda names each instance after its case, giving the suffixes Cancelled and Confirmed.
INSTANTIATE_TEST_SUITE_P(Colors, ChartColorTest,
                         ::testing::Values(ColorCase{"Cancelled", std::nullopt, QColor(Qt::yellow)},
                                           ColorCase{"Confirmed", QColor(10, 20, 30), QColor(10, 20, 30)}),
                         [](const ::testing::TestParamInfo<ColorCase>& p) { return std::string(p.param.name); });

// The colour dialog the next Ctrl-click opens: the colour it starts from is noted, then `chosen`
// is confirmed, or the dialog cancelled when there is none.
void answerColorDialog(QColor& startedFrom, std::optional<QColor> chosen)
{
    // A zero-delay timer runs once the event loop spins, which happens inside the modal dialog the
    // next Ctrl-click opens. startedFrom is captured by reference, so it must outlive that dialog.
    // A failed ASSERT in the lambda ends only this callback.
    QTimer::singleShot(0, [&startedFrom, chosen] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        startedFrom = dialog->currentColor();
        if (!chosen) {
            dialog->reject();
            return;
        }
        dialog->setCurrentColor(*chosen);
        dialog->accept();
    });
}

// The real dialog starts from the colour last chosen in it, whichever channel was clicked.
TEST(ChartColorDialogTest, StartsFromTheColourLastChosenNotTheClickedChannels)
{
    // Uses the real DialogColorChooser instead of the scripted one, so an actual QColorDialog
    // opens for each Ctrl-click.
    QTemporaryDir dir;
    testing::ScriptedPrompter prompter;
    testing::ScriptedFileChooser files;
    DialogColorChooser colors;
    testing::PdfPrintSetup printing;
    ChartState state;
    ChartPage page{state, {prompter, files, colors, printing}, dir.path()};
    QColor onYellow;
    QColor onRed;
    // Two cancelled dialogs, one for channel 3 and one for channel 1, must start from the same
    // colour, whatever the two channels' colours are.
    answerColorDialog(onYellow, std::nullopt);
    page.channelClicked(3, true);
    answerColorDialog(onRed, std::nullopt);
    page.channelClicked(1, true);
    EXPECT_EQ(onYellow, onRed) << "nothing chosen yet: no channel's colour is offered";

    const QColor chosen(10, 20, 30);
    QColor unused;
    // Confirming (10, 20, 30) for channel 5 both recolours it and becomes the starting colour of
    // the next dialog, even one opened for channel 1.
    answerColorDialog(unused, chosen);
    page.channelClicked(5, true);
    ASSERT_EQ(page.series(0, 5)->color(), chosen);
    QColor afterChoice;
    answerColorDialog(afterChoice, std::nullopt);
    page.channelClicked(1, true);
    EXPECT_EQ(afterChoice, chosen);
    // Cancelling that later dialog leaves channel 1 at red.
    EXPECT_EQ(page.series(0, 1)->color(), QColor(Qt::red)) << "cancelled";
}

// A settled channel reads on its own value axis: labels in the value format around its value.
TEST_F(ChartPageTest, ASteadyChannelHasValueLabelsAroundItsValue)
{
    // Values alternate between two numbers 6e-6 apart, so the channel is almost flat.
    for (int m = 0; m <= 30; ++m) {
        RowDisplay row;
        row.row = 1;
        row.minutes = m;
        row.value = m % 2 == 0 ? 109.734652L : 109.734658L;
        state.addRow(row);
    }
    state.setChannelVisible(true, 1);
    QChart* chart = page.chart(0);
    QValueAxis* scale = axis(chart, Qt::AlignLeft);
    // The value axis still spans at least 1e-5 around the value. This keeps room for labels in the
    // five-decimal format, one of which reads "109.73465".
    EXPECT_GE(scale->max() - scale->min(), 1e-5);
    auto* valueLabels = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).back());
    ASSERT_NE(valueLabels, nullptr);
    EXPECT_TRUE(valueLabels->categoriesLabels().contains(QStringLiteral("109.73465")))
        << valueLabels->categoriesLabels().join(QLatin1Char(' ')).toStdString();
}

TEST_F(ChartPageTest, GraphSectionRoundTripsThroughTheProjectFile)
{
    state.setChannelVisible(true, 5);
    // Channel 5 is shown, then Ctrl-clicked with (0x12, 0x34, 0x56) scripted, so its colour and
    // the legend flag are what get written.
    colors.answer = QColor(0x12, 0x34, 0x56);
    page.channelClicked(5, true);
    state.setLegend(true);
    IniProjectStore store;
    store.addSection(project_sections::kGraph, state.projectSection());
    const QString path = dir.filePath(QStringLiteral("p.prj"));
    ASSERT_TRUE(store.save(path).ok);
    // The colour is stored in the Graph section as "$00563412": a zero byte, then blue, green and
    // red, each in hex.
    EXPECT_EQ(IniDocument::open(path).readText(QStringLiteral("Graph"), QStringLiteral("ColorForChan5")),
              QStringLiteral("$00563412"));

    // resetView puts channel 5 back to black and hidden. This lets the load below be seen
    // restoring both.
    state.resetView();
    EXPECT_EQ(page.series(1, 5)->color(), QColor(Qt::black));
    EXPECT_FALSE(page.series(1, 5)->isVisible());
    ASSERT_TRUE(store.load(path).ok);
    EXPECT_EQ(page.series(1, 5)->color(), QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(page.series(1, 5)->isVisible());
    // The legend setting comes back on chart 2 as well, not just on chart 0.
    EXPECT_TRUE(page.chart(2)->legend()->isVisible());
}

TEST_F(ChartPageTest, PrintsTheVisibleChartToPdf)
{
    feed(1, 30);
    state.setChannelVisible(true, 1);
    printing.path = dir.filePath(QStringLiteral("chart.pdf"));
    // Printing goes through the scripted print setup to a PDF at printing.path. Success shows no
    // box, and the file starts with the "%PDF" signature and holds more than 1000 bytes.
    click("BtnPrint");
    QFile pdf(printing.path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    EXPECT_GT(pdf.size(), 1000);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ChartPageTest, AFailedPrintIsShownInABox)
{
    // The folder does not exist, so the print fails. This is reported in exactly one box titled
    // kErrorTitle.
    printing.path = dir.filePath(QStringLiteral("missing/folder/chart.pdf"));
    click("BtnPrint");
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].title, kErrorTitle);
}

TEST_F(ChartPageTest, TheMetafileHoldsALinePerDrawnSeriesAndTheTitle)
{
    feed(1, 30);
    feed(2, 30);
    state.setChannelVisible(true, 1);
    state.setChannelVisible(true, 2);
    // Chart 1 is chosen, so the save writes that chart with channels 1 and 2 drawn.
    state.chooseChart(1);
    const QString path = dir.filePath(QStringLiteral("chart.wmf"));
    // The chooser is scripted with one path, and the request it receives carries the metafile
    // filter in the "label|pattern" form.
    files.script({path});
    click("BtnSave");
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(files.requests().at(0).filter, QStringLiteral("Windows Meta File (*.wmf)|*.wmf"));

    QProcess reader;
    // Needs wmf2svg on the PATH and allows it 30 seconds. The SVG it prints is searched for the
    // red and green strokes and the white fill.
    reader.start(QStringLiteral("wmf2svg"), {path});
    ASSERT_TRUE(reader.waitForFinished(30000));
    ASSERT_EQ(reader.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QByteArray svg = reader.readAllStandardOutput();
    EXPECT_TRUE(svg.contains("stroke:red")) << svg.left(3000).toStdString();
    EXPECT_TRUE(svg.contains("stroke:green"));
    EXPECT_TRUE(svg.contains("fill:white")) << "the background's white gradient, not a black area";
    // "График изменения температуры" as the file holds it, in Windows-1251
    EXPECT_TRUE(
        svg.contains("\xC3\xF0\xE0\xF4\xE8\xEA \xE8\xE7\xEC\xE5\xED\xE5\xED\xE8\xFF "
                     "\xF2\xE5\xEC\xEF\xE5\xF0\xE0\xF2\xF3\xF0\xFB"));
}

// One metafile record: its function number and the parameter words that follow it.
struct MetafileRecord {
    quint16 function = 0;
    std::vector<quint16> words;  // parameters
};

// Reads 16-bit little-endian words. Each record starts with a 32-bit size in words (low word
// first), then the function, then size − 3 parameter words. A record of size 5, for example, has
// two parameters, and the next record starts 10 bytes later. Parsing stops at a size below 3, at a
// record running past the end, or when fewer than six bytes remain.
std::vector<MetafileRecord> metafileRecords(const QByteArray& wmf)
{
    const auto word = [&wmf](qsizetype at) {
        return static_cast<quint16>(static_cast<quint8>(wmf[at]) | (static_cast<quint8>(wmf[at + 1]) << 8));
    };
    // Records are read from this byte offset onwards.
    constexpr qsizetype kFirstRecord = 22 + 18;
    std::vector<MetafileRecord> records;
    for (qsizetype at = kFirstRecord; at + 6 <= wmf.size();) {
        const quint32 size = word(at) | (quint32{word(at + 2)} << 16);
        if (size < 3 || at + static_cast<qsizetype>(size) * 2 > wmf.size()) break;
        MetafileRecord record{word(at + 4), {}};
        for (quint32 i = 3; i < size; ++i)
            record.words.push_back(word(at + 2 * static_cast<qsizetype>(i)));
        records.push_back(std::move(record));
        at += static_cast<qsizetype>(size) * 2;
    }
    return records;
}

// Red is the low byte and green the high byte of the first word; blue is the low byte of the
// second. Words 0x3412 and 0x0056 give (0x12, 0x34, 0x56).
QColor colorOf(quint16 redGreen, quint16 blue)
{
    return {redGreen & 0xFF, redGreen >> 8, blue & 0xFF};
}

// Writes through chartExport directly, so no file chooser or overwrite prompt is involved. A
// failed write is recorded without stopping the test, and an unreadable file yields no records.
std::vector<MetafileRecord> metafileOf(ChartPage& page, const QString& path)
{
    EXPECT_TRUE(page.chartExport().writeMetafile(path));
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? metafileRecords(file.readAll()) : std::vector<MetafileRecord>{};
}

// The points of the polylines drawn with a pen of the given colour, in the file's pixels.
std::vector<QPoint> polylinePointsInPen(const std::vector<MetafileRecord>& records, QColor color)
{
    std::vector<QPoint> points;
    bool inPen = false;
    for (const MetafileRecord& r : records) {
        if (r.function == platform::wmf::kCreatePen) {
            // Each pen creation decides whether the polylines after it are collected. The pen's
            // colour sits in parameter words 3 and 4.
            inPen = colorOf(r.words[3], r.words[4]) == color;
        } else if (r.function == platform::wmf::kPolyline && inPen) {
            // Word 0 is the point count, followed by x, y pairs read as signed 16-bit pixels.
            for (int i = 0; i < r.words[0]; ++i)
                points.emplace_back(static_cast<qint16>(r.words[1 + 2 * i]), static_cast<qint16>(r.words[2 + 2 * i]));
        }
    }
    return points;
}

// The texts written, as Windows-1251 bytes.
QList<QByteArray> metafileTexts(const std::vector<MetafileRecord>& records)
{
    QList<QByteArray> texts;
    for (const MetafileRecord& r : records) {
        if (r.function != platform::wmf::kTextOut) continue;
        QByteArray text;
        // Word 0 is the length in bytes, and the bytes are packed two per word, low byte first. A
        // length of 3 takes word 1's low and high bytes, then word 2's low byte.
        for (int i = 0; i < r.words[0]; ++i)
            text.append(static_cast<char>(i % 2 == 0 ? r.words[1 + i / 2] & 0xFF : r.words[1 + i / 2] >> 8));
        texts.append(text);
    }
    return texts;
}

TEST_F(ChartPageTest, TheMetafilesBackgroundIsTheChartsOwnLightColour)
{
    feed(1, 30);
    state.setChannelVisible(true, 1);
    const std::vector<MetafileRecord> records = metafileOf(page, dir.filePath(QStringLiteral("background.wmf")));
    // Only the first brush created is checked; its colour lies in words 1 and 2.
    const auto brush = std::find_if(records.begin(), records.end(),
                                    [](const MetafileRecord& r) { return r.function == platform::wmf::kCreateBrush; });
    ASSERT_NE(brush, records.end());
    EXPECT_GT(colorOf(brush->words[1], brush->words[2]).lightness(), 200) << "a gradient is not black";
    // The value label text is found in the file, so labels exist by the time the chart is written.
    EXPECT_TRUE(metafileTexts(records).contains("100.00000")) << "labels laid out before the chart is written";
}

TEST_F(ChartPageTest, AMetafileLineStopsAtThePlotEdge)
{
    feed(1, 30);
    state.setChannelVisible(true, 1);
    // Index 3 of the time window shows ten of the thirty minutes fed, so unclipped points would
    // lie right of the plot.
    state.chooseTimeWindow(3);  // ten minutes of thirty: the line runs on past the plot
    const std::vector<QPoint> line =
        polylinePointsInPen(metafileOf(page, dir.filePath(QStringLiteral("clipped.wmf"))), Qt::red);
    ASSERT_FALSE(line.empty());
    const QRectF plot = page.chart(0)->plotArea();
    const auto [left, right] =
        std::minmax_element(line.begin(), line.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    // The points' x range must stay within the plot area, give or take 2 pixels. The rightmost
    // point must also come within 2 pixels of the right edge.
    EXPECT_GE(left->x(), plot.left() - 2);
    EXPECT_LE(right->x(), plot.right() + 2);
    EXPECT_GT(right->x(), plot.right() - 2) << "the line reaches the edge";
}

TEST_F(ChartPageTest, AnExistingMetafileIsKeptUnlessTheOperatorAgrees)
{
    const QString path = dir.filePath(QStringLiteral("old.wmf"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Two saves are scripted, both to the same existing three-byte file. The operator answers No
    // to the first prompt and Yes to the second.
    files.script({path, path});
    prompter.script({Button::No, Button::Yes});
    click("BtnSave");
    // The file chooser is told not to confirm overwriting, since the page asks itself.
    EXPECT_FALSE(files.requests().at(0).confirmOverwrite) << "the page asks; the dialog must not ask as well";
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("Файл уже существует. Перезаписать?"));
    EXPECT_EQ(prompter.shown()[0].title, QStringLiteral("Warning"));
    // After "No" the file still holds its three bytes. After "Yes" on the second save it is
    // replaced by a metafile of more than 100 bytes.
    EXPECT_EQ(QFileInfo(path).size(), 3);
    click("BtnSave");
    EXPECT_GT(QFileInfo(path).size(), 100);
}

TEST_F(ChartPageTest, AFailedMetafileSaveIsShownInABoxWithItsCauseInRussian)
{
    // The folder does not exist, so writing the metafile fails.
    const QString path = dir.filePath(QStringLiteral("missing/chart.wmf"));
    files.script({path});
    click("BtnSave");
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].title, kErrorTitle);
    const QString text = prompter.shown()[0].text;
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("нет такого файла или папки"))) << text.toStdString();
    // Apart from the path, the message contains no Latin words as latinWords finds them: the cause
    // is given in Russian only.
    EXPECT_EQ(testing::latinWords(text, {path}), QStringList()) << text.toStdString();
}

}  // namespace
}  // namespace workstation::ui
