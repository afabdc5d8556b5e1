/*
 * Spoils an answer, a sequence of frame and block items, by changing its bytes in place. apply
 * goes through the pending faults in order. Each fault whose command matches picks its own item or
 * a per-kind default, and spoil alters that item, re-summing it where the fault must keep the
 * checksum valid. A successful spoil lowers the fault's count, and a fault whose count reaches
 * zero is dropped. A fault that starts at zero never counts down and stays until cleared.
 */
#include "fault_injector.h"

#include "protocol/checksum.h"
#include "protocol/device_protocol.h"

namespace devsim {

namespace protocol = vesk::device::protocol;

namespace {

// No command expects this answer code.
constexpr uint8_t kForeignAnswerCode = 0x07;

void resum(std::vector<uint8_t>& bytes)
{
    vesk::device::appendCheckSum(bytes);
}

int lastBlock(const Answer& answer)
{
    // Scans backwards, so block faults default to the answer's last block. It returns -1 when the
    // answer holds only frames, which spoil then rejects.
    for (int i = int(answer.size()); i-- > 0;)
        if (!answer[i].isFrame()) return i;
    return -1;
}

int defaultItem(Fault kind, const Answer& answer)
{
    switch (kind) {
    // Silence at item 0 empties the whole answer.
    case Fault::Silence: return 0;
    case Fault::LateByte: return int(answer.size()) - 1;
    case Fault::WrongNumber:
    case Fault::BadFrameChecksum:
    case Fault::WrongAnswerCode: return 0;
    default: return lastBlock(answer);
    }
}

bool wantsFrame(Fault kind)
{
    return kind == Fault::WrongNumber || kind == Fault::BadFrameChecksum || kind == Fault::WrongAnswerCode;
}

bool wantsBlock(Fault kind)
{
    return kind == Fault::BadBlockChecksum || kind == Fault::NonZeroStatus || kind == Fault::ShortBlock;
}

// The block and the length that the frame before it announces both lose `by` bytes.
bool shorten(Answer& answer, int item, int by)
{
    std::vector<uint8_t>& block = answer[item].bytes;
    const int dataSize = int(block.size()) - int(protocol::kCheckSumSize);
    // Item 0 has no frame before it. by may go up to the whole data size, leaving only the
    // checksum: a block of 10 data bytes shortened by 3 keeps 7, and the frame's length byte drops
    // by 3.
    if (item == 0 || by < 1 || by > dataSize) return false;
    block.resize(std::size_t(dataSize - by) + protocol::kCheckSumSize);
    resum(block);
    std::vector<uint8_t>& frame = answer[item - 1].bytes;
    frame[protocol::byte::kLength] = static_cast<uint8_t>(frame[protocol::byte::kLength] - by);
    resum(frame);
    return true;
}

// False when the answer has no item that the fault can spoil.
bool spoil(const FaultSpec& fault, Answer& answer)
{
    const int item = fault.item >= 0 ? fault.item : defaultItem(fault.kind, answer);
    if (item < 0 || item >= int(answer.size())) return false;
    AnswerItem& target = answer[item];
    if (wantsFrame(fault.kind) && !target.isFrame()) return false;
    if (wantsBlock(fault.kind) && target.isFrame()) return false;
    std::vector<uint8_t>& bytes = target.bytes;
    switch (fault.kind) {
    // Cuts the answer from the chosen item on: Silence at item 2 of 4 keeps items 0 and 1.
    case Fault::Silence: answer.resize(item); return true;
    case Fault::LateByte: target.lastByteDelay = fault.delay; return true;
    case Fault::WrongNumber:
        ++bytes[protocol::byte::kNumber];
        resum(bytes);
        return true;
    case Fault::WrongAnswerCode:
        bytes[protocol::byte::kCode] = kForeignAnswerCode;
        resum(bytes);
        return true;
    case Fault::BadFrameChecksum:
    // Changes the byte two from the end and, unlike the other kinds, does not re-sum.
    case Fault::BadBlockChecksum: ++bytes[bytes.size() - 2]; return true;
    case Fault::NonZeroStatus:
        if (target.kind != AnswerItem::Kind::StatusBlock) return false;
        bytes[0] = 1;
        resum(bytes);
        return true;
    case Fault::ShortBlock: return shorten(answer, item, fault.shortBy);
    }
    return false;
}

}  // namespace

void FaultInjector::apply(uint8_t command, Answer& answer)
{
    std::vector<Pending> still;
    for (Pending& fault : faults_) {
        const bool matches = !fault.spec.command || *fault.spec.command == command;
        // spoil runs only for a matching fault, and the count falls only when spoil succeeded.
        if (matches && spoil(fault.spec, answer) && fault.left > 0 && --fault.left == 0) continue;
        still.push_back(fault);
    }
    faults_ = std::move(still);
}

}  // namespace devsim
