// The text pack of a configuration: read in lockstep with the configuration's own current text,
// so that a token "255" can stand for the current value at its place.
#include <optional>

#include "adc/adc_config.h"
#include "platform/text/integer_rule.h"
#include "protocol/checksum.h"
#include "vesk.h"

namespace vesk::adc {
namespace {

constexpr std::string_view kKeepToken = "255";

// Cuts the text before the next "|" off `rest`; nothing when no "|" is left.
std::optional<std::string_view> takeToken(std::string_view& rest)
{
    const auto bar = rest.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    const std::string_view token = rest.substr(0, bar);
    rest.remove_prefix(bar + 1);
    return token;
}

class PackTextReader {
public:
    PackTextReader(std::string_view text, std::string_view current) : text_(text), current_(current) {}

    // The next number; with `keepAllowed` a token "255" takes the current text's token instead.
    std::optional<int32_t> next(bool keepAllowed)
    {
        const auto token = takeToken(text_);
        const auto currentToken = takeToken(current_);
        if (!token || !currentToken) return std::nullopt;
        if (keepAllowed && *token == kKeepToken) {
            kept_ = true;
            return platform::text::parseInteger(*currentToken);
        }
        return platform::text::parseInteger(*token);
    }

    bool hasMore() const { return text_.size() > 1 && current_.size() > 1; }
    bool keptValues() const { return kept_; }

private:
    std::string_view text_;
    std::string_view current_;
    bool kept_ = false;
};

uint8_t lowByte(int32_t v)
{
    return static_cast<uint8_t>(v & 0xFF);
}

}  // namespace

std::string TADCCfg::packText() const
{
    TADCCfg allUsed = *this;
    allUsed.useMeasureStep_.fill(1);
    std::string text = "|";
    auto append = [&text](int v) { text += std::to_string(v) + '|'; };
    for (uint8_t used : useMeasureStep_)
        append(used);
    append(usedStepCount());
    for (uint8_t b : allUsed.packToBytes())
        append(b);
    return text;
}

int32_t TADCCfg::setPackText(std::string_view text)
{
    const auto bar = text.find('|');
    if (bar == std::string_view::npos) return VESK_ERR_BAD_ARGUMENT;
    const std::string current = packText();
    PackTextReader reader(text.substr(bar + 1), std::string_view(current).substr(1));

    std::array<uint8_t, kStepCount> flags{};
    for (uint8_t& flag : flags) {
        const auto v = reader.next(true);
        if (!v) return VESK_ERR_BAD_ARGUMENT;
        flag = lowByte(*v) != 0 ? 1 : 0;
    }
    // The used-step count is written for the reader's information only, yet must be a number.
    if (!reader.next(false)) return VESK_ERR_BAD_ARGUMENT;

    std::vector<uint8_t> bytes;
    while (reader.hasMore()) {
        const auto v = reader.next(true);
        if (!v) return VESK_ERR_BAD_ARGUMENT;
        bytes.push_back(lowByte(*v));
    }
    if (bytes.size() != kMaxPackSize) return VESK_ERR_BAD_ARGUMENT;
    if (reader.keptValues()) vesk::device::appendCheckSum(bytes);

    TADCCfg next = *this;
    next.useMeasureStep_.fill(1);
    if (const int32_t rc = next.unpackFromBytes(bytes); rc != VESK_OK) return rc;
    if (!next.fieldsInTextRange()) return VESK_ERR_BAD_ARGUMENT;
    next.useMeasureStep_ = flags;
    *this = next;
    return VESK_OK;
}

}  // namespace vesk::adc
