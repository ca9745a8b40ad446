/*
 * Turns the text of a scripted key into a typed value: SetKey passes it to the family's Assign,
 * which picks one of the readers, and words the refusal.
 */
#include "sdk/sandbox/SandboxKeys.h"

#include "automation/CommandLine.h"
#include "core/FloatText.h"

#include <fmt/core.h>

namespace platform {

bool SandboxKeys::SetKey(const std::string& key, const std::string& value, std::string& error) {
    std::optional<bool> taken = Assign(key, value);
    if (!taken) {
        error = "unknown key";
        return false;
    }
    if (!*taken) error = "\"" + value + "\" is not a value it takes";
    return *taken;
}

bool SandboxKeys::ReadYesNo(const std::string& value, bool& out) {
    if (value != "yes" && value != "no") return false;
    out = value == "yes";
    return true;
}

bool SandboxKeys::ReadSeconds(const std::string& value, double min, double max, float& out) {
    auto seconds = ParseDecimal(value);
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
    if (!seconds || !(*seconds >= min && *seconds <= max)) return false;
    out = static_cast<float>(*seconds);
    return true;
}

bool SandboxKeys::ReadFrames(const std::string& value, int& out) {
    auto frames = ParseWholeNumber(value);
    // The range is checked before the cast, so narrowing to int can't change the number.
    if (!frames || *frames < 1 || *frames > 600) return false;
    out = static_cast<int>(*frames);
    return true;
}

std::string SandboxKeys::SecondsText(float seconds) { return fmt::format("{}", ShortestDouble(seconds)); }

} // namespace platform
