/*
 * Tests for RequestReader, which is fed one byte at a time and yields a ReceivedRequest once a
 * frame, and any block its command carries, is complete. feed runs a fresh reader over a byte
 * string and collects every request, so a test can count what was recognised and see where each
 * request ends. Cases cover a bare frame, noise and a broken frame before a good one, blocks of
 * several commands, and reset discarding a partial request.
 */
#include "request_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace devsim {
namespace {

using Bytes = std::vector<uint8_t>;

std::vector<ReceivedRequest> feed(const Bytes& bytes)
{
    RequestReader reader;
    std::vector<ReceivedRequest> out;
    // push returns an empty optional until a whole request has arrived.
    for (uint8_t b : bytes)
        if (auto r = reader.push(b)) out.push_back(*r);
    return out;
}

const Bytes kReadParameter0{0xAA, 0x01, 0x06, 0x00, 0x00, 0x00, 0x00, 0xB1, 0x00};

TEST(RequestReader, TakesAFrameWithoutBlock)
{
    const auto requests = feed(kReadParameter0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Bytes(requests[0].frame.begin(), requests[0].frame.end()), kReadParameter0);
    EXPECT_TRUE(requests[0].block.empty());
}

TEST(RequestReader, SkipsNoiseAndAFrameWithABadChecksum)
{
    // The broken frame's last byte starts the real frame and the rest of it follows, so the reader
    // must resume at that byte rather than drop it.
    Bytes bytes{0x00, 0xFF, 0xAA, 0x01, 0x06, 0x00, 0xAA};  // a broken frame whose tail starts the real one
    Bytes rest(kReadParameter0.begin() + 1, kReadParameter0.end());
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    const auto requests = feed(bytes);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Bytes(requests[0].frame.begin(), requests[0].frame.end()), kReadParameter0);
}

TEST(RequestReader, TakesTheBlockThatTheCommandCarries)
{
    struct Case {
        Bytes frame;
        std::size_t block;
    };
    const Case cases[] = {
        // write EEPROM of 0 bytes: the empty block is its two checksum bytes
        {{0xAA, 0x01, 0x02, 0x10, 0x00, 0x00, 0x00, 0xBD, 0x00}, 2},
        // write EEPROM of 3 bytes
        {{0xAA, 0x01, 0x02, 0x10, 0x00, 0x03, 0x00, 0xC0, 0x00}, 5},
        // measure with a pack of one step
        {{0xAA, 0x01, 0x01, 0x00, 0x00, 0x0A, 0x00, 0xB6, 0x00}, 12},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.frame;
        for (std::size_t i = 0; i < c.block; ++i)
            bytes.push_back(static_cast<uint8_t>(i));
        // A read-parameter frame follows each block, so a block length misjudged by even one byte
        // would swallow or split the next request.
        bytes.insert(bytes.end(), kReadParameter0.begin(), kReadParameter0.end());
        const auto requests = feed(bytes);
        ASSERT_EQ(requests.size(), 2u) << int(c.frame[2]);
        EXPECT_EQ(requests[0].block.size(), c.block);
        // The second request's code byte is 0x06, so it began right after the expected block.
        EXPECT_EQ(requests[1].frame[2], 0x06);
    }
}

TEST(RequestReader, ResetDropsAPartialRequest)
{
    RequestReader reader;
    // Four bytes leave a frame half read. After reset, a full frame must be taken whole, which
    // fails if the stale bytes were still held.
    for (int i = 0; i < 4; ++i)
        reader.push(kReadParameter0[i]);
    EXPECT_TRUE(reader.partial());
    reader.reset();
    std::optional<ReceivedRequest> request;
    for (uint8_t b : kReadParameter0)
        request = reader.push(b);
    EXPECT_TRUE(request.has_value());
}

}  // namespace
}  // namespace devsim
