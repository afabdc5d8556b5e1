#pragma once
// The fixed vocabulary the program shares with the operator and the device library. Positions in
// these tables, never their texts, are what files store and what becomes a device or class code.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace workstation {

inline constexpr int kChannelCount = 16;

// A value not measured or not computable, as the device library marks it too (a refused
// conversion, no reference, no drift yet); shown as "-" in tables and files.
inline constexpr long double kNoValue = 9999.0L;

inline bool isNoValue(long double value)
{
    return value == kNoValue;
}

// Caption of the main window (followed by " - " and the project file name while one is open).
extern const QString kMainCaption;
// Title of the application (message dialogs of the protocol command are captioned with it).
extern const QString kApplicationTitle;

// Sensor type of a channel: 0 none, 1..6 also the measuring mode of the channel.
enum SensorType : int {
    SensorNone = 0,
    SensorRtd3Wire = 1,
    SensorRtd4Wire = 2,
    SensorThermocouple = 3,
    SensorThermocoupleNoJunction = 4,
    SensorCurrent = 5,
    SensorVoltage = 6,
};

extern const QStringList kSensorTypeNames;     // 7
extern const QStringList kTermKindNames;       // 3: resistance, thermocouple, current output
extern const QStringList kRtdCharacteristics;  // 17
extern const QStringList kTcCharacteristics;   // 12
extern const QStringList kCurrentRanges;       // 3
extern const QStringList kVoltageRanges;       // 1
extern const QStringList kRtdClasses;          // 3
extern const QStringList kTcClasses;           // 3
extern const QStringList kCurrentClasses;      // 6
extern const QStringList kReferenceResistors;  // 4
extern const QStringList kMeasuringCurrents;   // 8
extern const QStringList kBaudRateNames;       // 7

// Per thermocouple characteristic, the position of the one class not offered for it.
inline constexpr uint8_t kAllClassesOffered = 255;
extern const std::array<uint8_t, 12> kTcClassExclusions;

// ADC configuration of the closing measurement that leaves the device in a safe state.
extern const char* const kClosingAdcPack;

// Default chart colours of channels 1..16 as 0xRRGGBB.
extern const std::array<uint32_t, kChannelCount> kDefaultChannelColors;

// The ADC presets 0..7: entries of the ADC settings menu and captions of their dialogs.
extern const QStringList kAdcMenuItems;
extern const QStringList kAdcPresetCaptions;

// Display texts of AccessLevel 0..3, and the text shown while the ADC settings are hidden.
extern const QStringList kAccessLevelNames;
extern const QString kAccessHiddenName;

// Characteristic code of a channel with sensor type t and characteristic position p in the list of
// its kind; 0 for no sensor or a position outside the list.
uint8_t nshCode(int sensorType, int position);

// Class list and characteristic list of a sensor type (empty for none).
const QStringList& characteristicsOf(int sensorType);
const QStringList& classesOf(int sensorType);

}  // namespace workstation
