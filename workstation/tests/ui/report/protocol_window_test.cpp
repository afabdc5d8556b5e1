/*
 * Checks that pressing the protocol button on the results page writes exactly one workbook into
 * the temporary output folder and hands that same path to the document opener, with no prompt
 * shown. The libraries are loaded from the build folder, the harness copies the built templates
 * and starts the main window, and two ticked points are appended straight to the point list. The
 * page is then made visible by hand, and the click runs the whole write-and-open path before the
 * checks read the folder and the harness records.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/device/library_binding.h"
#include "pages/results_page.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

// A Pt100 on channel 1 recorded at tref, ticked for the protocol.
Point pt100Point(const QString& name, double tref, double ohm)
{
    Point point(name);
    // tref is the temperature the point was recorded at; the channel value is the resistance read
    // at that temperature.
    point.tref = tref;
    point.refIndex = kFixedReference;
    ChannelResult& channel = point.channels[0];
    channel.on = true;
    channel.selected = true;
    channel.sensorType = SensorRtd4Wire;
    channel.designation = QStringLiteral("ТС-1");
    channel.serial = QStringLiteral("501");
    channel.nshIndex = 14;
    channel.classIndex = 0;
    channel.tmin = QStringLiteral("-50");
    channel.tmax = QStringLiteral("200");
    channel.length = QStringLiteral("120");
    channel.value = ohm;
    return point;
}

TEST(ProtocolFromTheWindow, WritesTheTickedPointsAndOpensTheWorkbook)
{
    guiApp();
    const LibraryBinding::LoadResult libraries = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    ASSERT_TRUE(libraries.ok()) << libraries.error.toStdString();
    WindowHarness h(libraries.binding->vesk(), libraries.binding->portix());
    h.copyBuiltTemplates();
    ui::MainWindow& window = h.start();
    h.workstation().points().append(pt100Point(QStringLiteral("1"), 0.0, 100.0), true);
    // 138.5055 Ω is the nominal Pt100 resistance at 100 °C, as 100 Ω is at 0 °C, so both points
    // lie on the standard curve.
    h.workstation().points().append(pt100Point(QStringLiteral("2"), 100.0, 138.5055), true);
    QTemporaryDir output;
    // The workbook is expected in output, as the listing below checks, so both objects must stay
    // alive until after the click.
    TemporaryFolder temporary(output.path());

    // Points put straight into the list: the page is shown as after recording them.
    window.resultsPage().setResultsVisible(true);
    QPushButton* button = window.resultsPage().protocolButton();
    button->click();

    // Only files matching *.xlsx count, so any other file the protocol leaves behind does not
    // affect the size check.
    const QStringList saved = QDir(output.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    // On failure the message lists what the opener was asked to open, which shows where the
    // workbook went instead.
    ASSERT_EQ(saved.size(), 1) << h.documents.opened.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(h.documents.opened, QStringList{QDir(output.path()).filePath(saved.front())});
    // An empty prompt record means no error or question was raised along the way.
    EXPECT_TRUE(h.prompter.shown().isEmpty());
    // The button must be usable again once the protocol is done.
    EXPECT_TRUE(button->isEnabled());
}

}  // namespace
}  // namespace workstation::testing
