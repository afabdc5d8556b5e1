#pragma once
// The verdict calls of the device library with the program's values: arrays of long double in,
// the packed 10-byte reals at the boundary, and one verdict buffer per protocol command.
#include <QString>

#include <cstdint>
#include <vector>

#include "core/device/library_binding.h"

namespace workstation::protocol {

// The command's buffer for the library's verdict texts (Windows-1251, at most 232 characters).
class VerdictBuffer {
public:
    static constexpr std::size_t Size = 1793;

    VerdictBuffer() : bytes_(Size, '\0'), pointer_(bytes_.data()) {}
    VerdictBuffer(const VerdictBuffer&) = delete;
    VerdictBuffer& operator=(const VerdictBuffer&) = delete;

    char** address() { return &pointer_; }
    QString text() const;
    void setText(const QString& text);

private:
    std::vector<char> bytes_;
    char* pointer_;
};

struct PointsVerdict {
    uint8_t count = 0;
    uint8_t code = 0;
    uint8_t toleranceClass = 0;
    long double rangeLo = 0.0L;
    long double rangeHi = 0.0L;
    std::vector<long double> points;
    std::vector<long double> results;  // written in place
};

struct PairVerdict {
    uint8_t count = 0;
    uint8_t code = 0;
    uint8_t class1 = 0;
    uint8_t class2 = 0;
    bool percent = false;
    long double cableR = 0.0L;
    std::vector<long double> tx;
    std::vector<long double> dT;
    std::vector<long double> permitted;
    std::vector<long double> points;   // written in place: less the cable resistance
    std::vector<long double> results;  // written in place
    std::vector<long double> errors;   // written in place
};

// The library's result: 0 when judged, else a refusal.
int32_t judgeByPoints(const VeskFunctions& vesk, PointsVerdict& call, VerdictBuffer& verdict);
int32_t judgePair(const VeskFunctions& vesk, PairVerdict& call, VerdictBuffer& verdict);

}  // namespace workstation::protocol
