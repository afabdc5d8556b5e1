/*
 * Parses the simulator's command line into ProgramSettings. parseCommandLine starts from defaults,
 * with the port folder taken from the environment or kDefaultPortDir and both pacing and
 * conversion time on. It then walks the arguments, handling flags itself and passing each option
 * with its following value to takeOption. The first argument that fits nothing ends parsing with
 * an error text. --channel values go through parseScenario, which splits on colons and dispatches
 * on the first field to one builder per scenario kind; each builder checks its field count and
 * numbers. Without any --channel, demoChannels supplies the channels.
 */
#include "command_line.h"

#include <charconv>
#include <sstream>

#include "devsim/sensor_curves.h"

namespace devsim {

namespace {

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    // getline drops a trailing empty field: "a:" gives {"a"}, "a::b" gives {"a", "", "b"} and
    // empty text gives none.
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

template <class T>
std::optional<T> number(const std::string& text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must parse: "12x" and "" fail, and from_chars accepts no leading plus or
    // whitespace.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<Scenario> resistanceThermometer(const std::vector<std::string>& p)
{
    // Kind and temperature, then optional R0, wiring and lead resistance, in that order.
    if (p.size() < 2 || p.size() > 5) return std::nullopt;
    const auto celsius = number<double>(p[1]);
    // Missing fields default to a Pt100, four-wire, with zero lead resistance.
    const auto r0 = p.size() > 2 ? number<double>(p[2]) : std::optional<double>(100.0);
    const auto lead = p.size() > 4 ? number<double>(p[4]) : std::optional<double>(0.0);
    const std::string wiring = p.size() > 3 ? p[3] : "4w";
    // "rtd:20:100:3w:0.8" gives a three-wire Pt100 at 20 °C with 0.8 Ω leads; "rtd:20:100:2w"
    // fails.
    if (!celsius || !r0 || !lead || (wiring != "3w" && wiring != "4w")) return std::nullopt;
    return ResistanceThermometer{
        *celsius, platinumCurve(*r0), wiring == "3w" ? Wiring::ThreeWire : Wiring::FourWire, *lead, {}};
}

std::optional<Scenario> thermocouple(const std::vector<std::string>& p)
{
    if (p.size() < 2 || p.size() > 3) return std::nullopt;
    const auto celsius = number<double>(p[1]);
    // The cold junction defaults to 20 °C, and the curve is always type K.
    const auto cold = p.size() > 2 ? number<double>(p[2]) : std::optional<double>(20.0);
    if (!celsius || !cold) return std::nullopt;
    return Thermocouple{*celsius, typeKCurve(), *cold, {}};
}

std::optional<Scenario> currentOutput(const std::vector<std::string>& p)
{
    // Both the current and the cable resistance must be given.
    if (p.size() != 3) return std::nullopt;
    const auto milliAmp = number<double>(p[1]);
    const auto cable = number<double>(p[2]);
    if (!milliAmp || !cable) return std::nullopt;
    return CurrentOutput{*milliAmp, *cable, {}};
}

// A fixed standard resistor, wired four-wire.
std::optional<Scenario> fixedStandard(const std::vector<std::string>& p)
{
    constexpr double kLeadOhm = 0.3;
    if (p.size() != 2) return std::nullopt;
    const auto ohm = number<double>(p[1]);
    // The negated comparison rejects NaN along with zero and negative values.
    if (!ohm || !(*ohm > 0)) return std::nullopt;
    // Built as a resistance thermometer held at 20 °C whose curve comes from fixedResistor, so
    // channelInput reads it like any four-wire sensor.
    return ResistanceThermometer{20.0, fixedResistor(*ohm), Wiring::FourWire, kLeadOhm, {}};
}

std::optional<Scenario> voltageSource(const std::vector<std::string>& p)
{
    if (p.size() != 2) return std::nullopt;
    const auto milliVolt = number<double>(p[1]);
    if (!milliVolt) return std::nullopt;
    return VoltageSource{*milliVolt, {}};
}

// --channel <1..16>=<scenario>: channels are shown to people from 1.
bool takeChannel(const std::string& value, ProgramSettings& s)
{
    const auto eq = value.find('=');
    if (eq == std::string::npos) return false;
    const auto channel = number<int>(value.substr(0, eq));
    const auto scenario = parseScenario(value.substr(eq + 1));
    // "--channel 3=tc:200" fills index 2. A channel named twice adds two entries to the list.
    if (!channel || *channel < 1 || *channel > kChannelCount || !scenario) return false;
    s.channels.emplace_back(static_cast<uint8_t>(*channel - 1), *scenario);
    return true;
}

// False when the value does not fit the option.
bool takeOption(const std::string& name, const std::string& value, ProgramSettings& s)
{
    if (name == "--port") {
        // Any value is taken, even an empty one.
        s.device.portName = value;
        return true;
    }
    if (name == "--dir") {
        s.device.portDir = value;
        return !value.empty();
    }
    if (name == "--channel") return takeChannel(value, s);
    if (name == "--state") {
        s.stateFile = value;
        return !value.empty();
    }
    if (name == "--baud") {
        const auto baud = number<unsigned>(value);
        if (baud) s.device.baud = *baud;
        // A zero rate parses but is rejected.
        return baud && *baud > 0;
    }
    if (name == "--number") {
        const auto n = number<unsigned>(value);
        if (n) s.device.number = static_cast<uint8_t>(*n);
        // Only 0 to 255 fit the one-byte device number.
        return n && *n <= 255;
    }
    // The remaining options all take a real, so one parse serves them all.
    const auto real = number<double>(value);
    // Any real is accepted for the device temperature, negatives included.
    if (name == "--device-temp" && real)
        s.deviceTemperatureC = *real;
    else if (name == "--noise" && real && *real >= 0)
        s.noiseMicroVolt = *real;
    else if (name == "--time-scale" && real && *real > 0)
        s.timeScale = *real;
    else
        return false;
    return true;
}

}  // namespace

std::optional<Scenario> parseScenario(const std::string& text)
{
    const std::vector<std::string> p = split(text, ':');
    if (p.empty()) return std::nullopt;
    if (p[0] == "none" && p.size() == 1) return Unconnected{};
    if (p[0] == "rtd") return resistanceThermometer(p);
    if (p[0] == "tc") return thermocouple(p);
    if (p[0] == "current") return currentOutput(p);
    if (p[0] == "voltage") return voltageSource(p);
    if (p[0] == "resistor") return fixedStandard(p);
    return std::nullopt;
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args,
                                   const std::optional<std::string>& portDirFromEnvironment)
{
    ProgramSettings s;
    s.device.portDir =
        portDirFromEnvironment && !portDirFromEnvironment->empty() ? *portDirFromEnvironment : kDefaultPortDir;
    s.device.paced = true;
    s.device.conversionTime = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h")
            s.help = true;
        else if (a == "--no-pacing")
            s.device.paced = false;
        else if (a == "--instant")
            s.device.conversionTime = false;
        else if (i + 1 < args.size() && takeOption(a, args[i + 1], s))
            ++i;
        else
            return {std::nullopt,
                    i + 1 < args.size() ? "bad value for " + a + ": " + args[i + 1] : "bad argument: " + a};
    }
    // Demo channels apply only when no --channel was given.
    if (s.channels.empty()) s.channels = demoChannels();
    return {s, {}};
}

std::vector<std::pair<uint8_t, Scenario>> demoChannels()
{
    const ResistanceCurve pt100 = platinumCurve(100.0);
    // All four resistance thermometers share this drift, with a start offset of 0.4 over 2
    // settling minutes.
    const Drift settling{.startOffset = 0.4, .settleMinutes = 2.0};
    return {
        {0, ResistanceThermometer{20.0, pt100, Wiring::FourWire, 0.3, settling}},
        {1, ResistanceThermometer{20.0, pt100, Wiring::FourWire, 0.3, settling}},
        {2, ResistanceThermometer{20.0, pt100, Wiring::ThreeWire, 0.8, settling}},
        {3, ResistanceThermometer{20.0, platinumCurve(50.0), Wiring::ThreeWire, 0.8, settling}},
        {4, Thermocouple{150.0, typeKCurve(), 20.0, {}}},
        {5, Thermocouple{150.0, typeKCurve(), 20.0, {}}},
        {6, CurrentOutput{12.0, 10.0, {}}},
        {7, VoltageSource{150.0, {}}},
        // The standards the calibration dialogs are tried against.
        {8, *fixedStandard({"resistor", "100"})},
        {9, VoltageSource{25.0, {}}},
    };
}

std::string usage()
{
    // The text repeats the defaults that parseCommandLine and demoChannels set.
    return "usage: vesk-devsim [--port COMn] [--dir <port folder>] [--baud <rate>] [--number <n>]\n"
           "                   [--no-pacing] [--instant] [--device-temp <C>] [--noise <uV>]\n"
           "                   [--time-scale <x>] [--state <file>] [--channel <1-16>=<scenario>]...\n"
           "Simulates the 16-channel measuring device on a pseudo-terminal linked as <port folder>/COMn\n"
           "(port folder: --dir, else $PORTIX_PORT_DIR, else " +
           std::string(kDefaultPortDir) +
           ") until SIGINT or SIGTERM.\n"
           "--state keeps the device number, EEPROM and parameters in <file> over restarts.\n"
           "Defaults: COM1, 9600 baud, device number 1, answers paced at the baud rate, measurements\n"
           "as long as their conversions take (--instant: at once).\n"
           "Scenarios: rtd:<C>[:<R0>[:3w|4w[:<lead ohm>]]]  platinum resistance thermometer\n"
           "           tc:<C>[:<cold junction C>]           type K thermocouple\n"
           "           current:<mA>:<cable ohm>             current output\n"
           "           voltage:<mV>                         voltage source\n"
           "           resistor:<ohm>                       fixed four-wire standard resistor\n"
           "           none\n"
           "Without --channel, channels 1-8 carry Pt100s at 20 C, type K at 150 C, 12 mA and 150 mV,\n"
           "channel 9 a 100 ohm standard resistor and channel 10 a 25 mV source.\n";
}

}  // namespace devsim
