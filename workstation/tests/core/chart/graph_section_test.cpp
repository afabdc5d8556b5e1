/*
 * Tests that GraphSection writes chart settings into the [Graph] section of a project file and
 * reads them back through IniProjectStore. Colours are written as a name where one exists, and
 * otherwise as "$00" followed by six hex digits. Reading accepts names in any case, hex text and
 * decimal text. Channel keys count from 1 while the settings arrays count from 0. Text that is no
 * colour gives that channel its default without stopping the rest of the load, and a file without
 * the section resets every setting to the defaults.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../temp_file.h"
#include "core/chart/graph_section.h"
#include "core/testing/stored_chart_settings.h"

namespace workstation {
namespace {

using RecordingOwner = testing::StoredChartSettings;

class GraphSectionTest : public ::testing::Test {
protected:
    // Writes the text as p.prj in the temporary folder and loads it through a fresh store that
    // holds only the graph section, so the result comes from that section alone.
    OpResult loadText(const QByteArray& text)
    {
        const QString path = dir.filePath(QStringLiteral("p.prj"));
        EXPECT_TRUE(testing::writeFixture(path, text));
        IniProjectStore store;
        store.addSection(project_sections::kGraph, section);
        return store.load(path);
    }
    QTemporaryDir dir;
    RecordingOwner owner;
    // Declared after owner so that, by member order, the owner exists before the section is built
    // with a reference to it.
    GraphSection section{owner};
};

TEST_F(GraphSectionTest, SettingsRoundTripWithNamesAndHexColours)
{
    owner.settings.legend = true;
    owner.settings.threeD = true;
    owner.settings.colors[0] = 0xC0C0C0;  // clSilver
    owner.settings.colors[1] = 0x123456;  // no name
    owner.settings.shown[1] = true;
    owner.settings.shown[15] = true;
    const ChartSettings saved = owner.settings;
    const QString path = dir.filePath(QStringLiteral("round.prj"));
    IniProjectStore store;
    store.addSection(project_sections::kGraph, section);
    ASSERT_TRUE(store.save(path).ok);

    const IniDocument file = IniDocument::open(path);
    // ColorForChan1 holds colors[0], since the keys are one-based.
    EXPECT_EQ(file.readText(QStringLiteral("Graph"), QStringLiteral("ColorForChan1")), QStringLiteral("clSilver"));
    EXPECT_EQ(file.readText(QStringLiteral("Graph"), QStringLiteral("ColorForChan2")), QStringLiteral("$00123456"));
    // Channel 3 was never set, so its default is written, and written as a name.
    EXPECT_EQ(file.readText(QStringLiteral("Graph"), QStringLiteral("ColorForChan3")), QStringLiteral("clYellow"));
    EXPECT_EQ(file.readText(QStringLiteral("Graph"), QStringLiteral("ChanState2")), QStringLiteral("1"));

    // Resetting first means the equality below can only hold if the load restored every field.
    owner.settings = ChartSettings::defaults();
    ASSERT_TRUE(store.load(path).ok);
    EXPECT_EQ(owner.settings, saved);
}

struct ColorCase {
    const char* name;
    const char* text;
    ChartColor expected;  // channel 4's default (clBlue) when the text is no colour
};

class GraphColorTest : public GraphSectionTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(GraphColorTest, AColourTextIsReadOrGivesTheChannelItsDefault)
{
    const ColorCase& c = GetParam();
    // ChanState4 and ColorForChan5 come after the tested text, so a bad colour must not stop the
    // later keys from loading.
    ASSERT_TRUE(loadText(QByteArray("[Graph]\nColorForChan4=") + c.text + "\nChanState4=1\nColorForChan5=clLime\n").ok);
    EXPECT_EQ(owner.settings.colors[3], c.expected);
    EXPECT_TRUE(owner.settings.shown[3]);
    EXPECT_EQ(owner.settings.colors[4], 0x00FF00U);  // the rest still loads
}

INSTANTIATE_TEST_SUITE_P(
    Colors, GraphColorTest,
    ::testing::Values(ColorCase{"Name", "clMaroon", 0x000080}, ColorCase{"NameAnyCase", "CLSILVER", 0xC0C0C0},
                      ColorCase{"Hex", "$00804020", 0x804020}, ColorCase{"Decimal", "255", 0x0000FF},
                      ColorCase{"Word", "red", 0xFF0000}, ColorCase{"Negative", "-5", 0xFF0000},
                      ColorCase{"SystemColour", "$FF00000F", 0xFF0000}, ColorCase{"Empty", "", 0xFF0000}),
    [](const ::testing::TestParamInfo<ColorCase>& p) { return std::string(p.param.name); });

TEST_F(GraphSectionTest, AMissingSectionGivesAHiddenDefaultChart)
{
    // The owner is changed first, so the equality below proves the load replaced the settings
    // rather than leaving them as they were.
    owner.settings.legend = true;
    owner.settings.shown[0] = true;
    owner.settings.colors[0] = 0x123456;
    ASSERT_TRUE(loadText("[Common]\nkey=1\n").ok);
    EXPECT_EQ(owner.settings, ChartSettings::defaults());
}

}  // namespace
}  // namespace workstation
