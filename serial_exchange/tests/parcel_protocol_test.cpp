/*
 * Unit tests for building requests, splitting and analysing answers, checking answers by command
 * kind, and converting device error reports into negative codes. Where no literal parcel is given,
 * the expected CRC is computed with asciiCrcWord or crc16, so only the framing is under test.
 */
#include <gtest/gtest.h>

#include <string>

#include "device_error.h"
#include "parcel_crc.h"
#include "parcel_protocol.h"
#include "portix.h"

namespace portix {
namespace {

// "!" + body + its CRC + CR.
std::string answer(const std::string& body)
{
    std::string crc;
    // asciiCrcWord skips the "!" start character, so the CRC covers the body alone, as a device
    // computes it.
    EXPECT_EQ(asciiCrcWord("!" + body, crc), ecOk);
    return "!" + body + crc + "\r";
}

// The CRC a device computes over everything between "!" and the CRC field.
std::string deviceCrc(const std::string& covered)
{
    return std::to_string(crc16({reinterpret_cast<const uint8_t*>(covered.data()), covered.size()}));
}

TEST(RequestParcelTest, KindsShapeTheDataField)
{
    std::string kind2Crc;
    // The CRC for the empty-data kind-2 request is computed here instead of written out, and
    // covers "1;2;;".
    ASSERT_EQ(asciiCrcWord(":1;2;;", kind2Crc), ecOk);
    struct Case {
        uint16_t type;
        uint8_t address;
        uint8_t command;
        std::string data;
        int32_t result;
        std::string parcel;
    };
    // The kinds follow the command tables in the catalogue test: type 1 command 1 is kind 1 and
    // command 0 is kind 0. The 245-character data pushes the parcel over the length limit.
    const Case cases[] = {
        {1, 1, 1, "3", ecOk, "\xFF:1;1;3;60875\r"},
        {1, 1, 0, "7", ecOk, "\xFF:1;0;50730\r"},             // kind 0 ignores the data
        {0, 1, 2, "", ecOk, "\xFF:1;2;;" + kind2Crc + "\r"},  // kind 2 takes empty data
        {1, 1, 1, "", ecBadParams, ""},                       // kind 1 needs data
        {1, 1, 2, "x", ecBadCommand, ""},
        {14, 1, 0, "", ecUnknownDevice, ""},
        {0, 1, 2, std::string(245, '5'), ecBadLength, ""},
    };
    for (const Case& c : cases) {
        std::string parcel = "old";
        EXPECT_EQ(createRequestParcel(c.type, c.address, c.command, c.data, parcel), c.result)
            << int(c.type) << "/" << int(c.command);
        EXPECT_EQ(parcel, c.parcel);
    }
}

TEST(SplitAnswerTest, FieldsAndCoveredText)
{
    SplitAnswer split;
    // Noise before "!" and text after the CR are ignored. The covered text runs from "!" through
    // the last ";" before the CRC field.
    ASSERT_EQ(splitAnswerParcel("noise!1;a;b;123\rtail", split), ecOk);
    EXPECT_EQ(split.covered, "!1;a;b;");
    EXPECT_EQ(split.fields, (std::vector<std::string>{"1", "a", "b", "123"}));
}

TEST(SplitAnswerTest, MalformedLines)
{
    const std::pair<std::string, int32_t> cases[] = {
        {"1;2;3\r", ecBadStructure},   // no start character
        {"!1;2;3", ecBadStructure},    // no carriage return
        {"\r!1;2;3", ecBadStructure},  // the only carriage return lies before the start
        {"!1\r", ecBadLength},        {"!\r", ecBadLength},
    };
    for (const auto& [line, result] : cases) {
        SplitAnswer split;
        EXPECT_EQ(splitAnswerParcel(line, split), result) << line;
    }
}

TEST(AnalysisAnswerTest, AddressAndDataOfValidAnswers)
{
    struct Case {
        std::string line;
        uint8_t address;
        std::string data;
    };
    // An address written as "$0A" is read as hexadecimal and gives 10.
    const Case cases[] = {
        {"!1;25.37;49710\r", 1, "25.37"}, {answer("7;"), 7, ""},
        {answer("2;a;b;"), 2, "a;b;"},    {answer("258;x;"), 2, "x"},  // the address is taken modulo 256
        {answer("$0A;x;"), 10, "x"},
    };
    for (const Case& c : cases) {
        uint8_t address = 99;
        std::string data;
        ASSERT_EQ(analysisAnswerParcel(c.line, address, data), ecOk) << c.line;
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(data, c.data);
    }
}

TEST(AnalysisAnswerTest, FaultyAnswersLeaveNoAddressOrData)
{
    const std::pair<std::string, int32_t> cases[] = {
        {"!1;25.37;49711\r", ecBadChecksum},
        {"!1;25.37;x\r", ecBadChecksum},
        {answer("x;25.37;"), ecBadStructure},
        {"!1\r", ecBadLength},
        {"!12\r", ecBadLength},                                       // no field before the CRC covers only "!"
        {"!1;12:30;" + deviceCrc("1;12:30;") + "\r", ecBadChecksum},  // the body starts at the ":"
    };
    for (const auto& [line, result] : cases) {
        uint8_t address = 99;
        std::string data = "old";
        EXPECT_EQ(analysisAnswerParcel(line, address, data), result) << line;
        // Every failure resets the address to 0 and the data to empty instead of leaving the
        // previous 99 and "old".
        EXPECT_EQ(address, 0);
        EXPECT_EQ(data, "");
    }
}

TEST(CheckAnswerTest, AnswerKindsJudgeAddressDataAndDeviceErrors)
{
    struct Case {
        uint16_t type;
        uint8_t requested, answered, command;
        std::string data;
        int32_t result;
    };
    // Type 7 command 2 wants a "$n" status report: n = 0 passes, and a nonzero n becomes -100 - n.
    // Type 1 command 1 wants data from the requested address, while type 0 command 2 accepts an
    // answer from any address.
    const Case cases[] = {
        {7, 1, 1, 2, "$0", ecOk},  // status answer
        {7, 1, 1, 2, "ok$0;", ecOk},
        {7, 1, 1, 2, "$3", -103},
        {7, 1, 1, 2, "ok", ecBadData},
        {7, 1, 1, 2, "", ecBadData},
        {7, 1, 2, 2, "$0", ecBadAddress},
        {1, 1, 1, 1, "25.37", ecOk},  // data answer from the address asked
        {1, 1, 2, 1, "5", ecBadAddress},
        {1, 1, 1, 1, "$2", -102},
        {1, 1, 1, 1, "$-81", ecBadData},  // never the library's own bad-checksum code
        {1, 1, 1, 1, "", ecBadData},
        {0, 1, 2, 2, "5", ecOk},  // data answer from anyone
        {0, 1, 2, 2, "$x", ecBadData},
        {0, 1, 2, 2, "", ecBadData},
        {14, 1, 1, 0, "1", ecUnknownDevice},
        {1, 1, 1, 5, "1", ecBadCommand},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkAnswerParcel(c.type, c.requested, c.answered, c.command, c.data), c.result)
            << c.type << " cmd " << int(c.command) << " '" << c.data << "'";
}

TEST(DeviceErrorTest, ReportsBecomeNegativeCodesOrBadData)
{
    // A report "$n" becomes -100 - n with no upper limit on n other than int32 range, so "$300"
    // gives -400. "$2147483548" gives exactly -2147483648, while "$2147483647" would overflow and
    // is refused. "$$10" is hexadecimal 16, which gives -116. A leading space and text before "$"
    // are accepted, but trailing text is not.
    const std::pair<const char*, int32_t> cases[] = {{"$7", -107},
                                                     {"$0", -100},
                                                     {"$53", -153},
                                                     {"x$3", -103},
                                                     {"$300", -400},
                                                     {"$-5", ecBadData},
                                                     {"$-1", ecBadData},
                                                     {"$-81", ecBadData},
                                                     {"$-99", ecBadData},
                                                     {"$$10", -116},
                                                     {"$ 7", -107},
                                                     {"$", ecBadData},
                                                     {"$x", ecBadData},
                                                     {"7", ecBadData},
                                                     {"$7;", ecBadData},
                                                     {"$-100", ecBadData},
                                                     {"$-101", ecBadData},
                                                     {"$-2147483648", ecBadData},
                                                     {"$2147483647", ecBadData},
                                                     {"$2147483548", -2147483648},
                                                     {"", ecBadData}};
    for (const auto& [data, code] : cases)
        EXPECT_EQ(convertDeviceError(data), code) << data;
}

}  // namespace
}  // namespace portix
