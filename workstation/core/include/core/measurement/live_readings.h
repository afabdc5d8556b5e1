#pragma once
// The live program as recording a point and the results journal read it: the channels with their
// figures, the thermometer library, the measurement table's rows and the reference source.
#include "core/channels/channel_data.h"
#include "core/measurement/measurement_table.h"
#include "core/measurement/measuring_model.h"

namespace workstation {

struct LiveReadings {
    const ChannelArray& channels;
    const ThermometerLibrary& thermometers;
    const MeasurementTable& measurementTable;
    const MeasuringModel& measuring;
};

}  // namespace workstation
