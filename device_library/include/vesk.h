/*
 * vesk: measuring-device and calculation library.
 *
 * Plain C interface in three families: VESK_Device_ (the 16-channel measuring device),
 * VESK_ADCCfg_ (ADC configurations) and the calculations (signal <-> temperature, verdicts).
 *
 * Conventions:
 *  - Handles are opaque ids, never 0. A handle that is not live gives -199 (errNilHandle)
 *    before anything else happens, and no out argument is written.
 *  - Result codes: 0 success; -1 calculation refused; -101 protocol, -102 bad argument,
 *    -103 checksum, -104 wrong device; other negative codes come from portix unchanged.
 *  - Text in: zero-terminated Windows-1251; null counts as empty.
 *    Text out (char**): address of the caller's variable holding its buffer; the text is
 *    copied with its zero, no length checked; a null buffer drops it. A null variable address
 *    gives -102, except for the verdict texts, which it drops.
 *  - Arrays cross as the address of the first element and the highest index (-1 = empty).
 *  - Real6: the 6-byte real (byte 0 exponent biased by 129, bytes 1..5 fraction LSB first,
 *    sign in the top bit of byte 5). Real10: by value a long double (x87 80-bit); in arrays and
 *    by address a packed 10-byte struct, elements 10 bytes apart.
 */
#ifndef VESK_H
#define VESK_H

#include <stdint.h>

#define VESK_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t TDeviceHandle;
typedef uint32_t TADCCfgHandle;

#pragma pack(push, 1)
typedef struct Real6 {
    uint8_t bytes[6];
} Real6;
typedef struct Real10 {
    uint8_t bytes[10];
} Real10;
typedef struct TDeviceParam {
    double date; /* day count since 1899-12-30; the device keeps whole days */
    Real6 value;
} TDeviceParam;
#pragma pack(pop)

enum {
    VESK_OK = 0,
    VESK_ERR_CALC_REFUSED = -1,
    VESK_ERR_PROTOCOL = -101,
    VESK_ERR_BAD_ARGUMENT = -102,
    VESK_ERR_CHECKSUM = -103,
    VESK_ERR_WRONG_DEVICE = -104,
    VESK_ERR_NIL_HANDLE = -199
};

/* Size of the block that VESK_Device_WriteEEPROM takes. */
#define VESK_EXCHANGE_BUFFER_SIZE 65536
/* VESK_ADCCfg_GetPack writes at most this many bytes (241 characters and the zero). */
#define VESK_ADC_PACK_TEXT_SIZE 242

/* ---- Measuring device ------------------------------------------------------------------ */
VESK_API TDeviceHandle VESK_Device_Create(void);
VESK_API int32_t VESK_Device_Free(TDeviceHandle* handle);
VESK_API int32_t VESK_Device_SetCOMN(TDeviceHandle handle, const char* portName);
VESK_API int32_t VESK_Device_GetCOMN(TDeviceHandle handle, char** portName); /* at most 6 chars */
VESK_API int32_t VESK_Device_SetBaudRate(TDeviceHandle handle, uint16_t baud);
VESK_API int32_t VESK_Device_GetBaudRate(TDeviceHandle handle, uint16_t* baud);
VESK_API int32_t VESK_Device_SetNumber(TDeviceHandle handle, uint8_t number);
VESK_API int32_t VESK_Device_GetNumber(TDeviceHandle handle, uint8_t* number);
VESK_API int32_t VESK_Device_ChangeNumber(TDeviceHandle handle, uint8_t newNumber);
VESK_API int32_t VESK_Device_ReadEEPROM(TDeviceHandle handle, uint16_t address, uint8_t* buffer, uint16_t* count);
VESK_API int32_t VESK_Device_WriteEEPROM(TDeviceHandle handle, uint16_t address, const uint8_t* buffer, uint16_t count);
VESK_API int32_t VESK_Device_ReadParameter(TDeviceHandle handle, uint8_t index, TDeviceParam* param);
VESK_API int32_t VESK_Device_WriteParameter(TDeviceHandle handle, uint8_t index, TDeviceParam param);
VESK_API int32_t VESK_Device_Measure(TDeviceHandle handle, TADCCfgHandle cfg, Real6* values, int32_t highIndex);
VESK_API int32_t VESK_Device_GetMeasureValue(TDeviceHandle handle, TADCCfgHandle cfg, uint8_t mode, uint8_t code,
                                             Real6 lo, Real6 hi, Real6 shunt, const Real10* coeffs,
                                             int32_t coeffsHighIndex, Real6* raw, Real6* value);
VESK_API int32_t VESK_Device_Initialize(TDeviceHandle handle);
VESK_API int32_t VESK_Device_GetTemperature(TDeviceHandle handle, Real6* temperature);
VESK_API int32_t VESK_Device_Correction(TDeviceHandle handle);
VESK_API int32_t VESK_Device_SetTieParameters(TDeviceHandle handle, const char* portName, uint16_t baud,
                                              uint8_t number);
VESK_API int32_t VESK_Device_GetCorrectParamValue(TDeviceHandle handle, uint8_t index, Real6* value);
VESK_API int32_t VESK_Device_GetParamValue(TDeviceHandle handle, uint8_t index, Real6* value);

/* ---- ADC configurations ------------------------------------------------------------------
 * Step setters copy at most six items (more gives -102); getters fill the caller's array.
 * The item value 255 leaves a step's field unchanged. */
VESK_API TADCCfgHandle VESK_ADCCfg_Create(void);
VESK_API int32_t VESK_ADCCfg_Free(TADCCfgHandle* handle);
VESK_API int32_t VESK_ADCCfg_SetUseMeasureStep(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetUseMeasureStep(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetUnsetADC(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetUnsetADC(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetAutoCalibrationADC(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetAutoCalibrationADC(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetUnsetFilter(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetUnsetFilter(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetInputBuffer(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetInputBuffer(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetStateCurrent(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetStateCurrent(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetGainFactor(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetGainFactor(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetFilterFrequency(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetFilterFrequency(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetMeasureChannel(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetMeasureChannel(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetSupportingResistor(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetSupportingResistor(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetValuePolarityCurrent(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetValuePolarityCurrent(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetVoltageChannel(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetVoltageChannel(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetPauseBeforeMeasure(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetPauseBeforeMeasure(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetAmountMeasurements(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetAmountMeasurements(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetAmountAverage(TADCCfgHandle handle, const uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_GetAmountAverage(TADCCfgHandle handle, uint8_t* items, int32_t highIndex);
VESK_API int32_t VESK_ADCCfg_SetPack(TADCCfgHandle handle, const char* packText);
VESK_API int32_t VESK_ADCCfg_GetPack(TADCCfgHandle handle, char** packText);
/* Runs the editing dialog modally on the GUI thread: 1 after OK, 2 otherwise. */
VESK_API int32_t VESK_ADCCfg_ShowModal(TADCCfgHandle handle, const char* caption, uint8_t accessLevel,
                                       uint8_t* changed);

/* ---- Calculations (stateless, any thread) ------------------------------------------------ */
VESK_API int32_t VESK_DirectCalculation(uint8_t code, long double signal, long double lo, long double hi,
                                        const Real10* coeffs, int32_t coeffsHighIndex, Real10* temperature);
VESK_API int32_t VESK_ReverseCalculation(uint8_t code, long double temperature, long double lo, long double hi,
                                         const Real10* coeffs, int32_t coeffsHighIndex, Real10* signal);
/* Verdict text: at most 84 characters. */
VESK_API int32_t VESK_ProtocolByPoints(uint8_t count, uint8_t code, uint8_t toleranceClass, long double rangeLo,
                                       long double rangeHi, const Real10* points, int32_t pointsHighIndex,
                                       Real10* results, int32_t resultsHighIndex, char** verdict);
/* Verdict text: at most 232 characters (thermometer 1 "|" thermometer 2 "|" the pair). */
VESK_API int32_t VESK_ProtocolByPointsKTPR(uint8_t count, uint8_t code, uint8_t class1, uint8_t class2, uint8_t percent,
                                           long double cableR, const Real10* tx, int32_t txHighIndex, const Real10* dT,
                                           int32_t dTHighIndex, const Real10* permitted, int32_t permittedHighIndex,
                                           Real10* points, int32_t pointsHighIndex, Real10* results,
                                           int32_t resultsHighIndex, Real10* errors, int32_t errorsHighIndex,
                                           char** verdict);

#ifdef __cplusplus
}
#endif

#endif /* VESK_H */
