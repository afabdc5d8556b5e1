/*
 * portix: serial port exchange library.
 *
 * Plain C interface. Every function returns a signed 32-bit result code (0 = success,
 * negative = failure; see EX_GetExtendedErrorInfo for the text of a code), except
 * EX_CreateCOM, which returns a new handle (0 only when memory runs out). An unexpected
 * internal failure gives ecError; no exception leaves the library.
 *
 * Conventions:
 *  - TPortixHandle is an opaque id, never 0. A handle that is not live (0, freed, never
 *    issued) gives -99 before anything else happens; out arguments are then untouched.
 *  - Text in: zero-terminated Windows-1251; a null pointer counts as the empty text.
 *  - Text out (char**): the address of the caller's variable holding its buffer. The whole
 *    text with its terminating zero is copied in; no length is passed, so the caller sizes
 *    the buffer for the longest text named at the function. A null variable or buffer drops
 *    the text.
 *  - A null out pointer to a number is not written; a null byte buffer or length address where
 *    bytes must be read or written gives ecBadParams.
 *  - Port codes: a read that gets no byte within the answer time-out gives ecReceiveError, a read
 *    that fails (port not open, line hung up) ecReceiveFailed; a write that fails ecTransmitFailed,
 *    one cut short ecTransmitError.
 *
 * Threads:
 *  - Functions without a handle keep no state and may run at once on any threads.
 *  - Calls on different handles may run at once; calls on one handle must not overlap, except
 *    EX_StopSearchAvailableDevices while a device search runs and EX_FreeCOM at any time.
 *  - EX_FreeCOM ends the id at once, so every call that starts after it returns gets -99; a call
 *    already running on the object finishes on it, and the object (with its port) goes when the
 *    last such call returns.
 *  - Two port objects cannot open one port: the second open gives ecPortBusy.
 */
#ifndef PORTIX_H
#define PORTIX_H

#include <stdint.h>

#if defined(__cplusplus)
#include <string>
#include <vector>
#endif

#define PORTIX_API __attribute__((visibility("default")))

#ifdef __cplusplus
/* A caller-owned list of lines; the list functions clear it and append to it. */
class PortixStringList {
public:
    void clear() { lines_.clear(); }
    void add(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};
extern "C" {
#else
typedef struct PortixStringList PortixStringList;
#endif

typedef uint32_t TPortixHandle;

/* Result codes. A device that reports error n in an answer gives ecDeviceErrorBase - n. */
typedef enum PortixResultCode {
    ecOk = 0,
    ecError = -1,
    ecBadParams = -2,
    ecPortAlreadyOpen = -3,
    ecPortAbsent = -4,
    ecPortBusy = -5,
    ecPortUnavailable = -6,
    ecGetSettings = -7,
    ecSetSettings = -8,
    ecPortNotOpen = -9,
    ecCloseFailed = -10,
    ecTransmitFailed = -11,
    ecTransmitError = -12,
    ecReceiveFailed = -13,
    ecReceiveError = -14,
    ecBadLength = -15,
    ecBadStructure = -16,
    ecUnknownDevice = -17,
    ecBadCommand = -18,
    ecBadChecksum = -19,
    ecBadAddress = -20,
    ecBadData = -21,
    ecDeviceError = -22,
    ecNoHandle = -99,
    ecDeviceErrorBase = -100
} PortixResultCode;

/* Size of the block that EX_TransmitBlock takes. */
#define PORTIX_EXCHANGE_BUFFER_SIZE 65536

/* ---- Ports ----------------------------------------------------------------------------
 * A new port object is closed, named "COM1", at 9600 baud with a 1000 ms answer time-out.
 * Names are "COM" and a number 1..256 (at most six characters). COMn is the link COMn in the
 * folder $PORTIX_PORT_DIR when it exists, else COM1-32 /dev/ttyS0-31, COM33-64 /dev/ttyUSB0-31,
 * COM65-96 /dev/ttyACM0-31. The line is raw 8N1 without flow control. */

/* A new port object; 0 only when memory runs out. */
PORTIX_API TPortixHandle EX_CreateCOM(void);
/* Destroys the object (closing its port if still open) and sets *handle to 0. -99 for a null
 * address or a variable that holds no live id (left as it was). */
PORTIX_API int32_t EX_FreeCOM(TPortixHandle* handle);
/* Rates whose hundreds are 3, 6, 12, 24, 48, 96 or 192 (300 .. 19200 and their neighbours) are
 * stored and, on an open port, applied at once; any other gives ecBadParams and nothing changes.
 * Applying may fail with ecGetSettings or ecSetSettings. */
PORTIX_API int32_t EX_SetBaudRate(TPortixHandle handle, uint16_t baud);
PORTIX_API int32_t EX_GetBaudRate(TPortixHandle handle, uint16_t* baud);
/* The answer time-out in ms, any value; it bounds each byte of an answer, and 0 takes only
 * bytes already arrived. An open port takes it from its next byte on. */
PORTIX_API int32_t EX_SetTimeout(TPortixHandle handle, uint16_t timeoutMs);
PORTIX_API int32_t EX_GetTimeout(TPortixHandle handle, uint16_t* timeoutMs);
/* Opens the port portName exclusively with the stored line settings and discards anything that
 * arrived before. ecPortAlreadyOpen when this object's port is open; ecBadParams for a name
 * that breaks the rule above; ecPortAbsent, ecPortBusy (held by another object or program, or
 * access denied) or ecPortUnavailable (any other failure, also a file that is no terminal);
 * ecGetSettings, ecSetSettings when the line settings cannot be read or set. A failed open
 * leaves the port closed. */
PORTIX_API int32_t EX_OpenCOM(TPortixHandle handle, const char* portName);
/* ecCloseFailed when the port was not open or the platform's close failed; the port is closed
 * afterwards either way. */
PORTIX_API int32_t EX_CloseCOM(TPortixHandle handle);

/* ---- Parcel exchange on an open port -------------------------------------------------------
 * Requests are "\xFF:" address ";" command ";" [data ";"] CRC CR, answers "!" address ";" data
 * ";" CRC CR, for the device types of the catalogue. The answer time-out is first set to the
 * device type's own (type 0 keeps the current one). After the port codes: ecUnknownDevice for a
 * type not in the catalogue, ecBadCommand for a command the type does not take, ecBadParams
 * for missing request data; ecBadStructure, ecBadLength, ecBadChecksum for a malformed answer,
 * ecBadAddress for an answer from another address where the command needs the asked one,
 * ecBadData for an answer without data, and for a device's error report "$n" in the data
 * ecDeviceErrorBase - n (see EX_ConvertDeviceError). */

/* Reads channel's value with command 1: *value is the answer data read as a number ("."
 * decimal separator), 0 after any failure; ecBadData when the data is no finite number. */
PORTIX_API int32_t EX_GetDeviceData(TPortixHandle handle, uint16_t deviceType, uint8_t deviceAddress, uint16_t channel,
                                    double* value);
/* One request and its answer. *data: the request data in (may be empty for commands that take
 * none); out, the answer data (at most 256 bytes and the zero) once an answer line has come,
 * the empty text when that line is malformed, and the request data unchanged when no answer
 * line came. */
PORTIX_API int32_t EX_Exchange(TPortixHandle handle, uint16_t deviceType, uint8_t deviceAddress, uint8_t command,
                               char** data);

/* ---- Check sums and parcels (no handle) -------------------------------------------------- */

/* The CRC-16 (reflected 0xA001, start 0xFFFF) of the text after the first ":" (without one, the
 * first "!") as a decimal text: at most 5 digits and the zero. ecBadLength for a parcel shorter
 * than 2 or longer than 249 bytes; ecBadStructure without a start character or nothing after it. */
PORTIX_API int32_t EX_ASCIICRCWord(const char* parcel, char** crc);
/* Appends the CRC-16 of the first *length bytes after them (low byte first), so the buffer needs
 * *length + 2 bytes; *length grows by 2 and *crc receives it. ecBadLength for a length of 0 or
 * above 4093; ecBadParams for a null buffer or length. */
PORTIX_API int32_t EX_ArrayCRCWord(uint8_t* buffer, uint16_t* length, uint16_t* crc);
/* The ones' complement of the 8-bit sum of the first *length bytes. ecBadLength for a length of
 * 0 or above 4093; ecBadParams for a null buffer or length. */
PORTIX_API int32_t EX_ArrayCRCByte(const uint8_t* buffer, const uint16_t* length, uint8_t* check);
/* The request parcel, as above: at most 256 bytes and the zero. ecUnknownDevice, ecBadCommand,
 * ecBadParams (data missing for a command that needs it). */
PORTIX_API int32_t EX_CreateRequestParcel(uint16_t deviceType, uint8_t deviceAddress, uint8_t command, const char* data,
                                          char** parcel);
/* Checks an answer line's structure and CRC: *deviceAddress and its data (at most 256 bytes and
 * the zero). ecBadStructure, ecBadLength or ecBadChecksum otherwise. */
PORTIX_API int32_t EX_AnalysisAnswerParcel(const char* answer, uint8_t* deviceAddress, char** data);
/* Sets the answer time-out of deviceType from the catalogue; type 0 keeps the current one.
 * ecUnknownDevice for a type not in the catalogue. */
PORTIX_API int32_t EX_AutoConfigTimeout(TPortixHandle handle, uint16_t deviceType);
/* Sends the parcel as it is. A parcel longer than 65535 bytes is refused with ecTransmitError
 * and nothing is sent. */
PORTIX_API int32_t EX_TransmitParcel(TPortixHandle handle, const char* parcel);
/* One answer line from "!" through CR (bytes before "!" are dropped): at most 256 bytes and the
 * zero; the empty text after a failure. ecReceiveError also for a line that grows past 255
 * bytes. */
PORTIX_API int32_t EX_ReceiveParcel(TPortixHandle handle, char** answer);
/* buffer: a block of PORTIX_EXCHANGE_BUFFER_SIZE bytes of which the first length are sent;
 * null only with length 0. */
PORTIX_API int32_t EX_TransmitBlock(TPortixHandle handle, const uint8_t* buffer, uint16_t length);
/* Reads exactly *count bytes into buffer; bytes read before a failure stay there. ecBadParams
 * for a null count, or a null buffer with bytes wanted. */
PORTIX_API int32_t EX_ReceiveBlock(TPortixHandle handle, uint8_t* buffer, const uint16_t* count);

/* ---- Searches ------------------------------------------------------------------------------ */

/* Which of COM1..COM256 exist: "COMn;" for each, ascending; a port that is busy or fails to
 * open is listed too, only an absent one is left out. At most 1685 bytes and the zero. With
 * postProgress, after every 64th port the port-search message goes to window (0: every
 * receiver) with the port number in both parameters. The handle's own port is not used. */
PORTIX_API int32_t EX_SearchAvailableCOMPorts(TPortixHandle handle, uint8_t postProgress, uintptr_t window,
                                              char** portList);
/* One line per ";"-ended entry of a port list. ecBadParams for a null list. */
PORTIX_API int32_t EX_ExtractAvailableCOMPorts(const char* portList, PortixStringList* ports);

/* ---- Catalogue of device types (no handle) ------------------------------------------------
 * Model name: at most 15 bytes and the zero; channel groups: at most 531 bytes and the zero; all
 * names: at most 125 bytes and the zero. ecUnknownDevice for a type or name not in the
 * catalogue, and nothing is written. */
PORTIX_API int32_t EX_GetDeviceInfoByType(uint16_t deviceType, char** modelName, uint16_t* groupCount,
                                          uint16_t* extraChannels, char** channelGroups);
/* The name must match exactly. */
PORTIX_API int32_t EX_GetDeviceInfoByName(const char* modelName, uint16_t* deviceType, uint16_t* groupCount,
                                          uint16_t* extraChannels, char** channelGroups);
/* Every model name, each followed by ";". */
PORTIX_API int32_t EX_GetAllDevicesNames(char** names);
/* One line per ";"-ended name. ecBadParams for a null list. */
PORTIX_API int32_t EX_ExtractAllDevicesNames(const char* names, PortixStringList* list);

/* Polls addresses firstAddress..lastAddress on the open port with the identification request of
 * deviceType: "(address,answer)" per device that answered, ascending; at most 65536 bytes and
 * the zero. ecBadParams when firstAddress > lastAddress; a write failure ends the search with
 * its code and the empty list; a stop ends it before the next address with what was found.
 * With postProgress the device-search message goes to window after each address, with the
 * address and, when it answered, the address again (else 0xFFFF). */
PORTIX_API int32_t EX_SearchAvailableDevices(TPortixHandle handle, uint8_t postProgress, uintptr_t window,
                                             uint16_t deviceType, uint8_t firstAddress, uint8_t lastAddress,
                                             char** deviceList);
/* Stops a running EX_SearchAvailableDevices on the same handle; may be called from another
 * thread while it runs. */
PORTIX_API int32_t EX_StopSearchAvailableDevices(TPortixHandle handle);
/* A device list into its addresses and answers, line i of both for device i. ecBadParams for a
 * null list. */
PORTIX_API int32_t EX_ExtractAvailableDevices(const char* deviceList, PortixStringList* addresses,
                                              PortixStringList* answers);

/* ---- Texts (no handle) ------------------------------------------------------------------- */

/* A device's error report "$n" in answer data as a result code: ecDeviceErrorBase - n for a
 * device error (a code of -100 or below); ecBadData for a malformed report or any other code. */
PORTIX_API int32_t EX_ConvertDeviceError(const char* answerData);
/* The text of a result code for deviceType: at most 120 bytes and the zero. ecUnknownDevice for a
 * type not in the catalogue. */
PORTIX_API int32_t EX_GetExtendedErrorInfo(uint16_t deviceType, int32_t code, char** text);
/* Every oldText in source replaced by newText; the caller's buffer needs the size of that
 * replacement and the zero. A newText that re-creates oldText is not replaced again. */
PORTIX_API int32_t EX_Split(const char* source, const char* oldText, const char* newText, char** result);

#ifdef __cplusplus
}
#endif

#endif /* PORTIX_H */
