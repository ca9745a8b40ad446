#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// A key of the keyboard or a button of a gamepad, as the game reads presses of them. The pad's stick
// reports the pad's directions. ShiftTab is Tab with Shift held ("Shift+Tab").
enum class Key : uint8_t {
    Left, Right, Up, Down, Enter, Escape, Space, Tab, Backspace,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    PadLeft, PadRight, PadUp, PadDown, PadA, PadB, PadX, PadY, PadStart, PadBack,
    ShiftTab,
};

// The key's name: "Left", "Escape", "P", "PadStart", ...
std::string_view KeyName(Key key);
// The key of a name, in any letter case; none for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

} // namespace platform
