/*
 * vesk: measuring-device and calculation library.
 *
 * Plain C interface in three families: VESK_Device_ (the 16-channel measuring device),
 * VESK_ADCCfg_ (ADC configurations) and the calculations (signal <-> temperature, verdicts).
 *
 * Conventions:
 *  - Handles are opaque ids, never 0. A handle that is not live (0, freed, never issued) gives
 *    -199 (VESK_ERR_NIL_HANDLE) before anything else happens, and no out argument is written.
 *  - Result codes: 0 success; -1 calculation refused; -101 protocol, -102 bad argument,
 *    -103 checksum, -104 wrong device; other negative codes come from portix unchanged (for
 *    example -4 port absent, -5 port busy, -14 no answer within the time-out).
 *  - An unexpected failure inside the library (out of memory and the like) never crosses the
 *    interface: the device and ADC functions report it as -102 and the calculations as -1, the
 *    codes callers already handle. A Create function that fails returns the handle 0.
 *  - Text in: zero-terminated Windows-1251; null counts as empty.
 *    Text out (char**): address of the caller's variable holding its buffer; the text is
 *    copied with its zero, no length checked, so the buffer must hold the longest text named at
 *    the function; a null buffer drops it. A null variable address gives -102, except for the
 *    verdict texts, which it drops.
 *  - Arrays cross as the address of the first element and the highest index (-1 = empty). A null
 *    address with a highest index of 0 or more, or an index below -1, gives -102.
 *  - Real6: the 6-byte real (byte 0 exponent biased by 129, bytes 1..5 fraction LSB first,
 *    sign in the top bit of byte 5). Real10: by value a long double (x87 80-bit); in arrays and
 *    by address a packed 10-byte struct, elements 10 bytes apart.
 *
 * Threads:
 *  - Calls on different handles may run at once on any threads; so may the calculations, which
 *    keep no state.
 *  - One device object carries one call at a time: its calls on one handle must not overlap.
 *    Two device objects on the same port name exclude each other through the port (-5 busy).
 *  - A configuration may be read by several calls at once (its getters, GetPack, and the device
 *    calls that take it); a setter, SetPack or ShowModal on it must not overlap any other call
 *    on it.
 *  - Free may run on any thread while calls on the same handle run: the id is gone when Free
 *    returns, so every later call gets -199, and the object lives until the last running call
 *    on it has returned.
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

/* ---- Measuring device ------------------------------------------------------------------
 * A device object keeps the port name ("COM1"), the baud rate (9600) and the device number (1)
 * for its operations, and the table of the device's 18 parameters as last loaded (all 0 until
 * VESK_Device_Initialize). Every operation that talks to the device opens the port, exchanges
 * its requests and answers and closes the port again; between operations the port is free.
 * Answer frames and blocks are checked: a bad checksum gives -103, an answer from another device
 * number -104, an unexpected answer code, status or length -101; port failures give the portix
 * code (no answer byte within 2 s, 60 s for a measurement, gives -14). */

/* A new device object; 0 when it cannot be made. */
VESK_API TDeviceHandle VESK_Device_Create(void);
/* Destroys the object behind *handle and sets *handle to 0. -102 for a null handle address;
 * -199 (and *handle untouched) when it holds no live id. */
VESK_API int32_t VESK_Device_Free(TDeviceHandle* handle);
/* Port name for later operations, at most 6 characters ("COM" and a number as portix takes
 * them; the name is checked when the port opens). -102 for a null or longer name, nothing
 * stored. */
VESK_API int32_t VESK_Device_SetCOMN(TDeviceHandle handle, const char* portName);
/* The port name: at most 6 characters and the zero. -102 for a null variable address. */
VESK_API int32_t VESK_Device_GetCOMN(TDeviceHandle handle, char** portName);
/* Baud rate for later operations; any value is stored, one portix refuses (see EX_SetBaudRate)
 * gives its code (-2) at the next operation that opens the port. Always 0. */
VESK_API int32_t VESK_Device_SetBaudRate(TDeviceHandle handle, uint16_t baud);
/* -102 for a null address. */
VESK_API int32_t VESK_Device_GetBaudRate(TDeviceHandle handle, uint16_t* baud);
/* The device number (0..255) requests are addressed to; nothing is sent. Always 0. */
VESK_API int32_t VESK_Device_SetNumber(TDeviceHandle handle, uint8_t number);
/* -102 for a null address. */
VESK_API int32_t VESK_Device_GetNumber(TDeviceHandle handle, uint8_t* number);
/* Tells the device to answer to newNumber from now on; on success the object's number becomes
 * newNumber, on failure it stays. Device and port codes as above. */
VESK_API int32_t VESK_Device_ChangeNumber(TDeviceHandle handle, uint8_t newNumber);
/* Reads *count bytes of the device's 1000-byte EEPROM from address on, in blocks of 40 bytes
 * (one port cycle each), into buffer (*count bytes; null only when *count is 0). On return
 * *count holds the bytes read, also after a failure. -101 when address + *count passes 1000
 * (nothing read); -102 for a null count address or a null buffer with bytes wanted. */
VESK_API int32_t VESK_Device_ReadEEPROM(TDeviceHandle handle, uint16_t address, uint8_t* buffer, uint16_t* count);
/* Writes count bytes of buffer to the EEPROM from address on, in blocks of 40 bytes; a failed
 * block ends the write, the blocks before it stay written. -101 when address + count passes
 * 1000 (nothing written); -102 for a null buffer with bytes to write. VESK_EXCHANGE_BUFFER_SIZE
 * names the largest block a caller needs. */
VESK_API int32_t VESK_Device_WriteEEPROM(TDeviceHandle handle, uint16_t address, const uint8_t* buffer, uint16_t count);
/* Reads parameter index (0..17) from the device into *param (zeroed first); the object's
 * parameter table is not changed. -101 for an index above 17; -102 for a null address. */
VESK_API int32_t VESK_Device_ReadParameter(TDeviceHandle handle, uint8_t index, TDeviceParam* param);
/* Writes parameter index (0..17): the date's whole days and the value, a device float for
 * 0..15, one byte (0..255 after rounding) for 16, a 24-bit integer (0..16777215) for 17.
 * -101 for an index above 17; -102 when the date or the value does not fit, nothing sent. */
VESK_API int32_t VESK_Device_WriteParameter(TDeviceHandle handle, uint8_t index, TDeviceParam param);
/* One measurement with the configuration cfg: values[i] receives the sum of used step i divided
 * by its AmountAverage; elements of unused steps are not written. values needs six elements
 * (highIndex 5 or more). -199 also for a cfg that is not live; -102 for a null or shorter array
 * or a used step whose AmountAverage is 0 (nothing sent). */
VESK_API int32_t VESK_Device_Measure(TDeviceHandle handle, TADCCfgHandle cfg, Real6* values, int32_t highIndex);
/* One measurement with cfg turned into the sensor's signal (*raw) and temperature (*value), by
 * how the sensor is wired (mode) and its characteristic code (see VESK_DirectCalculation):
 *   1 resistance, three-wire          6 voltage in mV (*value = *raw)
 *   2 resistance, four-wire           7 reference resistance (temperature for codes 34, 35 only)
 *   3 thermocouple with the device's  8 four-wire resistance by coefficients (code 34)
 *     cold junction (codes 18..29)    9 reference thermocouple (codes 36..50)
 *   4 thermocouple, thermo-emf in mV 10 reference current output (code 51)
 *   5 current output in mA through the shunt (ohm); lo, hi the temperatures of its range ends
 * coeffs/coeffsHighIndex: the thermometer's own coefficients for the modes and codes that use
 * them (empty otherwise). The reference resistor is the corrected parameter (0..3) that step 0
 * of cfg selects, the voltage scale corrected parameter 5. A value that cannot be had (zero
 * divisor, a resistor code above 3, refused calculation, signal beyond Real6) is 9999 in both
 * outputs, or in
 * *value alone when only the temperature is refused; the result is still 0. Any other mode
 * leaves both outputs as they were and gives 0. A failed measurement gives its code with 9999
 * in both. -102 for a null output or a bad coefficient array; -199 also for a dead cfg. */
VESK_API int32_t VESK_Device_GetMeasureValue(TDeviceHandle handle, TADCCfgHandle cfg, uint8_t mode, uint8_t code,
                                             Real6 lo, Real6 hi, Real6 shunt, const Real10* coeffs,
                                             int32_t coeffsHighIndex, Real6* raw, Real6* value);
/* Loads parameters 0..17 into the object's table (18 port cycles); the corrected values of
 * 0..5 become the values read. A failure keeps the parameters read before it. */
VESK_API int32_t VESK_Device_Initialize(TDeviceHandle handle);
/* The device's internal temperature in degrees Celsius from three readings of its internal
 * thermometer (three measurements), the one farthest from the others dropped. A device without
 * one (parameter 6 is 0: no measurement; parameter 16 not 0) or a reading that cannot be had
 * gives the reference temperature 20. -102 for a null address. */
VESK_API int32_t VESK_Device_GetTemperature(TDeviceHandle handle, Real6* temperature);
/* Corrects parameters 0..5 of the table for the internal temperature with their temperature
 * coefficients (parameters 9..14). -101 when a corrected value leaves the Real6 range; the
 * table then keeps its values. */
VESK_API int32_t VESK_Device_Correction(TDeviceHandle handle);
/* SetCOMN, SetBaudRate and SetNumber in one call; -102 for a null or longer name, nothing
 * stored. */
VESK_API int32_t VESK_Device_SetTieParameters(TDeviceHandle handle, const char* portName, uint16_t baud,
                                              uint8_t number);
/* The corrected value of parameter index (0..5) from the table; -102 for another index or a
 * null address. No port cycle. */
VESK_API int32_t VESK_Device_GetCorrectParamValue(TDeviceHandle handle, uint8_t index, Real6* value);
/* The value of parameter index (0..17) from the table; -102 for another index or a null
 * address. No port cycle. */
VESK_API int32_t VESK_Device_GetParamValue(TDeviceHandle handle, uint8_t index, Real6* value);

/* ---- ADC configurations ------------------------------------------------------------------
 * Up to six measuring steps the device runs for one measurement. A new configuration uses all
 * six steps, every field 0 except PauseBeforeMeasure, AmountMeasurements and AmountAverage (1).
 *
 * Step setters and getters take item i for step i: at most six items (highIndex -1..5), else
 * -102 and nothing read or written. A setter stores each item inside the field's range and
 * skips any other value without a report; the item 255 leaves the step's field unchanged.
 * Ranges: the five on/off fields (UnsetADC, AutoCalibrationADC, UnsetFilter, InputBuffer,
 * StateCurrent) any value but 255; GainFactor 0..7 (gain 2^code); FilterFrequency 0..7 (5, 10,
 * 20, 25, 30, 50, 60, 100 Hz); MeasureChannel 0..15; SupportingResistor 0..3 (15, 150, 1000 ohm,
 * external); ValuePolarityCurrent 0..15 (bits 0-2 the current code, bit 3 negative polarity);
 * VoltageChannel 0..6; PauseBeforeMeasure (units of 5 ms), AmountMeasurements and AmountAverage
 * 1..254. UseMeasureStep stores 0 for 0 and 1 for anything else, 255 included.
 * Result 0, also when items were skipped. */
/* A new configuration with the defaults; 0 when it cannot be made. */
VESK_API TADCCfgHandle VESK_ADCCfg_Create(void);
/* Destroys the configuration and sets *handle to 0; -102 for a null handle address, -199 when
 * it holds no live id. */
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
/* Reads a pack text as GetPack writes it; a number 255 keeps the value at its place. All or
 * nothing: -102 for a text of another shape, -103 for a wrong checksum, and the configuration
 * stays as it was. */
VESK_API int32_t VESK_ADCCfg_SetPack(TADCCfgHandle handle, const char* packText);
/* The pack text: "|" then 64 numbers each followed by "|" (six step-used flags, the used-step
 * count and the binary pack of all six steps); at most 241 characters and the zero
 * (VESK_ADC_PACK_TEXT_SIZE). -102 for a null variable address. */
VESK_API int32_t VESK_ADCCfg_GetPack(TADCCfgHandle handle, char** packText);
/* Runs the editing dialog on the configuration, modally: 1 after OK, 2 after Cancel; *changed
 * is 1 when the pack text differs afterwards. caption: the window title. accessLevel 0 shows
 * every row and the file commands, 1..3 fewer editable rows; any other level counts as 2. Only
 * on the thread of the program's widget application; elsewhere, or without one, nothing is
 * shown and the result is 2. -102 for a null changed address. */
VESK_API int32_t VESK_ADCCfg_ShowModal(TADCCfgHandle handle, const char* caption, uint8_t accessLevel,
                                       uint8_t* changed);

/* ---- Calculations (stateless, any thread) ------------------------------------------------
 * Characteristic codes: 1..17 resistance thermometers (signal in ohm), 18..29 thermocouples
 * (mV), 30..32 current outputs (mA), 33 voltage output (mV) by the nominal static
 * characteristics; 34 resistance by the thermometer's own polynomial (4 coefficients), 35 ITS-90
 * reference thermometer (6 coefficients direct, 4 reverse), 36..48 thermocouple by its own
 * polynomial (12), 49, 50 thermocouple by three points (6), 51 current output by its own range
 * (4); 52 gives 0. Any other code is refused (-1). */

/* Signal to temperature in degrees Celsius. lo, hi: the temperatures of the range ends of a
 * current or voltage output (codes 30..33, 51); every code checks them, so callers without a
 * range pass 0 and 1. coeffs: the code's own coefficients (empty for table codes). *temperature
 * is 0 after a refusal (-1: code, range, coefficients, signal or result outside their limits).
 * -102 for a null output or a bad coefficient array. */
VESK_API int32_t VESK_DirectCalculation(uint8_t code, long double signal, long double lo, long double hi,
                                        const Real10* coeffs, int32_t coeffsHighIndex, Real10* temperature);
/* Temperature to signal, the inverse of VESK_DirectCalculation, with the same arguments and
 * codes. */
VESK_API int32_t VESK_ReverseCalculation(uint8_t code, long double temperature, long double lo, long double hi,
                                         const Real10* coeffs, int32_t coeffsHighIndex, Real10* signal);
/* The verdict on one transducer from count points: points holds (signal, reference temperature)
 * per point. results receives, in place: resistance thermometers (codes 1..17, two points) six
 * values (R0, nominal R0, the class's R0 tolerance or 9999, W100, nominal W100, the class's W100
 * limit);
 * thermocouples (18..29) and current outputs (30..32) per point the deviation and the class's
 * tolerance there (current outputs in percent); other entries keep their values. toleranceClass:
 * the class asked for (0..2 = A..C). rangeLo, rangeHi: a current output's range ends. Verdict text: at most
 * 84 characters. -1 when the points do not allow a verdict (the text then empty); -102 for
 * another code or a bad array, with nothing written. */
VESK_API int32_t VESK_ProtocolByPoints(uint8_t count, uint8_t code, uint8_t toleranceClass, long double rangeLo,
                                       long double rangeHi, const Real10* points, int32_t pointsHighIndex,
                                       Real10* results, int32_t resultsHighIndex, char** verdict);
/* The verdict on a matched pair of resistance thermometers (code 1..17, count 2 or 3 points):
 * points holds (R1, R2, t) per point and loses the cable resistance cableR from R1 and R2 in
 * place; results receives six values per thermometer as VESK_ProtocolByPoints; class1, class2
 * the classes asked for. tx, dT, permitted: one row of operating conditions per element (the
 * hot thermometer's temperature, the difference, the permitted error), all of one length;
 * errors receives the pair's error per row, in percent of dT when percent is not 0, else in
 * degrees. Verdict text: at most 232 characters (thermometer 1 "|" thermometer 2 "|" the pair).
 * -1 when no verdict can be had; -102 for another code or a bad array, with nothing written. */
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
