#pragma once
// The request and answer protocol of the 16-channel measuring device: what both ends of the
// line agree on. Every request starts with a 9-byte frame, possibly followed in the same write
// by a data block; the device answers with 9-byte frames and data or status blocks. Frames and
// blocks carry the checksum of checksum.h behind them.
//
// Frame bytes: 0 start, 1 device number, 2 command or answer code, 3 and 4 arguments,
// 5 length of the block that follows (its checksum not counted), 6 argument, 7-8 checksum.
#include <cstddef>
#include <cstdint>

namespace vesk::device::protocol {

inline constexpr std::size_t kFrameSize = 9;
inline constexpr std::size_t kCheckSumSize = 2;
inline constexpr uint8_t kFrameStart = 0xAA;
inline constexpr uint8_t kDefaultDeviceNumber = 1;

namespace byte {
inline constexpr std::size_t kStart = 0;
inline constexpr std::size_t kNumber = 1;
inline constexpr std::size_t kCode = 2;
inline constexpr std::size_t kArg1 = 3;
inline constexpr std::size_t kArg2 = 4;
inline constexpr std::size_t kLength = 5;
inline constexpr std::size_t kArg3 = 6;
}  // namespace byte

// Request byte 2.
namespace command {
inline constexpr uint8_t kMeasure = 1;         // args 0, 0; block: the binary ADC pack
inline constexpr uint8_t kWriteEeprom = 2;     // args address lo, address hi; block: the data
inline constexpr uint8_t kReadEeprom = 3;      // args address lo, address hi; arg3 count
inline constexpr uint8_t kReadParameter = 6;   // arg1 index
inline constexpr uint8_t kWriteParameter = 7;  // arg1 index, arg2 guard; block: parameter block
inline constexpr uint8_t kChangeNumber = 8;    // arg1 new number, arg2 guard
}  // namespace command

// Answer byte 2.
namespace answer {
inline constexpr uint8_t kData = 4;      // a data block of frame byte 5 bytes follows
inline constexpr uint8_t kAccepted = 5;  // the request is taken; a second frame follows
inline constexpr uint8_t kDone = 9;      // the request is done; a status block follows
}  // namespace answer

// Request byte 4 of the two commands that rewrite the device's identity or calibration. A
// corrupted or misaligned request that still passes the weak additive checksum must not
// rewrite a reference value or move the device to another number, so both commands carry one
// fixed byte the device insists on. 0x5A is neither 0x00 nor 0xFF (a cleared buffer, an idle
// or broken line) nor the frame start 0xAA, and its bits alternate.
inline constexpr uint8_t kGuardByte = 0x5A;

// What a measuring step puts on the ADC: the VoltageChannel field of an ADC configuration step.
namespace voltage {
inline constexpr uint8_t kInput0 = 0;
inline constexpr uint8_t kInput1 = 1;
inline constexpr uint8_t kInternalThermometer = 2;
inline constexpr uint8_t kReference300 = 3;  // the 0-300 mV reference
inline constexpr uint8_t kReference30 = 4;   // the 0-30 mV reference
inline constexpr uint8_t kGround = 5;
inline constexpr uint8_t kReferenceResistor = 6;  // the reference resistor the step selects
}  // namespace voltage

// A status block reports success with this in its byte 0.
inline constexpr uint8_t kStatusOk = 0;
inline constexpr std::size_t kStatusBlockSize = 1;

// Time-outs per byte of an answer. The measure command's second frame comes only after the
// device has finished converting.
inline constexpr uint16_t kAnswerTimeoutMs = 2000;
inline constexpr uint16_t kMeasureTimeoutMs = 60000;

inline constexpr uint16_t kEepromSize = 1000;
inline constexpr uint16_t kEepromBlockMax = 40;

inline constexpr uint8_t kParameterCount = 18;
inline constexpr uint8_t kCorrectedParameterCount = 6;      // reference resistors 0-3, voltages 4-5
inline constexpr uint8_t kTemperatureCoefficientFirst = 9;  // coefficients of parameters 0-5
inline constexpr uint8_t kVoltageScaleParameter = 5;
inline constexpr uint8_t kInternalR0Parameter = 6;
inline constexpr uint8_t kDividerR1Parameter = 7;
inline constexpr uint8_t kDividerR2Parameter = 8;
inline constexpr uint8_t kInternalRatioParameter = 15;
inline constexpr uint8_t kNoInternalSensorParameter = 16;  // one byte on the device
inline constexpr uint8_t kFactoryNumberParameter = 17;     // 24-bit integer on the device

inline constexpr std::size_t kMeasureStepCount = 6;
inline constexpr std::size_t kMeasureSumSize = 4;

}  // namespace vesk::device::protocol
