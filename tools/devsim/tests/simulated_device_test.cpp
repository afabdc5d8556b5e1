/*
 * End-to-end tests of SimulatedDevice through its linked port: a LineClient writes requests built
 * with encodeFrame and appendBlock and compares the bytes that come back. The fixture sets
 * parameter 0 so that kReadParameter0 always gets kParameter0Answer. Tests cover the link and its
 * removal, recording and traffic counts, EEPROM writes and a number change, injected faults,
 * waiting for a late byte, paced and converting timing, dropping a stalled request, the port
 * folder's rules, and plugging in later.
 */
#include "devsim/simulated_device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "adc/adc_config.h"
#include "line_client.h"
#include "protocol/device_protocol.h"
#include "protocol/frame.h"

namespace devsim {
namespace {

namespace fs = std::filesystem;
namespace protocol = vesk::device::protocol;
using Bytes = std::vector<uint8_t>;
using testing::LineClient;

// A block is appended only when withBlock is true, so an empty block can still be sent; by default
// only the frame is sent.
Bytes request(vesk::device::FrameFields fields, const Bytes& data = {}, bool withBlock = false)
{
    const auto frame = vesk::device::encodeFrame(fields);
    Bytes bytes(frame.begin(), frame.end());
    if (withBlock) vesk::device::appendBlock(bytes, data);
    return bytes;
}

const Bytes kReadParameter0{0xAA, 0x01, 0x06, 0x00, 0x00, 0x00, 0x00, 0xB1, 0x00};
const Bytes kParameter0Answer{0xAA, 0x01, 0x04, 0x06, 0x00, 0x09, 0x00, 0xBE, 0x00,               // frame
                              0xC8, 0xAF, 0x00, 0x00, 0x85, 0x20, 0x00, 0x00, 0x00, 0x1C, 0x02};  // block

class SimulatedDeviceTest : public ::testing::Test {
protected:
    SimulatedDeviceTest() { device.setParameter(0, {45000, 20.0}); }

    SimulatedDevice device;
};

TEST_F(SimulatedDeviceTest, LinksThePortInATemporaryFolderAndRemovesItOnStop)
{
    EXPECT_EQ(device.linkPath(), device.portDir() / "COM1");
    EXPECT_EQ(fs::read_symlink(device.linkPath()), device.slavePath());
    const fs::path folder = device.portDir();
    device.stop();
    // stop removes the whole temporary folder, not just the link.
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(SimulatedDeviceTest, AnswersARequestByteForByteAndRecordsIt)
{
    LineClient line(device.linkPath());
    line.send(kReadParameter0);
    EXPECT_EQ(line.receive(kParameter0Answer.size()), kParameter0Answer);
    const auto received = device.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Bytes(received[0].frame.begin(), received[0].frame.end()), kReadParameter0);
    // One 9-byte request frame in; a 9-byte frame plus an 11-byte block out, 20 bytes in all.
    EXPECT_EQ(device.traffic().bytesIn, 9u);
    EXPECT_EQ(device.traffic().bytesOut, 20u);
}

TEST_F(SimulatedDeviceTest, KeepsEepromAndTakesANewNumber)
{
    LineClient line(device.linkPath());
    // Writing two bytes at address 100 answers with 21 bytes: two 9-byte frames and a 3-byte
    // status block.
    line.send(request({.code = 2, .arg1 = 100, .length = 2}, {0x12, 0x34}, true));
    EXPECT_EQ(line.receive(9 + 9 + 3).size(), 21u);
    EXPECT_EQ(device.eeprom()[100], 0x12);
    EXPECT_EQ(device.eeprom()[101], 0x34);

    line.send(request({.code = 8, .arg1 = 5, .arg2 = protocol::kGuardByte}));
    EXPECT_EQ(line.receive(21).size(), 21u);
    EXPECT_EQ(device.number(), 5);
    line.send(kReadParameter0);
    // After the change to number 5, a request for number 1 gets no reply within 300 ms.
    EXPECT_TRUE(line.receive(1, 300).empty());
    line.send(request({.number = 5, .code = 3, .arg1 = 100, .arg3 = 2}));
    const Bytes answer = line.receive(9 + 4);
    ASSERT_EQ(answer.size(), 13u);
    // The read for number 5 returns the two stored bytes after the 9-byte frame.
    EXPECT_EQ(Bytes(answer.begin() + 9, answer.begin() + 11), (Bytes{0x12, 0x34}));
}

TEST_F(SimulatedDeviceTest, InjectedFaultsReachTheLine)
{
    LineClient line(device.linkPath());
    // The second request is answered, so this silence was used up by a single request.
    device.injectFault({.kind = Fault::Silence, .command = uint8_t{6}});
    line.send(kReadParameter0);
    EXPECT_TRUE(line.receive(1, 300).empty());

    device.injectFault({.kind = Fault::WrongNumber});
    line.send(kReadParameter0);
    const Bytes wrong = line.receive(kParameter0Answer.size());
    ASSERT_EQ(wrong.size(), kParameter0Answer.size());
    EXPECT_EQ(wrong[protocol::byte::kNumber], 2);

    device.injectFault({.kind = Fault::LateByte, .delay = std::chrono::milliseconds(600)});
    line.send(kReadParameter0);
    EXPECT_EQ(line.receive(kParameter0Answer.size() - 1).size(), kParameter0Answer.size() - 1);
    EXPECT_TRUE(line.receive(1, 150).empty());
    // All but the last byte arrive at once, nothing comes for 150 ms, and then the final 0x02
    // arrives within the 600 ms delay.
    EXPECT_EQ(line.receive(1, 2000), Bytes{0x02});
}

TEST_F(SimulatedDeviceTest, WaitsUntilItsAnswerIsWhollyWritten)
{
    LineClient line(device.linkPath());
    device.injectFault({.kind = Fault::LateByte, .delay = std::chrono::milliseconds(300)});
    line.send(kReadParameter0);
    ASSERT_EQ(line.receive(1).size(), 1u);
    // waitUntilQuiet returns only after the delayed byte is written, so bytesOut counts all 20
    // bytes even though the client read just one.
    device.waitUntilQuiet();
    EXPECT_EQ(device.traffic().bytesOut, kParameter0Answer.size());
}

TEST(SimulatedDeviceTiming, PacedAndConvertingAnswersCarryTheSameBytes)
{
    vesk::adc::TADCCfg cfg;  // six steps, each one conversion at 5 Hz after a 5 ms pause
    const Bytes pack = cfg.packToBytes();
    // The frame's length field is the pack size minus 2.
    Bytes measure = request({.code = 1, .length = static_cast<uint8_t>(pack.size() - 2)});
    measure.insert(measure.end(), pack.begin(), pack.end());
    for (bool paced : {false, true}) {
        SimulatedDevice device({.baud = 19200, .paced = paced, .conversionTime = true});
        device.setTimeScale(100.0);
        device.setParameter(0, {45000, 20.0});
        LineClient line(device.linkPath());
        line.send(kReadParameter0);
        EXPECT_EQ(line.receive(kParameter0Answer.size()), kParameter0Answer) << paced;
        line.send(measure);
        // The same 45 bytes must arrive paced or not: the code bytes of both answer frames and the
        // byte after them are checked.
        const Bytes answer = line.receive(9 + 9 + 1 + 24 + 2);
        ASSERT_EQ(answer.size(), 45u) << paced;
        EXPECT_EQ(answer[2], 5);
        EXPECT_EQ(answer[11], 4);
        EXPECT_EQ(answer[18], 6);
    }
}

TEST_F(SimulatedDeviceTest, DropsARequestThatStoppedArriving)
{
    LineClient line(device.linkPath());
    line.send(Bytes(kReadParameter0.begin(), kReadParameter0.begin() + 4));
    // After four bytes and a 300 ms pause the partial request is dropped, so the full frame sent
    // next is answered normally.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    line.send(kReadParameter0);
    EXPECT_EQ(line.receive(kParameter0Answer.size()), kParameter0Answer);
}

TEST(SimulatedDeviceFolder, ReplacesAnOldLinkButNoOtherFile)
{
    const fs::path folder = fs::temp_directory_path() / ("devsim-test-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // A leftover symbolic link with the port's name is replaced and then removed with the device,
    // but a regular file is kept and construction throws. The names COM257 and one leading out of
    // the folder are refused.
    fs::create_symlink("/dev/null", folder / "COM7");
    {
        SimulatedDevice device({.portName = "COM7", .portDir = folder});
        EXPECT_EQ(fs::read_symlink(folder / "COM7"), device.slavePath());
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "COM7")));
    std::ofstream(folder / "COM8") << "not a port";
    EXPECT_THROW(SimulatedDevice({.portName = "COM8", .portDir = folder}), fs::filesystem_error);
    EXPECT_THROW(SimulatedDevice({.portName = "COM257", .portDir = folder}), std::runtime_error);
    EXPECT_THROW(SimulatedDevice({.portName = "../COM1", .portDir = folder}), std::runtime_error);
    fs::remove_all(folder);
}

TEST(SimulatedDeviceFolder, AnUnpluggedDeviceIsLinkedOnlyWhenPluggedIn)
{
    const fs::path folder = fs::temp_directory_path() / ("devsim-plug-" + std::to_string(::getpid()));
    {
        // The test never creates the folder; no link exists until plugIn, after which the port
        // answers at folder/COM6.
        SimulatedDevice device({.portName = "COM6", .portDir = folder, .plugged = false});
        device.setParameter(0, {45000, 20.0});
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "COM6")));
        device.plugIn();
        LineClient line(folder / "COM6");
        line.send(kReadParameter0);
        EXPECT_EQ(line.receive(kParameter0Answer.size()), kParameter0Answer);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace devsim
