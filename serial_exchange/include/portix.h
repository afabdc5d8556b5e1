/*
 * portix: serial port exchange library.
 *
 * Plain C interface. Every function returns a signed 32-bit result code (0 = success,
 * negative = failure; see EX_GetExtendedErrorInfo for the text of a code), except
 * EX_CreateCOM, which returns a new handle.
 *
 * Conventions:
 *  - TPortixHandle is an opaque id, never 0. A handle that is not live (0, freed, never
 *    issued) gives -99 before anything else happens; out arguments are then untouched.
 *  - Text in: zero-terminated Windows-1251; a null pointer counts as the empty text.
 *  - Text out (char**): the address of the caller's variable holding its buffer. The whole
 *    text with its terminating zero is copied in; no length is passed, so the caller sizes
 *    the buffer for the longest text named at the function. A null variable or buffer drops
 *    the text.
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

/* Size of the block that EX_TransmitBlock takes. */
#define PORTIX_EXCHANGE_BUFFER_SIZE 65536

PORTIX_API TPortixHandle EX_CreateCOM(void);
PORTIX_API int32_t EX_FreeCOM(TPortixHandle* handle);
PORTIX_API int32_t EX_SetBaudRate(TPortixHandle handle, uint16_t baud);
PORTIX_API int32_t EX_GetBaudRate(TPortixHandle handle, uint16_t* baud);
PORTIX_API int32_t EX_SetTimeout(TPortixHandle handle, uint16_t timeoutMs);
PORTIX_API int32_t EX_GetTimeout(TPortixHandle handle, uint16_t* timeoutMs);
PORTIX_API int32_t EX_OpenCOM(TPortixHandle handle, const char* portName);
PORTIX_API int32_t EX_CloseCOM(TPortixHandle handle);
PORTIX_API int32_t EX_GetDeviceData(TPortixHandle handle, uint16_t deviceType, uint8_t deviceAddress,
                                    uint16_t channel, double* value);
PORTIX_API int32_t EX_Exchange(TPortixHandle handle, uint16_t deviceType, uint8_t deviceAddress,
                               uint8_t command, char** data);
PORTIX_API int32_t EX_ASCIICRCWord(const char* parcel, char** crc);
PORTIX_API int32_t EX_ArrayCRCWord(const uint8_t* buffer, uint16_t* length, uint16_t* crc);
PORTIX_API int32_t EX_ArrayCRCByte(const uint8_t* buffer, const uint16_t* length, uint8_t* check);
PORTIX_API int32_t EX_CreateRequestParcel(uint16_t deviceType, uint8_t deviceAddress, uint8_t command,
                                          const char* data, char** parcel);
PORTIX_API int32_t EX_AnalysisAnswerParcel(const char* answer, uint8_t* deviceAddress, char** data);
PORTIX_API int32_t EX_AutoConfigTimeout(TPortixHandle handle, uint16_t deviceType);
PORTIX_API int32_t EX_TransmitParcel(TPortixHandle handle, const char* parcel);
PORTIX_API int32_t EX_ReceiveParcel(TPortixHandle handle, char** answer);
PORTIX_API int32_t EX_TransmitBlock(TPortixHandle handle, const uint8_t* buffer, uint16_t length);
PORTIX_API int32_t EX_ReceiveBlock(TPortixHandle handle, uint8_t* buffer, const uint16_t* count);
PORTIX_API int32_t EX_SearchAvailableCOMPorts(TPortixHandle handle, uint8_t postProgress, uintptr_t window,
                                              char** portList);
PORTIX_API int32_t EX_ExtractAvailableCOMPorts(const char* portList, PortixStringList* ports);
PORTIX_API int32_t EX_GetDeviceInfoByType(uint16_t deviceType, char** modelName, uint16_t* groupCount,
                                          uint16_t* extraChannels, char** channelGroups);
PORTIX_API int32_t EX_GetDeviceInfoByName(const char* modelName, uint16_t* deviceType, uint16_t* groupCount,
                                          uint16_t* extraChannels, char** channelGroups);
PORTIX_API int32_t EX_GetAllDevicesNames(char** names);
PORTIX_API int32_t EX_ExtractAllDevicesNames(const char* names, PortixStringList* list);
PORTIX_API int32_t EX_SearchAvailableDevices(TPortixHandle handle, uint8_t postProgress, uintptr_t window,
                                             uint16_t deviceType, uint8_t firstAddress, uint8_t lastAddress,
                                             char** deviceList);
PORTIX_API int32_t EX_StopSearchAvailableDevices(TPortixHandle handle);
PORTIX_API int32_t EX_ExtractAvailableDevices(const char* deviceList, PortixStringList* addresses,
                                              PortixStringList* answers);
PORTIX_API int32_t EX_ConvertDeviceError(const char* answerData);
PORTIX_API int32_t EX_GetExtendedErrorInfo(uint16_t deviceType, int32_t code, char** text);
PORTIX_API int32_t EX_Split(const char* source, const char* oldText, const char* newText, char** result);

#ifdef __cplusplus
}
#endif

#endif /* PORTIX_H */
