// The thermometer page in the real window, at the smallest screen the program is used on and at a
// large one: every caption and formula whole and in sight, for every kind of thermometer, with and
// without the ADC controls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <ostream>
#include <string>
#include <tuple>

#include "core/channels/thermometer.h"
#include "fake_vesk.h"
#include "thermometers/thermometer_editor.h"
#include "thermometers/thermometer_library_page.h"
#include "window_harness.h"

// Declared in the global namespace, where QSize lives, so googletest finds it by argument lookup
// and prints a screen as, for example, 1024x768.
inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << 'x' << size.height();
}

namespace workstation::testing {
namespace {

struct KindCase {
    const char* name;
    int kind;
    int cjType;  // for a thermocouple: "ПП(S)" also shows the three-point page
};

// cjType values used by the cases; the S value also brings up the three-point page.
constexpr int kTypeK = 0;
constexpr int kTypeS = 6;

// One case per kind, with the thermocouple covered at both types; kinds other than thermocouple
// carry the K value too.
const KindCase kKinds[] = {{"Resistance", KindResistance, kTypeK},
                           {"ThermocoupleK", KindThermocouple, kTypeK},
                           {"ThermocoupleS", KindThermocouple, kTypeS},
                           {"CurrentOutput", KindCurrentOutput, kTypeK}};

void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.name;
}

// The object name plus any label, button or group title text, quoted, for failure messages.
std::string describe(const QWidget& widget)
{
    QString text = widget.objectName();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) text += QLatin1Char(' ') + label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) text += QLatin1Char(' ') + button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) text += QLatin1Char(' ') + box->title();
    return '"' + text.toStdString() + '"';
}

// A wrapped label may break only between words: its widest word fits, and its lines fit below
// each other.
void expectWrappedWhole(const QLabel& label)
{
    // contentsRect leaves out the frame and margins, so it is the room the text really has.
    const QRect room = label.contentsRect();
    for (const QString& word : label.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        EXPECT_LE(label.fontMetrics().horizontalAdvance(word), room.width()) << describe(label);
    // heightForWidth at the present width is the height all wrapped lines need.
    EXPECT_LE(label.heightForWidth(label.width()), label.height()) << describe(label);
}

// The text of a label, button or group title at its full size.
void expectTextWhole(const QWidget& widget)
{
    // A wrapped label's size hint is only one of the many shapes it can take, so it is checked by
    // its words and height instead.
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label != nullptr && label->wordWrap()) {
        expectWrappedWhole(*label);
        return;
    }
    QSize needed = widget.sizeHint();
    // For a group box the minimum size hint is the bar, as it covers the title, while the plain
    // hint also asks for the contents' preferred room.
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) needed = box->minimumSizeHint();
    EXPECT_GE(widget.width(), needed.width()) << describe(widget);
    EXPECT_GE(widget.height(), needed.height()) << describe(widget);
}

// Inside each of its parents up to the page, so that no parent cuts it off.
void expectInSight(const QWidget& widget, const QWidget& page)
{
    // Walks from the widget up to the page, checking each geometry against its parent's rect; page
    // must be an ancestor of widget, or the walk runs past the top.
    for (const QWidget* w = &widget; w != &page; w = w->parentWidget()) {
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << describe(widget) << " leaves " << describe(*w->parentWidget());
    }
}

void expectTitlesWhole(const QTableView& grid)
{
    const QHeaderView& header = *grid.horizontalHeader();
    // The header margin applies on both sides of a title.
    const int margin = 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int column = 0; column < grid.model()->columnCount(); ++column) {
        const QString title = grid.model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_LE(header.fontMetrics().horizontalAdvance(title) + margin, header.sectionSize(column))
            << grid.objectName().toStdString() << " title " << title.toStdString();
    }
}

// Every caption shown on the page as it is now.
void expectPageWhole(const QWidget& page)
{
    // findChildren searches the whole tree; hidden widgets, such as those on tabs not shown, are
    // skipped.
    for (const QWidget* widget : page.findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        if (qobject_cast<const QLabel*>(widget) != nullptr || qobject_cast<const QAbstractButton*>(widget) != nullptr ||
            qobject_cast<const QGroupBox*>(widget) != nullptr) {
            expectTextWhole(*widget);
            expectInSight(*widget, page);
        }
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            // A tab bar narrower than its hint would cut or scroll its tabs.
            EXPECT_GE(tabs->width(), tabs->sizeHint().width()) << "tabs of " << describe(*tabs->parentWidget());
            expectInSight(*tabs, page);
        }
        if (const auto* grid = qobject_cast<const QTableView*>(widget)) {
            expectTitlesWhole(*grid);
            expectInSight(*grid, page);
        }
    }
}

using PageCase = std::tuple<KindCase, bool, QSize>;  // the kind, ADC controls shown, the screen

class ThermometerPageOnScreen : public ::testing::TestWithParam<PageCase> {
protected:
    // Each case gets a fresh fake and a vesk.ini with one cable and one thermometer of the case's
    // kind, then the window at the case's size on the thermometer tab.
    ThermometerPageOnScreen()
    {
        FakeVesk::reset();
        const auto& [kind, adc, screen] = GetParam();
        Thermometer t(QStringLiteral("ЭТС-100 № 1234"));
        t.kind = kind.kind;
        t.cjType = kind.cjType;
        t.cjCompensation = true;
        h.writeFile(QStringLiteral("vesk.ini"),
                    cp1251(QStringLiteral("[Current Cable Values]\r\n01=0.5\r\n[Exemplary Termometers]\r\n"
                                          "Thermometer 0=%1\r\n")
                               .arg(t.toString())));
        QStringList arguments = {QStringLiteral("vesk")};
        // With this argument the ADC controls show, as the test checks through the default ADC
        // box.
        if (adc) arguments.append(QStringLiteral("-qib"));
        h.start(arguments);
        // Resized before showing, so the first layout is already at the screen size.
        h.window().resize(screen);
        h.window().show();
        QTabBar* tabs = childNamed<QTabWidget>(h.window(), "pcMain")->tabBar();
        // The tab is clicked as an operator would, then events are processed so the layout
        // settles.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(ui::MainWindow::ThermometersPageIndex).center());
        QApplication::processEvents();
    }

    ui::ThermometerLibraryPage& page() { return h.window().thermometerPage(); }

    QApplication& app = guiApp();
    WindowHarness h{FakeVesk::functions()};
};

TEST_P(ThermometerPageOnScreen, EveryCaptionAndFormulaIsWholeAndInSight)
{
    const auto& [kind, adc, screen] = GetParam();
    ASSERT_EQ(h.window().size(), screen);
    ASSERT_TRUE(page().isVisible());
    // The kind list index is the kind value itself.
    ASSERT_EQ(page().editor()->kindList()->currentIndex(), kind.kind);
    ASSERT_EQ(page().editor()->adcDefaultBox()->isVisible(), adc);
    // The page must lie wholly within the window.
    EXPECT_TRUE(h.window().rect().contains(QRect(page().mapTo(&h.window(), QPoint()), page().size())));
    QTabWidget& sets = *page().editor()->coefficientPages();
    // Some kinds hide the coefficient tabs, and then the page is checked once as it stands.
    if (!sets.isVisible()) {
        expectPageWhole(page());
        return;
    }
    for (int set = 0; set < sets.count(); ++set) {
        // Only the current tab's widgets are visible, so each shown set is made current and laid
        // out before its check.
        if (!sets.isTabVisible(set)) continue;
        SCOPED_TRACE(sets.tabText(set).trimmed().toStdString());
        sets.setCurrentIndex(set);
        QApplication::processEvents();
        expectPageWhole(page());
    }
}

// For example ThermocoupleSWithAdcAt1024x768.
std::string caseName(const ::testing::TestParamInfo<PageCase>& info)
{
    const auto& [kind, adc, screen] = info.param;
    return std::string(kind.name) + (adc ? "WithAdc" : "WithoutAdc") + "At" + std::to_string(screen.width()) + "x" +
           std::to_string(screen.height());
}

// Four kinds, with and without the ADC controls, at two screen sizes: sixteen cases.
INSTANTIATE_TEST_SUITE_P(Kinds, ThermometerPageOnScreen,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Bool(),
                                            ::testing::Values(QSize(1024, 768), QSize(1600, 1000))),
                         caseName);

}  // namespace
}  // namespace workstation::testing
