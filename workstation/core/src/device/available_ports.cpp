#include "core/device/available_ports.h"

#include <array>
#include <string>

#include "core/text/cp1251_text.h"
#include "core/text/text_helpers.h"

namespace workstation {
namespace {

// The port search's text buffer; its list is at most 1684 characters.
constexpr size_t kPortListBufferSize = 1793;

// The serial library's port object, freed on every way out.
class PortObject {
public:
    explicit PortObject(const PortixFunctions& portix) : portix_(portix), handle_(portix.EX_CreateCOM()) {}
    ~PortObject()
    {
        if (handle_ != 0) portix_.EX_FreeCOM(&handle_);
    }
    PortObject(const PortObject&) = delete;
    PortObject& operator=(const PortObject&) = delete;
    TPortixHandle handle() const { return handle_; }

private:
    const PortixFunctions& portix_;
    TPortixHandle handle_;
};

}  // namespace

std::optional<QStringList> availablePorts(const PortixFunctions& portix)
{
    const PortObject port(portix);
    std::array<char, kPortListBufferSize> buffer{};
    char* text = buffer.data();
    if (portix.EX_SearchAvailableCOMPorts(port.handle(), 0, 0, &text) != 0) return std::nullopt;
    // The last byte stays zero, so the text always ends inside the buffer.
    QStringList ports;
    extractList(fromCp1251(std::string(buffer.data())), ports);
    return ports;
}

}  // namespace workstation
