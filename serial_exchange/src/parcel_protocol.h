#pragma once
// Text parcels: requests "\xFF:" address ";" command ";" [data ";"] CRC CR, and answers
// "!" address ";" data fields ";" CRC CR.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace portix {

int32_t createRequestParcel(uint16_t deviceType, uint8_t address, uint8_t command, std::string_view data,
                            std::string& parcel);

struct SplitAnswer {
    std::string covered;  // the start character and every field but the CRC, each with its ";"
    std::vector<std::string> fields;
};

int32_t splitAnswerParcel(std::string_view line, SplitAnswer& split);

int32_t analysisAnswerParcel(std::string_view line, uint8_t& address, std::string& data);

// Judges an answer by the command's answer kind: address, data and the device's own error report.
int32_t checkAnswerParcel(uint16_t deviceType, uint8_t requestedAddress, uint8_t answerAddress, uint8_t command,
                          std::string_view data);

}  // namespace portix
