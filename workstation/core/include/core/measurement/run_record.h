#pragma once
// Whether a measurement run is on: what the channel and thermometer editors ask before a change.
namespace workstation {

class RunRecord {
public:
    virtual ~RunRecord() = default;
    virtual bool running() const = 0;
};

}  // namespace workstation
