#include "adc/adc_config.h"
#include "driver/device.h"
#include "driver/port_session.h"
#include "protocol/measure_result.h"
#include "protocol/real6.h"

namespace vesk::device {

namespace {

// A used step that averages no conversions has no result to scale; the device is not asked.
bool everyUsedStepAverages(const adc::TADCCfg& cfg)
{
    for (int step = 0; step < adc::TADCCfg::kStepCount; ++step)
        if (cfg.stepUsed(step) && cfg.amountAverage(step) == 0) return false;
    return true;
}

}  // namespace

int32_t TDevice::measure(const adc::TADCCfg& cfg, std::span<Real6, protocol::kMeasureStepCount> results)
{
    if (!everyUsedStepAverages(cfg)) return VESK_ERR_BAD_ARGUMENT;
    const std::vector<uint8_t> pack = cfg.packToBytes();
    const auto usedSteps = static_cast<uint8_t>(cfg.usedStepCount());

    // The pack carries its own checksum.
    std::vector<uint8_t> request =
        buildRequest({.number = number_,
                      .code = protocol::command::kMeasure,
                      .length = static_cast<uint8_t>(pack.size() - protocol::kCheckSumSize)});
    request.insert(request.end(), pack.begin(), pack.end());

    PortSession session(*port_, number_);
    if (const int32_t rc = session.start(portName_, baudRate_, request); rc != VESK_OK) return rc;
    if (const int32_t rc = session.expectAcceptance(); rc != VESK_OK) return rc;
    // The device answers only when it has finished converting.
    std::vector<uint8_t> block;
    if (const int32_t rc = session.receiveAnswer(protocol::kMeasureTimeoutMs, protocol::answer::kData, block);
        rc != VESK_OK)
        return rc;
    std::vector<int32_t> sums;
    if (const int32_t rc = decodeMeasureResult(block, usedSteps, sums); rc != VESK_OK) return rc;

    std::size_t k = 0;
    for (int step = 0; step < adc::TADCCfg::kStepCount; ++step) {
        if (!cfg.stepUsed(step)) continue;
        const long double sum = sums[k++];
        // A sum over at most 254 conversions divided by their count always has a Real6.
        results[step] = *encodeReal6(sum / cfg.amountAverage(step));
    }
    return VESK_OK;
}

}  // namespace vesk::device
