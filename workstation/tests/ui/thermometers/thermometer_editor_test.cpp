// The thermometer editor inside the shown main window, offscreen, driven by keys and clicks.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <ostream>
#include <vector>

#include "core/channels/channel_sections.h"
#include "core/channels/channel_table.h"
#include "core/program/program_ini.h"
#include "core/text/ini_document.h"
#include "fake_vesk.h"
#include "thermometers/thermometer_editor.h"
#include "thermometers/thermometer_library_page.h"
#include "window_harness.h"

namespace workstation::testing {
namespace {

Thermometer thermometer(const QString& name, int kind)
{
    Thermometer t(name);
    t.kind = kind;
    return t;
}

class ThermometerEditorTest : public ::testing::Test {
protected:
    // vesk.ini with the current cables (two unless given) and the library, then the window on the
    // thermometer page with the first entry selected.
    void start(const std::vector<Thermometer>& library, const QStringList& cables = {"01", "02"})
    {
        FakeVesk::reset();
        QString ini = QStringLiteral("[Current Cable Values]\r\n");
        for (const QString& cable : cables)
            ini += cable + QStringLiteral("=0.5\r\n");
        ini += QStringLiteral("[Exemplary Termometers]\r\n");
        for (size_t i = 0; i < library.size(); ++i)
            ini += QStringLiteral("Thermometer %1=%2\r\n").arg(i).arg(library[i].toString());
        h.writeFile(QStringLiteral("vesk.ini"), cp1251(ini));
        h.start();
        h.window().show();
        ASSERT_EQ(list().count(), static_cast<int>(library.size()));
    }

    ui::ThermometerLibraryPage& page() { return h.window().thermometerPage(); }
    QComboBox& cableBox() { return *childNamed<QComboBox>(editor(), "cb02"); }
    ui::ThermometerEditor& editor() { return *page().editor(); }
    QListWidget& list() { return *page().list(); }
    Channel& channel(int no) { return h.workstation().channels().at(static_cast<size_t>(no - 1)); }

    void clickEntry(int row)
    {
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualItemRect(list().item(row)).center());
        ASSERT_EQ(page().editorPosition(), row);
    }

    QApplication& app = guiApp();
    WindowHarness h{FakeVesk::functions()};
};

// A text the library file cannot store is taken back in the box and never reaches the
// thermometer, so the library written afterwards still reads with every coefficient.
TEST_F(ThermometerEditorTest, ARefusedTextNeverReachesTheThermometer)
{
    Thermometer stored = thermometer(QStringLiteral("ЭТС"), KindResistance);
    stored.poly[0] = 100.0;
    start({stored});
    const struct {
        const char* edit;
        QString Thermometer::*field;
    } cases[] = {{"ed02", &Thermometer::grade}, {"ed03", &Thermometer::typeName}, {"ed04", &Thermometer::number}};
    const Thermometer& t = h.workstation().thermometers().at(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        auto* edit = childNamed<QLineEdit>(editor(), c.edit);
        const qsizetype refusals = h.prompter.shown().size();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, QStringLiteral("2|"));
        EXPECT_EQ(edit->text(), QStringLiteral("2"));
        EXPECT_EQ(t.*c.field, QStringLiteral("2"));
        EXPECT_EQ(h.prompter.shown().size(), refusals + 1);
    }

    ASSERT_TRUE(page().saveThermometers());
    const IniDocument saved = IniDocument::open(h.path(QStringLiteral("vesk.ini")));
    Thermometer reread;
    EXPECT_TRUE(reread.loadFromString(saved.readText(ini_sections::kThermometers, QStringLiteral("Thermometer 0"))));
    EXPECT_EQ(reread.number, QStringLiteral("2"));
    EXPECT_EQ(reread.poly[0], 100.0);
}

struct MeasuringCase {
    int kind;  // of the selected thermometer
    const char* box;
};

void PrintTo(const MeasuringCase& c, std::ostream* out)
{
    *out << c.box << " of kind " << c.kind;
}

class MeasuringParameterTest : public ThermometerEditorTest, public ::testing::WithParamInterface<MeasuringCase> {};

// Cable, resistor and current of the selected thermometer go to its own hosts only: a channel
// hosting another thermometer keeps what the project gave it.
TEST_P(MeasuringParameterTest, GoesOnlyToTheSelectedThermometersHosts)
{
    Thermometer edited = thermometer(QStringLiteral("Эталон"), GetParam().kind);
    edited.cable = QStringLiteral("01");  // on the list, so that Down picks the second entry
    start({edited, thermometer(QStringLiteral("ТС-2"), KindResistance)});
    list().item(0)->setCheckState(Qt::Checked);
    list().item(1)->setCheckState(Qt::Checked);
    Channel hostOfSelected;
    hostOfSelected.hostName = QStringLiteral("Эталон");
    Channel hostOfOther;
    hostOfOther.hostName = QStringLiteral("ТС-2");
    hostOfOther.refResistor = 2;
    hostOfOther.measCurrent = 1;
    hostOfOther.cable = QStringLiteral("02");
    // A project read since the library was: its channels differ from the thermometers.
    IniDocument project = IniDocument::open(h.path(QStringLiteral("p.prj")));
    ASSERT_TRUE(project.writeText(project_sections::kChannels, QStringLiteral("Chan3"), hostOfSelected.toString()));
    ASSERT_TRUE(project.writeText(project_sections::kChannels, QStringLiteral("Chan7"), hostOfOther.toString()));
    ChannelsSection(h.window().channelTable()).load(project);
    const QString otherBefore = channel(7).toString();
    ASSERT_EQ(channel(7).refResistor, 2);

    auto* box = childNamed<QComboBox>(editor(), GetParam().box);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), 1);

    const Thermometer& selected = h.workstation().thermometers().at(0);
    const Channel host = h.window().channelTable().setupOf(3);
    // A current output is measured without a reference resistor or current.
    const bool resistance = GetParam().kind == KindResistance;
    EXPECT_EQ(host.refResistor, resistance ? selected.refResistor : -1);
    EXPECT_EQ(host.measCurrent, resistance ? selected.measCurrent : -1);
    EXPECT_EQ(host.cable, selected.cable);
    EXPECT_EQ(channel(7).toString(), otherBefore);
}

INSTANTIATE_TEST_SUITE_P(ThermometerEditor, MeasuringParameterTest,
                         ::testing::Values(MeasuringCase{KindResistance, "cb03"}, MeasuringCase{KindResistance, "cb04"},
                                           MeasuringCase{KindCurrentOutput, "cb02"}));

// A current output whose cable the list does not offer, among the library's thermometers.
std::vector<Thermometer> libraryWithCable03()
{
    Thermometer current = thermometer(QStringLiteral("ИП-1"), KindCurrentOutput);
    current.cable = QStringLiteral("03");
    return {thermometer(QStringLiteral("ТС-1"), KindResistance), current};
}

class UnofferedCableTest : public ThermometerEditorTest, public ::testing::WithParamInterface<QStringList> {};

// Viewing the thermometer shows no entry rather than another cable, and the thermometer keeps
// its cable through the editor and the library file.
TEST_P(UnofferedCableTest, ShowsNoEntryAndStaysTheThermometers)
{
    start(libraryWithCable03(), GetParam());
    clickEntry(1);
    EXPECT_EQ(cableBox().currentIndex(), -1);
    EXPECT_TRUE(cableBox().currentText().isEmpty());
    clickEntry(0);
    clickEntry(1);
    EXPECT_EQ(cableBox().currentIndex(), -1);
    // Another kind and back: the other choices are taken, the cable is not.
    editor().kindList()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(editor().kindList(), Qt::Key_Up);
    QTest::keyClick(editor().kindList(), Qt::Key_Down);
    ASSERT_EQ(h.workstation().thermometers().at(1).kind, KindCurrentOutput);

    const Thermometer& shown = h.workstation().thermometers().at(1);
    EXPECT_EQ(shown.cable, QStringLiteral("03"));
    ASSERT_TRUE(page().saveThermometers());
    Thermometer reread;
    ASSERT_TRUE(reread.loadFromString(IniDocument::open(h.path(QStringLiteral("vesk.ini")))
                                          .readText(ini_sections::kThermometers, QStringLiteral("Thermometer 1"))));
    EXPECT_EQ(reread.cable, QStringLiteral("03"));
}

INSTANTIATE_TEST_SUITE_P(ThermometerEditor, UnofferedCableTest, ::testing::Values(QStringList{"01"}, QStringList{}),
                         [](const ::testing::TestParamInfo<QStringList>& p) {
                             return p.param.isEmpty() ? std::string("NoCables") : std::string("OnlyCable01");
                         });

// Only the operator's pick gives the thermometer another cable.
TEST_F(ThermometerEditorTest, PickingACableEntryGivesTheThermometerThatCable)
{
    start(libraryWithCable03(), {"01"});
    clickEntry(1);
    const Thermometer& shown = h.workstation().thermometers().at(1);
    ASSERT_EQ(shown.cable, QStringLiteral("03"));
    cableBox().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&cableBox(), Qt::Key_Down);
    EXPECT_EQ(cableBox().currentText(), QStringLiteral("токовый кабель № 01"));
    EXPECT_EQ(shown.cable, QStringLiteral("01"));
    EXPECT_TRUE(shown.modified);
}

struct NoCableCase {
    const char* name;
    int storedKind;  // switched to a current output in the editor when it is another
};

class NoCableTest : public ThermometerEditorTest, public ::testing::WithParamInterface<NoCableCase> {};

// A current output that has no cable yet is shown, hosted and measured with the first entry.
TEST_P(NoCableTest, TakesTheFirstEntry)
{
    Thermometer stored = thermometer(QStringLiteral("ИП-2"), GetParam().storedKind);
    ASSERT_EQ(stored.cable, QStringLiteral("00"));
    start({thermometer(QStringLiteral("ТС-1"), KindResistance), stored}, {"04", "07"});
    list().item(1)->setCheckState(Qt::Checked);
    Channel host;
    host.hostName = stored.name;
    h.window().channelTable().replaceChannel(5, host.toString());
    clickEntry(1);
    while (h.workstation().thermometers().at(1).kind != KindCurrentOutput) {
        editor().kindList()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(editor().kindList(), Qt::Key_Down);
    }

    EXPECT_EQ(cableBox().currentText(), QStringLiteral("токовый кабель № 04"));
    EXPECT_EQ(h.workstation().thermometers().at(1).cable, QStringLiteral("04"));
    EXPECT_EQ(h.window().channelTable().setupOf(5).cable, QStringLiteral("04"));
    EXPECT_EQ(h.window().channelTable().cell(5, ColCable), QStringLiteral("каб. 04"));
}

INSTANTIATE_TEST_SUITE_P(ThermometerEditor, NoCableTest,
                         ::testing::Values(NoCableCase{"Stored", KindCurrentOutput},
                                           NoCableCase{"SwitchedFromResistance", KindResistance}),
                         [](const ::testing::TestParamInfo<NoCableCase>& p) { return std::string(p.param.name); });

struct ActivePageCase {
    int kind;
    int cjType;
    int method;
};

void PrintTo(const ActivePageCase& c, std::ostream* out)
{
    *out << "kind " << c.kind << ", type " << c.cjType << ", method " << c.method;
}

class ActivePageTest : public ThermometerEditorTest, public ::testing::WithParamInterface<ActivePageCase> {};

// Selecting a thermometer marks the page of its active set and shows it.
TEST_P(ActivePageTest, IsShownWhenTheThermometerIsSelected)
{
    Thermometer shown = thermometer(QStringLiteral("Образцовый"), GetParam().kind);
    shown.cjType = GetParam().cjType;
    shown.method = GetParam().method;
    start({thermometer(QStringLiteral("ТС-1"), KindResistance), shown});
    clickEntry(1);
    EXPECT_EQ(editor().markedPage(), GetParam().method);
    EXPECT_EQ(editor().coefficientPages()->currentIndex(), GetParam().method);
    EXPECT_EQ(h.workstation().thermometers().at(1).method, GetParam().method);
}

constexpr int kTypeS = 6;

INSTANTIATE_TEST_SUITE_P(ThermometerEditor, ActivePageTest,
                         ::testing::Values(ActivePageCase{KindThermocouple, kTypeS, MethodThreePoints},
                                           ActivePageCase{KindThermocouple, kTypeS, MethodPolynomial},
                                           ActivePageCase{KindResistance, 0, MethodIts90}));

}  // namespace
}  // namespace workstation::testing
