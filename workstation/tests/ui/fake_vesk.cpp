/*
 * Provides in-memory versions of the device and ADC-configuration functions, all sharing one
 * FakeState. Handles come from a counter and are kept in a live set, and each configuration's pack
 * text is stored by handle. Modal dialog requests are recorded, and frees made while workerRunning
 * is set are counted. functions() wires these into one VeskFunctions table built once. Tests call
 * reset between runs and then read the live count, dialogs, packs and frees back.
 */
#include "fake_vesk.h"

#include <set>

namespace workstation::testing {

namespace {

struct FakeState {
    uint32_t nextHandle = 1;
    std::set<uint32_t> live;
    std::map<TADCCfgHandle, std::string> packs;
    std::vector<FakeVesk::DialogRequest> dialogs;
    int freedUnderWorker = 0;
};

FakeState& fake()
{
    // Created on first use and shared by every function in this file.
    static FakeState state;
    return state;
}

uint32_t create()
{
    const uint32_t handle = fake().nextHandle++;
    fake().live.insert(handle);
    return handle;
}

int32_t freeHandle(uint32_t* handle)
{
    // A null pointer or a handle not in the live set gives VESK_ERR_NIL_HANDLE. A second free of
    // the same handle is reported that way too.
    if (handle == nullptr || fake().live.erase(*handle) == 0) {
        return VESK_ERR_NIL_HANDLE;
    }
    // Frees made while the worker flag is set are counted, so a test can check whether handles
    // were released under a running worker.
    if (FakeVesk::workerRunning.load()) {
        ++fake().freedUnderWorker;
    }
    *handle = 0;
    return VESK_OK;
}

TDeviceHandle deviceCreate()
{
    return create();
}
int32_t deviceFree(TDeviceHandle* handle)
{
    return freeHandle(handle);
}
TADCCfgHandle adcCreate()
{
    return create();
}
int32_t adcFree(TADCCfgHandle* handle)
{
    return freeHandle(handle);
}

int32_t setPack(TADCCfgHandle handle, const char* text)
{
    if (fake().live.count(handle) == 0) {
        return VESK_ERR_NIL_HANDLE;
    }
    // A null text is stored as an empty pack. Setting a pack again replaces the old one.
    fake().packs[handle] = text == nullptr ? std::string() : std::string(text);
    return VESK_OK;
}

int32_t getPack(TADCCfgHandle handle, char** text)
{
    if (fake().live.count(handle) == 0) {
        return VESK_ERR_NIL_HANDLE;
    }
    // count() is checked first so that a read does not create an entry in packs. With no pack set,
    // handle 3 reads "|default 3|".
    const std::string pack =
        fake().packs.count(handle) ? fake().packs[handle] : "|default " + std::to_string(handle) + "|";
    if (text != nullptr && *text != nullptr) {
        // The text and a terminator are copied into the caller's buffer, which must hold size + 1
        // bytes; nothing is copied when the buffer is null.
        pack.copy(*text, pack.size());
        (*text)[pack.size()] = '\0';
    }
    return VESK_OK;
}

// Step fields are not modelled: a configuration is its pack text.
int32_t setStepField(TADCCfgHandle handle, const uint8_t* /*items*/, int32_t /*highIndex*/)
{
    return fake().live.count(handle) == 0 ? VESK_ERR_NIL_HANDLE : VESK_OK;
}

// Records the handle, caption (empty for null) and access level. The dialog always reports no
// change and returns 2.
int32_t showModal(TADCCfgHandle handle, const char* caption, uint8_t accessLevel, uint8_t* changed)
{
    fake().dialogs.push_back({handle, caption == nullptr ? std::string() : std::string(caption), accessLevel});
    if (changed != nullptr) {
        *changed = 0;
    }
    return 2;
}

}  // namespace

std::atomic<bool> FakeVesk::workerRunning{false};

void FakeVesk::reset()
{
    // Replacing the whole state also restarts handle numbering at 1.
    fake() = FakeState{};
    workerRunning = false;
}

const VeskFunctions& FakeVesk::functions()
{
    static const VeskFunctions functions = [] {
        VeskFunctions f;
        f.VESK_Device_Create = deviceCreate;
        f.VESK_Device_Free = deviceFree;
        f.VESK_ADCCfg_Create = adcCreate;
        f.VESK_ADCCfg_Free = adcFree;
        f.VESK_ADCCfg_SetPack = setPack;
        f.VESK_ADCCfg_GetPack = getPack;
        f.VESK_ADCCfg_ShowModal = showModal;
        // All eight step setters share setStepField, which only checks that the handle is live.
        f.VESK_ADCCfg_SetUseMeasureStep = f.VESK_ADCCfg_SetVoltageChannel = f.VESK_ADCCfg_SetStateCurrent =
            f.VESK_ADCCfg_SetValuePolarityCurrent = f.VESK_ADCCfg_SetGainFactor = f.VESK_ADCCfg_SetFilterFrequency =
                f.VESK_ADCCfg_SetSupportingResistor = f.VESK_ADCCfg_SetAmountAverage = setStepField;
        return f;
    }();
    return functions;
}

int FakeVesk::liveHandles()
{
    return static_cast<int>(fake().live.size());
}
const std::vector<FakeVesk::DialogRequest>& FakeVesk::dialogRequests()
{
    return fake().dialogs;
}
const std::map<TADCCfgHandle, std::string>& FakeVesk::packs()
{
    return fake().packs;
}
int FakeVesk::freedUnderWorker()
{
    return fake().freedUnderWorker;
}

}  // namespace workstation::testing
