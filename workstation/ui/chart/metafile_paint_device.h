#pragma once
// A paint device whose painter calls become metafile records: paths and polygons as polylines
// or filled polygons with the painter's pen and brush, cut to the painter's clip; text with its
// font, never cut. Pictures are left out.
#include <QPaintDevice>

#include <memory>

#include "platform/wmf/metafile_writer.h"

namespace workstation::ui {

class MetafilePaintEngine;

class MetafilePaintDevice : public QPaintDevice {
public:
    explicit MetafilePaintDevice(QSize size);
    ~MetafilePaintDevice() override;

    QPaintEngine* paintEngine() const override;
    platform::wmf::MetafileWriter& writer() { return writer_; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    platform::wmf::MetafileWriter writer_;
    std::unique_ptr<MetafilePaintEngine> engine_;
};

}  // namespace workstation::ui
