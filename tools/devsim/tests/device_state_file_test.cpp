/*
 * Round-trip and failure tests for saveState and loadState, which return an empty string on
 * success and an error text otherwise. The fixture fills a DeviceState with distinctive values
 * inside a per-process temporary folder, and its destructor removes that folder after each test.
 * The tests check four things: a saved state reads back equal, a second save leaves a single file,
 * a damaged or incomplete file is refused without altering the state passed in, and an unusable
 * path is reported by both calls.
 */
#include "device_state_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace devsim {
namespace {

namespace fs = std::filesystem;

class DeviceStateFileTest : public ::testing::Test {
protected:
    DeviceStateFileTest()
    {
        fs::create_directories(folder);
        state.number = 7;
        // The value i * 7 wraps modulo 256 in uint8_t, e.g. index 40 gives 280 - 256 = 24, so
        // neighbouring bytes differ and a shifted or swapped byte fails the comparison.
        for (std::size_t i = 0; i < state.eeprom.size(); ++i)
            state.eeprom[i] = static_cast<uint8_t>(i * 7);
        // Each parameter gets its own integer and a fraction built on 1/3, e.g. parameter 2 is
        // {45002, 0.2 + 1/3}, so the round trip is checked on values with no short decimal form.
        for (uint8_t i = 0; i < kParameterCount; ++i)
            state.parameters[i] = {45000 + i, 0.1 * i + 1.0 / 3.0};
        // Parameter 17 is overwritten with a negative integer, a sign the loop never produces.
        state.parameters[17] = {-3, 12345.0};
    }
    ~DeviceStateFileTest() override { fs::remove_all(folder); }

    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const fs::path folder = fs::temp_directory_path() / ("devsim-state-" + std::to_string(::getpid()));
    const fs::path file = folder / "device.state";
    DeviceState state;
};

TEST_F(DeviceStateFileTest, ReadsBackExactlyWhatWasSaved)
{
    ASSERT_EQ(saveState(file, state), "");
    ASSERT_EQ(saveState(file, state), "");  // over an older file
    DeviceState read;
    ASSERT_EQ(loadState(file, read), "");
    EXPECT_EQ(read, state);
    // Counting the folder's entries shows that saving twice left exactly one file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(DeviceStateFileTest, RefusesADamagedFileAndKeepsTheState)
{
    for (const char* bad :
         {"number 300", "eeprom 0102", "parameter 18 1 2", "parameter 1 x 2", "parameter 1 2 3 4", "colour blue"}) {
        std::ofstream(file) << "number 3\n" << bad << "\n";
        DeviceState read = state;
        const std::string error = loadState(file, read);
        EXPECT_NE(error.find("line 2"), std::string::npos) << bad << ": " << error;
        EXPECT_EQ(read, state) << bad;
    }
}

TEST_F(DeviceStateFileTest, RefusesAFileThatLacksALine)
{
    ASSERT_EQ(saveState(file, state), "");
    std::ifstream in(file);
    std::string text;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("parameter 9 ", 0) != 0) text += line + "\n";
    std::ofstream(file) << text;
    DeviceState read;
    EXPECT_NE(loadState(file, read), "");
    // After the refusal, read must still equal a default-constructed state.
    EXPECT_EQ(read, DeviceState{});
}

TEST_F(DeviceStateFileTest, ReportsAFileThatCannotBeWrittenOrRead)
{
    // The fixture never creates "no such folder", so saving must fail with a message naming that
    // folder, and loading must fail as well.
    const fs::path missing = folder / "no such folder" / "device.state";
    EXPECT_NE(saveState(missing, state).find(missing.parent_path().string()), std::string::npos);
    DeviceState read;
    EXPECT_NE(loadState(missing, read), "");
}

}  // namespace
}  // namespace devsim
