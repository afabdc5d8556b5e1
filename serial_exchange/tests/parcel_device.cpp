/*
 * Simulates a device for tests. A thread started by the constructor reads CR-terminated request
 * lines from a pseudo-terminal, records them, and writes back whatever the reply callback returns.
 * Both requests() and the destructor join that thread, so the recorded requests are read only
 * after the device has finished. The pseudo-terminal is held by reference and must outlive the
 * device.
 */
#include "parcel_device.h"

#include <optional>

namespace portix::testing {

namespace {

// The device's own CRC-16 (reflected 0xA001, start 0xFFFF), kept apart from the library's.
uint16_t deviceCrc(const std::string& text)
{
    // For "123456789" this loop gives 0x4B37, the same vector the library's crc16 is tested
    // against.
    uint16_t crc = 0xFFFF;
    for (unsigned char byte : text) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

}  // namespace

std::string answerLine(const std::string& body)
{
    // The CRC covers the body only, not the "!" in front of it.
    return "!" + body + std::to_string(deviceCrc(body)) + "\r";
}

int requestAddress(const std::string& request)
{
    size_t colon = request.find(':');
    return colon == std::string::npos ? -1 : std::stoi(request.substr(colon + 1));
}

ParcelDevice::ParcelDevice(platform::serial::testing::PseudoTerminal& line, size_t requests, Reply reply)
    : thread_([this, &line, requests, reply = std::move(reply)] {
          for (size_t i = 0; i < requests; ++i) {
              std::optional<std::string> request = line.receiveThrough('\r');
              // A missing request ends the thread early, so requests() then returns only the lines
              // that did arrive.
              if (!request) return;
              requests_.push_back(*request);
              std::string answer = reply(*request);
              if (!answer.empty()) line.send(answer);
          }
      })
{
}

ParcelDevice::~ParcelDevice()
{
    if (thread_.joinable()) thread_.join();
}

const std::vector<std::string>& ParcelDevice::requests()
{
    // Joining before returning keeps the vector from being read while the thread may still append
    // to it.
    if (thread_.joinable()) thread_.join();
    return requests_;
}

}  // namespace portix::testing
