#pragma once
// The library's end of the line in tests: opens the port through its link, raw, and exchanges
// bytes with the simulated device.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace devsim::testing {

class LineClient {
public:
    explicit LineClient(const std::filesystem::path& port);
    ~LineClient();
    LineClient(const LineClient&) = delete;
    LineClient& operator=(const LineClient&) = delete;

    void send(const std::vector<uint8_t>& bytes);
    // Exactly `count` bytes, or fewer when none come for timeoutMs.
    std::vector<uint8_t> receive(std::size_t count, int timeoutMs = 2000);

private:
    int fd_ = -1;
};

}  // namespace devsim::testing
