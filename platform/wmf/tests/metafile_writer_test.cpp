/*
 * Checks that the bytes MetafileWriter produces follow the placeable Windows metafile layout. That
 * layout is a 22-byte placeable header, an 18-byte standard header, then records each holding a
 * 32-bit size in words, a function word and parameters. readRecords walks that chain and only
 * filters it by function, so the tests compare record parameters word by word. One test hands a
 * saved file to wmf2svg through runToText.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/wmf/metafile_writer.h"

namespace platform::wmf {
namespace {

// One record as readRecords splits it: the function word and the parameter words that follow it.
struct Record {
    std::uint16_t function = 0;
    std::vector<std::uint16_t> words;  // parameters
};

// Reads a 16-bit value stored low byte first, as every word of the metafile is.
std::uint16_t wordAt(const std::string& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                      (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

// The records after the two headers, checked for consistent sizes on the way.
std::vector<Record> readRecords(const std::string& bytes)
{
    std::vector<Record> records;
    // Skips the 22-byte placeable header and the 18-byte standard header.
    std::size_t at = 22 + 18;
    while (at < bytes.size()) {
        // The size counts words, including the two size words and the function word, so 3 means a
        // record without parameters and 7 means four parameters.
        const std::uint32_t size = wordAt(bytes, at) | (std::uint32_t{wordAt(bytes, at + 2)} << 16);
        EXPECT_GE(size, 3U);
        EXPECT_LE(at + size * 2, bytes.size());
        Record r{wordAt(bytes, at + 4), {}};
        for (std::size_t i = 3; i < size; ++i)
            r.words.push_back(wordAt(bytes, at + i * 2));
        records.push_back(r);
        at += size * 2;
    }
    return records;
}

std::vector<Record> only(const std::vector<Record>& records, Function function)
{
    std::vector<Record> out;
    for (const Record& r : records) {
        if (r.function == function) out.push_back(r);
    }
    return out;
}

// Returns the standard output of a shell command. The result is empty when the pipe cannot open,
// and "exit status N" replaces the output when the command ends with a nonzero status.
std::string runToText(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    const int status = pclose(pipe);
    return status == 0 ? out : std::string("exit status ") + std::to_string(status);
}

// Draws a white background polygon without outline, a red and a green polyline of width 2, and a
// bold title, which gives three pens, two polylines and one text.
MetafileWriter sample()
{
    MetafileWriter writer(640, 480);
    writer.setBrush({{255, 255, 255}, false});
    writer.setPen({{0, 0, 0}, 1, PenStyle::None});
    writer.polygon({{0, 0}, {640, 0}, {640, 480}, {0, 480}});
    writer.setPen({{255, 0, 0}, 2, PenStyle::Solid});
    writer.polyline({{10, 10}, {100, 200}, {300, 50}});
    writer.setPen({{0, 128, 0}, 2, PenStyle::Solid});
    writer.polyline({{10, 400}, {600, 20}});
    writer.setFont({"Arial", 13, true, false}, {0, 0, 0});
    writer.text({200, 20}, "График изменения температуры");
    return writer;
}

TEST(MetafileWriterTest, HeadersAndRecordsAreThoseOfAPlaceableMetafile)
{
    const std::string bytes = sample().bytes();
    ASSERT_EQ(bytes.size() % 2, 0U);
    // The placeable key 0x9AC6CDD7 as two words, low word first; bytes 10 and 12 hold the right
    // and bottom of the bounding box.
    EXPECT_EQ(wordAt(bytes, 0), 0xCDD7);
    EXPECT_EQ(wordAt(bytes, 2), 0x9AC6);
    EXPECT_EQ(wordAt(bytes, 10), 640);
    EXPECT_EQ(wordAt(bytes, 12), 480);
    // The placeable header checksum is the XOR of the ten words before it.
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 10; ++i)
        checksum ^= wordAt(bytes, i * 2);
    EXPECT_EQ(wordAt(bytes, 20), checksum);
    // Standard header: type 1, header size 9 words, version 0x0300, then the file size in words,
    // which counts everything after the placeable header.
    EXPECT_EQ(wordAt(bytes, 22), 1);
    EXPECT_EQ(wordAt(bytes, 24), 9);
    EXPECT_EQ(wordAt(bytes, 26), 0x0300);
    EXPECT_EQ((wordAt(bytes, 28) | (std::uint32_t{wordAt(bytes, 30)} << 16)) * 2, bytes.size() - 22);
    EXPECT_EQ(wordAt(bytes, 32), 3);  // pen, brush and font live at once

    const std::vector<Record> records = readRecords(bytes);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().function, kEof);

    const std::vector<Record> pens = only(records, kCreatePen);
    ASSERT_EQ(pens.size(), 3U);
    // CreatePen parameters are style, width x, width y, then the 0x00BBGGRR colour as low and high
    // words, so red 255 gives 0x00FF and green 128 gives 0x8000.
    EXPECT_EQ(pens[1].words, (std::vector<std::uint16_t>{0, 2, 0, 0x00FF, 0x0000}));
    EXPECT_EQ(pens[2].words, (std::vector<std::uint16_t>{0, 2, 0, 0x8000, 0x0000}));
    EXPECT_EQ(only(records, kDeleteObject).size(), 2U);  // each replaced pen

    const std::vector<Record> lines = only(records, kPolyline);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].words, (std::vector<std::uint16_t>{3, 10, 10, 100, 200, 300, 50}));

    const std::vector<Record> fonts = only(records, kCreateFont);
    ASSERT_EQ(fonts.size(), 1U);
    // A negative height asks for a character height of 13; word 4 is the weight, and the high byte
    // of word 6 holds the character set.
    EXPECT_EQ(static_cast<std::int16_t>(fonts[0].words[0]), -13);
    EXPECT_EQ(fonts[0].words[4], 700);
    EXPECT_EQ(fonts[0].words[6] >> 8, kRussianCharset);

    const std::vector<Record> texts = only(records, kTextOut);
    ASSERT_EQ(texts.size(), 1U);
    ASSERT_GE(texts[0].words.size(), 4U);
    // TextOut parameters are the byte length (28 one-byte characters), the bytes packed two per
    // word low first, then y and x, so the last word is x.
    EXPECT_EQ(texts[0].words[0], 28);
    EXPECT_EQ(texts[0].words[1], static_cast<std::uint16_t>(0xC3 | (0xF0 << 8)));  // "Гр" in Windows-1251
    EXPECT_EQ(texts[0].words.back(), 200);
}

TEST(MetafileWriterTest, CoordinatesStayWithin16BitsAndLongLinesSplit)
{
    MetafileWriter writer(100, 100);
    writer.setPen({{0, 0, 255}, 1, PenStyle::Solid});
    std::vector<Point> line;
    // y swings to plus or minus 70000, outside the signed 16-bit range at every point, and x = i *
    // 3 leaves that range from i = 10923 on.
    for (int i = 0; i < 20000; ++i)
        line.push_back({i * 3, i % 2 ? -70000 : 70000});
    writer.polyline(line);
    const std::vector<Record> pieces = only(readRecords(writer.bytes()), kPolyline);
    ASSERT_EQ(pieces.size(), 3U);
    std::size_t drawn = 0;
    for (const Record& piece : pieces) {
        ASSERT_LE(piece.words[0], kMaxPolylinePoints);
        drawn += piece.words[0];
    }
    EXPECT_EQ(drawn, line.size() + pieces.size() - 1);  // pieces share their joints
    // The first point's y of 70000 is clamped to 32767, and the second point's -70000 to -32768.
    EXPECT_EQ(static_cast<std::int16_t>(pieces[0].words[2]), 32767);
    EXPECT_EQ(static_cast<std::int16_t>(pieces[0].words[4]), -32768);
    EXPECT_EQ(static_cast<std::int16_t>(pieces[2].words[pieces[2].words.size() - 2]), 32767);  // x = 59997
}

TEST(MetafileWriterTest, LinesAndAreasStopAtTheClipWhileTextIsNotCut)
{
    MetafileWriter writer(200, 100);
    writer.setPen({{255, 0, 0}, 1, PenStyle::Solid});
    // The clip spans x 20..180 and y 10..90, so the first polyline's point (250, 50) is cut back
    // to (180, 50).
    writer.setClip(ClipRect{20, 10, 180, 90});
    writer.polyline({{100, 50}, {150, 50}, {250, 50}});
    writer.polygon({{150, 60}, {400, 60}, {400, 80}});
    // The text anchor lies outside the clip, yet one TextOut record is still expected.
    writer.text({190, 95}, "t");
    writer.setClip(std::nullopt);
    writer.polyline({{100, 20}, {250, 20}});
    const std::vector<Record> records = readRecords(writer.bytes());
    const std::vector<Record> lines = only(records, kPolyline);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].words, (std::vector<std::uint16_t>{3, 100, 50, 150, 50, 180, 50}));
    EXPECT_EQ(lines[1].words, (std::vector<std::uint16_t>{2, 100, 20, 250, 20}));
    const std::vector<Record> areas = only(records, kPolygon);
    ASSERT_EQ(areas.size(), 1U);
    // The odd words after the count word are x values, and each must stay within the clip's right
    // edge.
    for (std::size_t i = 1; i + 1 < areas[0].words.size(); i += 2)
        EXPECT_LE(areas[0].words[i], 180);
    EXPECT_EQ(only(records, kTextOut).size(), 1U);
}

TEST(MetafileWriterTest, AnotherProgramReadsTheFileWithItsLinesAndTitle)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "wmf_writer_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "chart.wmf";
    ASSERT_TRUE(sample().save(path));
    // Needs wmf2svg on the path; stderr is merged into the result so a failure message shows in
    // the assertion.
    const std::string svg = runToText("wmf2svg '" + path.string() + "' 2>&1");
    EXPECT_NE(svg.find("<svg"), std::string::npos) << svg;
    std::size_t polylines = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) {
        ++polylines;
    }
    EXPECT_EQ(polylines, 2U);
    // The reader passes the text on in the file's own encoding.
    EXPECT_NE(svg.find("\xC3\xF0\xE0\xF4\xE8\xEA \xE8\xE7\xEC\xE5\xED\xE5\xED\xE8\xFF"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(MetafileWriterTest, AFailedSaveSaysWhyAndLeavesNoFile)
{
    const std::filesystem::path path = "/nonexistent-folder/chart.wmf";
    const platform::file::WriteResult saved = sample().save(path);
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace platform::wmf
