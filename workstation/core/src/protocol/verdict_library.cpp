/*
 * Bridges the workstation's vectors to the verdict library's functions. Each call copies every
 * long double array into the library's packed 10-byte form and passes a pointer with its high
 * index. After the call, it copies back only the arrays the library fills. VerdictBuffer holds the
 * verdict text in CP1251 for the library, converting to and from QString at its edges.
 */
#include "core/protocol/verdict_library.h"

#include <cstring>
#include <limits>

#include "platform/text/cp1251.h"

namespace workstation::protocol {
namespace {

// Copying sizeof(Real10) bytes out of a long double only yields the library's format when long
// double is the x87 extended type, hence these checks.
static_assert(std::numeric_limits<long double>::digits == 64, "Real10 is the x87 80-bit format");
static_assert(sizeof(Real10) == 10);

// The array in the library's packed form for the duration of one call, and back.
class PackedArray {
public:
    explicit PackedArray(const std::vector<long double>& values) : packed_(values.size())
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            std::memcpy(packed_[i].bytes, &values[i], sizeof(Real10));
    }
    // An empty array goes to the library as a null pointer with high index -1.
    Real10* data() { return packed_.empty() ? nullptr : packed_.data(); }
    // The high index is the last valid index: three values give 2, none give -1.
    int32_t highIndex() const { return static_cast<int32_t>(packed_.size()) - 1; }
    void unpackInto(std::vector<long double>& values) const
    {
        // Expects `values` to be the vector the array was built from, since each i reads
        // packed_[i].
        for (std::size_t i = 0; i < values.size(); ++i) {
            long double value = 0.0L;
            std::memcpy(&value, packed_[i].bytes, sizeof(Real10));
            values[i] = value;
        }
    }

private:
    std::vector<Real10> packed_;
};

}  // namespace

QString VerdictBuffer::text() const
{
    // Relies on bytes_ holding a terminator, which setText always copies in.
    return QString::fromStdString(platform::text::cp1251ToUtf8(bytes_.data()));
}

void VerdictBuffer::setText(const QString& text)
{
    // Cuts to Size - 1 bytes after conversion so that the memcpy below, which takes the terminator
    // too, never passes the buffer's end.
    std::string bytes = platform::text::utf8ToCp1251(text.toStdString()).substr(0, Size - 1);
    std::memcpy(bytes_.data(), bytes.c_str(), bytes.size() + 1);
}

int32_t judgeByPoints(const VeskFunctions& vesk, PointsVerdict& call, VerdictBuffer& verdict)
{
    PackedArray points(call.points);
    PackedArray results(call.results);
    int32_t result = vesk.VESK_ProtocolByPoints(call.count, call.code, call.toleranceClass, call.rangeLo, call.rangeHi,
                                                points.data(), points.highIndex(), results.data(), results.highIndex(),
                                                verdict.address());
    // Only results is copied back; points goes to the library as input alone.
    results.unpackInto(call.results);
    return result;
}

int32_t judgePair(const VeskFunctions& vesk, PairVerdict& call, VerdictBuffer& verdict)
{
    PackedArray tx(call.tx);
    PackedArray dT(call.dT);
    PackedArray permitted(call.permitted);
    PackedArray points(call.points);
    PackedArray results(call.results);
    PackedArray errors(call.errors);
    int32_t result = vesk.VESK_ProtocolByPointsKTPR(
        call.count, call.code, call.class1, call.class2, call.percent ? 1 : 0, call.cableR, tx.data(), tx.highIndex(),
        dT.data(), dT.highIndex(), permitted.data(), permitted.highIndex(), points.data(), points.highIndex(),
        results.data(), results.highIndex(), errors.data(), errors.highIndex(), verdict.address());
    // Points, results and errors are read back; tx, dT and permitted are inputs only.
    points.unpackInto(call.points);
    results.unpackInto(call.results);
    errors.unpackInto(call.errors);
    return result;
}

}  // namespace workstation::protocol
