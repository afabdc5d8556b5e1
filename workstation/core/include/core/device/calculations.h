#pragma once
// The calculation calls of the device library with the program's values: long double in and out,
// the packed 10-byte reals only at the boundary, and one verdict buffer per protocol command.
// They keep no state and may run on any thread.
#include <QString>

#include <cstdint>
#include <vector>

#include "core/device/device_result.h"
#include "core/device/library_binding.h"

namespace workstation {

// Signal to temperature by the characteristic code; lo, hi the range ends of a current or voltage
// output (0 and 1 where there is none); coefficients the code's own (empty for table codes).
DeviceResult<long double> directTemperature(const VeskFunctions& vesk, uint8_t code, long double signal, long double lo,
                                            long double hi, const std::vector<long double>& coefficients);

// The command's buffer for the library's verdict texts (Windows-1251, at most 232 characters).
class VerdictBuffer {
public:
    static constexpr std::size_t kSize = 1793;

    VerdictBuffer() : bytes_(kSize, '\0'), pointer_(bytes_.data()) {}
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

// Success when judged, else the library's refusal.
DeviceStatus judgeByPoints(const VeskFunctions& vesk, PointsVerdict& call, VerdictBuffer& verdict);
DeviceStatus judgePair(const VeskFunctions& vesk, PairVerdict& call, VerdictBuffer& verdict);

}  // namespace workstation
