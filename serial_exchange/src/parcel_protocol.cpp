/*
 * Builds request parcels and takes apart and judges answer parcels. Both directions look the
 * command up in the device catalogue. Its request kind decides whether data goes into the request,
 * and its answer kind decides how the answer is checked. An answer is split into ';' fields, and
 * its CRC is recomputed over the start character and every field but the last, then compared as
 * decimal text. The fields between the address and the CRC become the data.
 */
#include "parcel_protocol.h"

#include <optional>

#include "device_catalogue.h"
#include "device_error.h"
#include "parcel_crc.h"
#include "platform/text/integer_rule.h"
#include "portix.h"

namespace portix {

namespace {

constexpr char kCarriageReturn = '\r';

enum RequestKind : uint8_t { NoData = 0, RequiredData = 1, OptionalData = 2 };
enum AnswerKind : uint8_t { StatusAnswer = 0, DataFromAddress = 1, DataFromAnyone = 2 };

// Finds the device and the kinds of its command.
int32_t commandKind(uint16_t deviceType, uint8_t command, CommandKind& kind)
{
    const DeviceInfo* device = DeviceCatalogue::instance().byType(deviceType);
    if (device == nullptr) return ecUnknownDevice;
    // accepts is checked before commandKinds is indexed with the command.
    if (!device->accepts(command)) return ecBadCommand;
    kind = device->commandKinds[command];
    return ecOk;
}

// The first field is the address and the last is the CRC. With 2 fields there is no data, and with
// 3 the middle field alone is the data. With more, each middle field keeps its ';', so
// {"5","1.2","3.4","C"} gives "1.2;3.4;".
std::string joinDataFields(const std::vector<std::string>& fields)
{
    if (fields.size() == 2) return {};
    if (fields.size() == 3) return fields[1];
    std::string data;
    for (size_t i = 1; i + 1 < fields.size(); ++i)
        data += fields[i] + ";";
    return data;
}

}  // namespace

int32_t createRequestParcel(uint16_t deviceType, uint8_t address, uint8_t command, std::string_view data,
                            std::string& parcel)
{
    parcel.clear();
    CommandKind kind;
    if (int32_t result = commandKind(deviceType, command, kind); result != ecOk) return result;
    std::string text = "\xFF:" + std::to_string(address) + ";" + std::to_string(command) + ";";
    switch (kind.request) {
    case NoData: break;
    case RequiredData:
        if (data.empty()) return ecBadParams;
        [[fallthrough]];
    case OptionalData: text.append(data).append(";"); break;
    default: return ecBadParams;
    }
    std::string crc;
    // asciiCrcWord finds the ':' of the prefix, so the CRC covers the text from the address on. A
    // text over 249 characters, for example from long data, fails with ecBadLength.
    if (int32_t result = asciiCrcWord(text, crc); result != ecOk) return result;
    parcel = text + crc + kCarriageReturn;
    return ecOk;
}

int32_t splitAnswerParcel(std::string_view line, SplitAnswer& split)
{
    split = {};
    size_t start = line.find(':');
    if (start == std::string_view::npos) start = line.find('!');
    if (start == std::string_view::npos) return ecBadStructure;
    // Only a carriage return after the start character ends the body.
    size_t end = line.find(kCarriageReturn, start + 1);
    if (end == std::string_view::npos) return ecBadStructure;
    std::string_view body = line.substr(start + 1, end - start - 1);
    if (body.size() < 2) return ecBadLength;
    for (size_t separator = body.find(';'); separator != std::string_view::npos; separator = body.find(';')) {
        split.fields.emplace_back(body.substr(0, separator));
        body.remove_prefix(separator + 1);
    }
    split.fields.emplace_back(body);
    // covered is rebuilt from the fields. For "!5;12.3;4567\r" the fields are {"5","12.3","4567"}
    // and covered is "!5;12.3;", whose CRC must equal the last field.
    split.covered.assign(1, line[start]);
    for (size_t i = 0; i + 1 < split.fields.size(); ++i)
        split.covered += split.fields[i] + ";";
    return ecOk;
}

int32_t analysisAnswerParcel(std::string_view line, uint8_t& address, std::string& data)
{
    address = 0;
    data.clear();
    SplitAnswer split;
    if (int32_t result = splitAnswerParcel(line, split); result != ecOk) return result;
    std::string crc;
    if (int32_t result = asciiCrcWord(split.covered, crc); result != ecOk) return result;
    std::optional<int32_t> received = platform::text::parseInteger(split.fields.back());
    // The received CRC is parsed and printed again, so it is compared as the same decimal text
    // that asciiCrcWord produces.
    if (!received || std::to_string(*received) != crc) return ecBadChecksum;
    std::optional<int32_t> answerAddress = platform::text::parseInteger(split.fields.front());
    if (!answerAddress) return ecBadStructure;
    address = static_cast<uint8_t>(*answerAddress);
    data = joinDataFields(split.fields);
    return ecOk;
}

int32_t checkAnswerParcel(uint16_t deviceType, uint8_t requestedAddress, uint8_t answerAddress, uint8_t command,
                          std::string_view data)
{
    CommandKind kind;
    if (int32_t result = commandKind(deviceType, command, kind); result != ecOk) return result;
    const bool fromOtherAddress = requestedAddress != answerAddress;
    switch (kind.answer) {
    case StatusAnswer:
        if (fromOtherAddress) return ecBadAddress;
        if (data.empty()) return ecBadData;
        // A status answer is good only if it contains "$0"; convertDeviceError turns any other
        // text into a code.
        return data.find("$0") != std::string_view::npos ? ecOk : convertDeviceError(data);
    case DataFromAddress:
        if (fromOtherAddress) return ecBadAddress;
        [[fallthrough]];
    case DataFromAnyone:
        if (data.empty()) return ecBadData;
        // For data answers any '$' marks a device error report; for example, "$3" goes to
        // convertDeviceError.
        return data.find('$') != std::string_view::npos ? convertDeviceError(data) : ecOk;
    default: return ecBadParams;
    }
}

}  // namespace portix
