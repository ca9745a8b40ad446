#include "sdk/sandbox/SandboxKeys.h"

#include "automation/CommandLine.h"
#include "core/FloatText.h"

#include <fmt/core.h>

namespace platform {

bool SandboxKeys::SetKey(const std::string& key, const std::string& value, std::string& error) {
    for (const Key& known : Keys()) {
        if (known.name != key) continue;
        if (known.set(value)) return true;
        error = "\"" + value + "\" is not a value it takes";
        return false;
    }
    error = "unknown key";
    return false;
}

SandboxKeys::Key SandboxKeys::YesNoKey(const char* name, bool& field) {
    return {name, "yes|no", field ? "yes" : "no", [&field](const std::string& value) {
                if (value != "yes" && value != "no") return false;
                field = value == "yes";
                return true;
            }};
}

SandboxKeys::Key SandboxKeys::NumberKey(const char* name, const char* unit, int min, int max, int& field) {
    return {name, fmt::format("{} ({}-{})", unit, min, max), std::to_string(field), [min, max, &field](const std::string& value) {
                auto number = ParseWholeNumber(value);
                if (!number || *number < min || *number > max) return false;
                field = static_cast<int>(*number);
                return true;
            }};
}

SandboxKeys::Key SandboxKeys::SecondsKey(const char* name, double min, double max, float& field) {
    return {name, fmt::format("S ({}-{})", min, max), fmt::format("{}", ShortestDouble(field)),
            [min, max, &field](const std::string& value) {
                auto seconds = ParseDecimal(value);
                if (!seconds || !(*seconds >= min && *seconds <= max)) return false;
                field = static_cast<float>(*seconds);
                return true;
            }};
}

SandboxKeys::Key SandboxKeys::TextKey(const char* name, std::string& field) {
    return {name, "TEXT", field, [&field](const std::string& value) {
                if (value.empty()) return false;
                field = value;
                return true;
            }};
}

} // namespace platform
