/*
 * Converts keys to names and back through one table indexed by the enum's value.
 */
#include "input/Key.h"

#include <array>
#include <cctype>

namespace platform {

namespace {

// Entries must follow the order of Key, whose last enumerator sets the size; a key added after
// ShiftTab would index past the end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::ShiftTab) + 1> k_Names{
    "Left", "Right", "Up", "Down", "Enter", "Escape", "Space", "Tab", "Backspace",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "PadLeft", "PadRight", "PadUp", "PadDown", "PadA", "PadB", "PadX", "PadY", "PadStart", "PadBack",
    "Shift+Tab",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char may hold, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

} // namespace

std::string_view KeyName(Key key) { return k_Names[static_cast<size_t>(key)]; }

std::optional<Key> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < k_Names.size(); ++i) {
        // The index is the key's value: "escape" matches entry 5, Key::Escape.
        if (SameIgnoringCase(k_Names[i], name)) return static_cast<Key>(i);
    }
    return std::nullopt;
}

} // namespace platform
