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

/* Ports. A new port object is closed, named "COM1", at 9600 baud with a 1000 ms answer time-out.
 * Names are "COM" and a number 1..256 (at most six characters); rates whose hundreds are 3, 6, 12,
 * 24, 48, 96 or 192 are accepted. COMn is the link COMn in the folder $PORTIX_PORT_DIR when it exists,
 * else COM1-32 /dev/ttyS0-31, COM33-64 /dev/ttyUSB0-31, COM65-96 /dev/ttyACM0-31. The answer
 * time-out bounds each byte of an answer; a time-out of 0 takes only bytes already arrived. */
PORTIX_API TPortixHandle EX_CreateCOM(void);
/* Destroys the object (closing its port if still open) and sets *handle to 0. */
PORTIX_API int32_t EX_FreeCOM(TPortixHandle* handle);
PORTIX_API int32_t EX_SetBaudRate(TPortixHandle handle, uint16_t baud);
PORTIX_API int32_t EX_GetBaudRate(TPortixHandle handle, uint16_t* baud);
PORTIX_API int32_t EX_SetTimeout(TPortixHandle handle, uint16_t timeoutMs);
PORTIX_API int32_t EX_GetTimeout(TPortixHandle handle, uint16_t* timeoutMs);
PORTIX_API int32_t EX_OpenCOM(TPortixHandle handle, const char* portName);
PORTIX_API int32_t EX_CloseCOM(TPortixHandle handle);

/* Parcel exchange on an open port. *data: request data in, answer data out (at most 256 bytes). */
PORTIX_API int32_t EX_GetDeviceData(TPortixHandle handle, uint16_t deviceType, uint8_t deviceAddress, uint16_t channel,
                                    double* value);
PORTIX_API int32_t EX_Exchange(TPortixHandle handle, uint16_t deviceType, uint8_t deviceAddress, uint8_t command,
                               char** data);

/* CRC text: at most 6 bytes. */
PORTIX_API int32_t EX_ASCIICRCWord(const char* parcel, char** crc);
/* Appends the CRC after the first *length bytes, so the buffer needs *length + 2 bytes; *length grows by 2. */
PORTIX_API int32_t EX_ArrayCRCWord(uint8_t* buffer, uint16_t* length, uint16_t* crc);
PORTIX_API int32_t EX_ArrayCRCByte(const uint8_t* buffer, const uint16_t* length, uint8_t* check);
/* Parcel: at most 256 bytes. */
PORTIX_API int32_t EX_CreateRequestParcel(uint16_t deviceType, uint8_t deviceAddress, uint8_t command, const char* data,
                                          char** parcel);
/* Data: at most 256 bytes. */
PORTIX_API int32_t EX_AnalysisAnswerParcel(const char* answer, uint8_t* deviceAddress, char** data);
PORTIX_API int32_t EX_AutoConfigTimeout(TPortixHandle handle, uint16_t deviceType);
/* A parcel longer than 65535 bytes is refused with ecTransmitError and nothing is sent. */
PORTIX_API int32_t EX_TransmitParcel(TPortixHandle handle, const char* parcel);
/* Answer line: at most 256 bytes. */
PORTIX_API int32_t EX_ReceiveParcel(TPortixHandle handle, char** answer);
/* buffer: a block of PORTIX_EXCHANGE_BUFFER_SIZE bytes of which the first length are sent. */
PORTIX_API int32_t EX_TransmitBlock(TPortixHandle handle, const uint8_t* buffer, uint16_t length);
PORTIX_API int32_t EX_ReceiveBlock(TPortixHandle handle, uint8_t* buffer, const uint16_t* count);

/* Searches. window 0 posts progress to every receiver. Port list: at most 1685 bytes. */
PORTIX_API int32_t EX_SearchAvailableCOMPorts(TPortixHandle handle, uint8_t postProgress, uintptr_t window,
                                              char** portList);
PORTIX_API int32_t EX_ExtractAvailableCOMPorts(const char* portList, PortixStringList* ports);

/* Catalogue. Model name: at most 15 bytes; channel groups: at most 531 bytes; all names: at most
 * 125 bytes. A failed look-up writes nothing. */
PORTIX_API int32_t EX_GetDeviceInfoByType(uint16_t deviceType, char** modelName, uint16_t* groupCount,
                                          uint16_t* extraChannels, char** channelGroups);
PORTIX_API int32_t EX_GetDeviceInfoByName(const char* modelName, uint16_t* deviceType, uint16_t* groupCount,
                                          uint16_t* extraChannels, char** channelGroups);
PORTIX_API int32_t EX_GetAllDevicesNames(char** names);
PORTIX_API int32_t EX_ExtractAllDevicesNames(const char* names, PortixStringList* list);

/* Device list: "(address,answer)" per device; at most 65536 bytes. */
PORTIX_API int32_t EX_SearchAvailableDevices(TPortixHandle handle, uint8_t postProgress, uintptr_t window,
                                             uint16_t deviceType, uint8_t firstAddress, uint8_t lastAddress,
                                             char** deviceList);
/* May be called from another thread while EX_SearchAvailableDevices runs on the same handle. */
PORTIX_API int32_t EX_StopSearchAvailableDevices(TPortixHandle handle);
PORTIX_API int32_t EX_ExtractAvailableDevices(const char* deviceList, PortixStringList* addresses,
                                              PortixStringList* answers);

PORTIX_API int32_t EX_ConvertDeviceError(const char* answerData);
/* Text of a result code: at most 120 bytes. */
PORTIX_API int32_t EX_GetExtendedErrorInfo(uint16_t deviceType, int32_t code, char** text);
/* Every oldText in source replaced by newText; the result needs the size of that replacement. */
PORTIX_API int32_t EX_Split(const char* source, const char* oldText, const char* newText, char** result);

#ifdef __cplusplus
}
#endif

#endif /* PORTIX_H */
