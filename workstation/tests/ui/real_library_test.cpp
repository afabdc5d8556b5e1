/*
 * Starts the main window over the libraries that the program folder holds, not over scripted ones,
 * and checks that the device and every ADC preset get nonzero handles. The harness owns the
 * workstation and its prompter; `start()` must come before the handles are read. Closing the
 * window answers the exit question with No, and the ini file it leaves must still hold the eighth
 * thermoelement entry.
 */
#include <gtest/gtest.h>

#include <QTabWidget>

#include "core/device/library_binding.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

// The window over the libraries of the program folder, as the program runs.
TEST(MainWindowOverTheBuiltLibraries, StartsAndClosesWithRealHandles)
{
    const LibraryBinding::LoadResult libraries = LibraryBinding::load(QStringLiteral(VESK_BIN_DIR "/"));
    ASSERT_TRUE(libraries.ok()) << libraries.error.toStdString();
    WindowHarness h(libraries.binding->vesk(), libraries.binding->portix());
    ui::MainWindow& window = h.start();
    EXPECT_NE(h.workstation().device()->measuringDevice().handle(), 0u);
    for (int i = 0; i < kAdcPresetCount; ++i) {
        EXPECT_NE(h.workstation().device()->preset(i).handle(), 0u);
    }
    // Closing asks a question; the scripted No lets `close()` finish without blocking.
    h.prompter.script({Button::No});
    EXPECT_TRUE(window.close());
    const QByteArray ini = h.readFile(QStringLiteral("vesk.ini"));
    EXPECT_TRUE(ini.contains("Thermoelement 8=|")) << ini.toStdString();
}

}  // namespace
}  // namespace workstation::testing
