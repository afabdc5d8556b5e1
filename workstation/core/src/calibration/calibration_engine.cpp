#include "core/calibration/calibration_engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/cp1251_text.h"
#include "core/gui_invoker.h"
#include "core/worker_host.h"
#include "protocol/real6.h"

namespace workstation {

namespace {

constexpr int32_t kHighStep = 5;

// Values a run keeps between steps are held as the device's reals.
long double held(long double value)
{
    return vesk::device::roundedToReal6(value).value_or(value);
}

long double decoded(const Real6& value)
{
    return vesk::device::decodeReal6(value);
}

QString codeText(const QString& head, int32_t code)
{
    return head + QString::number(code) + calibration_texts::CodeTail;
}

}  // namespace

struct CalibrationEngine::RunEnd {
    QString text;
    std::optional<double> result;
};

int32_t applyPortSettings(const VeskFunctions& vesk, TDeviceHandle device, const LinkSettings& link)
{
    const std::string port = toCp1251(link.port);
    if (const int32_t code = vesk.VESK_Device_SetCOMN(device, port.c_str())) return code;
    if (const int32_t code = vesk.VESK_Device_SetBaudRate(device, link.baud)) return code;
    return vesk.VESK_Device_SetNumber(device, link.address);
}

// A reference value, a result or a written parameter of 0 or less would scale every later
// measurement of the device by nonsense, so none is used or sent.
bool isCalibrationValue(double value)
{
    return std::isfinite(value) && value > 0;
}

int calibrationProgress(int done, int count)
{
    const long double step = held(static_cast<long double>(kFullProgress) / count);
    return std::min(kFullProgress, done * static_cast<int>(std::nearbyint(step)));
}

CalibrationEngine::CalibrationEngine(CalibrationKind kind, CalibrationDevice device, CalibrationView& view)
    : kind_(kind), device_(device), view_(view)
{
}

void CalibrationEngine::show(const std::function<void()>& fn) const
{
    GuiInvoker::call(fn);
}

void CalibrationEngine::status(const QString& text) const
{
    show([this, &text] { view_.showStatus(text); });
}

bool CalibrationEngine::run(const Worker& worker)
{
    CalibrationInputs inputs;
    show([&] {
        view_.showStatus(calibration_texts::Preparing);
        inputs = view_.calibrationInputs();
    });
    bool measured = false;
    const RunEnd end = measure(worker, inputs, measured);
    if (measured) device_.closing(device_.vesk, device_.device);
    show([&] {
        view_.showResult(end.result);
        view_.showStatus(end.text);
        view_.showProgress(0);
    });
    return end.result.has_value();
}

CalibrationEngine::RunEnd CalibrationEngine::measure(const Worker& worker, const CalibrationInputs& inputs,
                                                     bool& measured)
{
    const VeskFunctions& vesk = device_.vesk;
    const TDeviceHandle device = device_.device;
    const auto failed = [](int32_t code) { return RunEnd{codeText(calibration_texts::StoppedError, code), {}}; };
    const RunEnd stopped{calibration_texts::StoppedByUser, {}};

    const bool cable = kind_ == CalibrationKind::Cable;
    if (!cable && !isCalibrationValue(inputs.reference)) return {calibrationTexts(kind_).badReference, {}};
    if (const int32_t code = applyPortSettings(vesk, device, inputs.link)) return failed(code);
    if (!device_.deviceInitialized.load()) {
        if (const int32_t code = vesk.VESK_Device_Initialize(device)) return failed(code);
        device_.deviceInitialized.store(true);
    }
    if (const int32_t code = applyCalibrationAdc(vesk, device_.config, kind_, inputs.adc)) return failed(code);
    if (const int32_t code = vesk.VESK_Device_Correction(device)) return failed(code);

    long double reference = held(inputs.reference);
    long double temperature = 20;
    long double coefficient = 0;
    if (cable) {
        Real6 value{};
        const auto resistor = static_cast<uint8_t>(inputs.adc.resistor);
        if (const int32_t code = vesk.VESK_Device_GetCorrectParamValue(device, resistor, &value)) return failed(code);
        reference = decoded(value);
    } else {
        Real6 value{};
        if (const int32_t code = vesk.VESK_Device_GetTemperature(device, &value)) return failed(code);
        temperature = decoded(value);
        value = {};
        const uint8_t index = coefficientParameter(kind_, inputs.item);
        if (const int32_t code = vesk.VESK_Device_GetParamValue(device, index, &value)) return failed(code);
        coefficient = decoded(value);
    }

    const int count = std::max(1, inputs.average);
    long double sum = 0;
    status(calibrationTexts(kind_).runningStatus);
    for (int i = 0; i < count; ++i) {
        if (worker.stopRequested()) return stopped;
        std::array<Real6, 6> values{};
        measured = true;
        if (const int32_t code = vesk.VESK_Device_Measure(device, device_.config, values.data(), kHighStep)) {
            return failed(code);
        }
        StepValues m{};
        for (size_t s = 0; s < m.size(); ++s)
            m[s] = decoded(values[s]);
        const std::optional<long double> term = calibrationTerm(kind_, reference, m);
        if (!term) return {calibration_texts::DivisionByZero, {}};
        sum = held(sum + *term);
        show([this, progress = calibrationProgress(i + 1, count)] { view_.showProgress(progress); });
        if (worker.stopRequested()) return stopped;
    }
    const long double mean = held(sum / count);
    const long double result = cable ? mean : held(mean - (temperature - 20) * coefficient);
    if (!isCalibrationValue(static_cast<double>(result))) return {calibration_texts::BadResult, {}};
    return {calibration_texts::Succeeded, static_cast<double>(result)};
}

int32_t CalibrationEngine::readDeviceValues(const LinkSettings& link)
{
    status(calibration_texts::Reading);
    int32_t code = applyPortSettings(device_.vesk, device_.device, link);
    const std::vector<uint8_t> parameters = deviceParameters(kind_);
    for (size_t row = 0; code == 0 && row < parameters.size(); ++row) {
        TDeviceParam param{};
        code = device_.vesk.VESK_Device_ReadParameter(device_.device, parameters[row], &param);
        if (code == 0) {
            const double value = static_cast<double>(decoded(param.value));
            show([this, row, value] { view_.showRowValue(static_cast<int>(row), value); });
        }
    }
    status(code == 0 ? calibration_texts::ReadDone : codeText(calibration_texts::ReadFailed, code));
    return code;
}

std::optional<double> CalibrationEngine::readBack(uint8_t index) const
{
    TDeviceParam back{};
    if (device_.vesk.VESK_Device_ReadParameter(device_.device, index, &back) != 0) return std::nullopt;
    return static_cast<double>(decoded(back.value));
}

int32_t CalibrationEngine::writeDeviceValue(const LinkSettings& link, int item, double value, double dayCount)
{
    constexpr int32_t kRefused = -1;
    status(calibration_texts::Writing);
    const std::optional<Real6> encoded = vesk::device::encodeReal6(value);
    if (!isCalibrationValue(value) || !encoded) {
        status(calibration_texts::WriteBadValue);
        return kRefused;
    }
    if (const int32_t code = applyPortSettings(device_.vesk, device_.device, link)) {
        status(codeText(calibration_texts::WriteFailed, code));
        return code;
    }
    const uint8_t index = deviceParameter(kind_, item);
    const int32_t code =
        device_.vesk.VESK_Device_WriteParameter(device_.device, index, TDeviceParam{dayCount, *encoded});
    device_.deviceInitialized.store(false);
    const std::optional<double> shown =
        code == 0 ? std::optional<double>(static_cast<double>(decoded(*encoded))) : readBack(index);
    show([this, item, shown, code] {
        view_.showRowValue(item, shown);
        view_.showStatus(code == 0 ? calibration_texts::Written : codeText(calibration_texts::WriteFailed, code));
    });
    return code;
}

}  // namespace workstation
