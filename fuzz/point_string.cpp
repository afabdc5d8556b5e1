// A verification point's string as a project file's "Measure Results" section stores it, of any
// content: read, written and read again. What is written must read back as the same point, and
// writing that gives the same string.
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/points/point.h"
#include "fuzz_check.h"

using vesk::fuzz::require;
using workstation::ChannelResult;
using workstation::Point;

namespace {

// Stored reals carry 15 significant digits.
bool sameReal(double written, double read)
{
    if (written == read) return true;
    return std::isfinite(written) && std::fabs(written - read) <= 1e-14 * std::fabs(written);
}

bool sameChannel(const ChannelResult& a, const ChannelResult& b)
{
    return a.sensorType == b.sensorType && a.on == b.on && a.selected == b.selected && sameReal(a.value, b.value) &&
           sameReal(a.temperature, b.temperature) && sameReal(a.deviation, b.deviation);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    Point read(QStringLiteral("Точка №1"));
    read.loadFromString(text);
    const QString written = read.saveToString();

    Point again(QStringLiteral("Точка №1"));
    again.loadFromString(written);
    require(again.refIndex == read.refIndex, "the reference index reads back");
    require(sameReal(read.tref, again.tref), "the reference temperature reads back");
    require(again.channels.size() == read.channels.size(), "every channel reads back");
    for (std::size_t i = 0; i < read.channels.size(); ++i)
        require(sameChannel(read.channels[i], again.channels[i]), "a channel's fields read back");
    require(again.saveToString() == written, "a written point writes the same string again");
    return 0;
}
