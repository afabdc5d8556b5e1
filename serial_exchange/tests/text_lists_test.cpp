/*
 * Tests the text helpers: substring replacement, splitting text into a PortixStringList, and
 * splitting port lists and device lists. The device-list tests feed appendDeviceEntry output back
 * through extractAvailableDevices, so an answer cannot break the "(address,answer)" framing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_search.h"
#include "portix.h"
#include "string_lists.h"
#include "text_replace.h"

namespace portix {
namespace {

using Lines = std::vector<std::string>;

TEST(ReplaceAllSubstrTest, Replacements)
{
    struct Case {
        const char* source;
        const char* oldText;
        const char* newText;
        const char* result;
    };
    // "aaaa" shrinks aaaa to aaa to aa to a because each shrinking replacement restarts the
    // search; equal or longer new text is skipped over, so "abb" becomes "aab" with its new "ab"
    // left. An empty old text changes nothing.
    const Case cases[] = {
        {"a;b;;c", ";", "\r", "a\rb\r\rc"},
        {"aaaa", "aa", "a", "a"},  // shrinking: searched again from the start
        {"abab", "ab", "ab", "abab"},
        {"abc", "", "x", "abc"},
        {"aab", "ab", "bbaa", "abbaa"},  // the new text re-creates the old one: one forward pass
        {"abb", "ab", "aa", "aab"},
        {"a.b.c", ".", "..", "a..b..c"},
        {"", "a", "b", ""},
        {"xyz", "q", "r", "xyz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceAllSubstr(c.source, c.oldText, c.newText), c.result) << c.source << " " << c.oldText;
}

TEST(ListTextTest, LinesSplitAtAnyLineBreak)
{
    // A trailing break ends the last line without adding an empty one, yet "\r" alone gives one
    // empty line; "\r\n" counts as one break.
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},     {"a", {"a"}}, {"a\r", {"a"}}, {"a\r\rb", {"a", "", "b"}}, {"a\r\nb\nc", {"a", "b", "c"}},
        {"\r", {""}},
    };
    for (const auto& [text, lines] : cases) {
        PortixStringList list;
        // The stale line shows setListText replaces the contents rather than appending.
        list.add("stale");
        setListText(list, text);
        EXPECT_EQ(list.lines(), lines);
    }
}

TEST(ExtractListTest, PortAndNameLists)
{
    PortixStringList list;
    ASSERT_EQ(extractSeparatedList("COM1;COM2;", &list), ecOk);
    EXPECT_EQ(list.lines(), (Lines{"COM1", "COM2"}));
    // A trailing ';' adds no empty entry, but an empty field between two separators is kept; the
    // second call replaces the first call's lines.
    ASSERT_EQ(extractSeparatedList("a;;b", &list), ecOk);
    EXPECT_EQ(list.lines(), (Lines{"a", "", "b"}));
    EXPECT_EQ(extractSeparatedList("COM1;", nullptr), ecBadParams);
}

TEST(ExtractListTest, DeviceListSplitsIntoAddressesAndAnswers)
{
    struct Case {
        std::string text;
        Lines addresses, answers;
    };
    // The split is at the first comma, so "3,a,b" keeps "a,b" as the answer; without a comma the
    // address is empty, and an unclosed "(" yields no entry.
    const Case cases[] = {
        {"(1,25.37)(12,ok)", {"1", "12"}, {"25.37", "ok"}},
        {"(3,a,b)", {"3"}, {"a,b"}},
        {"(nocomma)", {""}, {"nocomma"}},
        {"", {}, {}},
        {"(", {}, {}},
    };
    for (const Case& c : cases) {
        PortixStringList addresses, answers;
        addresses.add("stale");
        ASSERT_EQ(extractAvailableDevices(c.text, &addresses, &answers), ecOk);
        EXPECT_EQ(addresses.lines(), c.addresses) << c.text;
        EXPECT_EQ(answers.lines(), c.answers) << c.text;
    }
    PortixStringList one;
    // Either output list missing is refused.
    EXPECT_EQ(extractAvailableDevices("(1,a)", &one, nullptr), ecBadParams);
    EXPECT_EQ(extractAvailableDevices("(1,a)", nullptr, &one), ecBadParams);
}

// A device's answer lands in the list as it is; it must neither add a device nor cut the list.
TEST(DeviceListTest, AnswersCannotAddOrCutEntries)
{
    const struct {
        std::string answer;
        std::string listed;
    } cases[] = {
        {"QM 410", "QM 410"},
        {"QM 410)(3,FAKE", "QM 4103FAKE"},
        {"a,b", "ab"},
        {"(x)", "x"},
        {"one\r\ntwo\rthree\n", "onetwothree"},
        {std::string("cut\0here", 8), "cuthere"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string list;
        appendDeviceEntry(list, 1, "first");
        appendDeviceEntry(list, 7, c.answer);
        appendDeviceEntry(list, 9, "last");
        PortixStringList addresses, answers;
        ASSERT_EQ(extractAvailableDevices(list, &addresses, &answers), ecOk);
        EXPECT_EQ(addresses.lines(), (Lines{"1", "7", "9"})) << list;
        EXPECT_EQ(answers.lines(), (Lines{"first", c.listed, "last"})) << list;
    }
}

}  // namespace
}  // namespace portix
