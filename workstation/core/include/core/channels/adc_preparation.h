#pragma once
// Preparing a channel's ADC configuration before a run, in two halves: what it needs is taken on
// the GUI thread (a copy of plain values), the library calls run on the worker.
#include <cstdint>

#include "core/channels/channel.h"
#include "core/device/adc_config.h"

namespace workstation {

class DeviceResources;
class ThermometerLibrary;

struct AdcPreparation {
    int channelNo = 1;
    int sensorType = SensorNone;
    bool hosted = false;  // the channel hosts a thermometer of the list
    int hostKind = 0;
    bool hostAdcDefault = true;
    TADCCfgHandle hostConfig = 0;  // the thermometer's own configuration
    int refResistor = -1;
    int measCurrent = -1;
};

// GUI thread: the snapshot of one channel.
AdcPreparation adcPreparationOf(const Channel& channel, const ThermometerLibrary& thermometers);

// Worker: copies the preset of the channel's kind (or the hosted thermometer's own configuration)
// into target, then sets resistor and current for resistance thermometers and the input of every
// step. A resistor or current outside its list leaves that field as the preset has it. Success or
// the first failing code; a channel without sensor or host succeeds and leaves target as it is.
DeviceStatus prepareAdcConfig(const DeviceResources& resources, const AdcPreparation& prep, const AdcConfigRef& target);

}  // namespace workstation
