/*
 * Folds values into one 64-bit state, byte by byte, with an exclusive or followed by a
 * multiplication. The number overloads reduce their value to 64 bits first, so the order and the
 * width of what is fed both shape the result.
 */
#include "core/Digest.h"

#include <bit>

namespace platform {

Digest& Digest::Add(std::string_view bytes) {
    for (char c : bytes) {
        // The cast keeps a char above 127 from being sign-extended into the upper bits where char
        // is signed.
        m_Value ^= static_cast<uint8_t>(c);
        m_Value *= 1099511628211ull;
    }
    return *this;
}

Digest& Digest::Add(uint64_t value) {
    // Shifts take the low byte first, whatever the machine's byte order.
    for (int shift = 0; shift < 64; shift += 8) {
        m_Value ^= (value >> shift) & 0xffu;
        m_Value *= 1099511628211ull;
    }
    return *this;
}

Digest& Digest::Add(float value) { return Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value))); }

Digest& Digest::Add(double value) { return Add(std::bit_cast<uint64_t>(value)); }

Digest& Digest::AddText(std::string_view text) {
    Add(static_cast<uint64_t>(text.size()));
    return Add(text);
}

std::string Digest::Hex(uint64_t value) {
    static constexpr char k_Digits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right and keeps leading zeros: 31 ends in "1f" after fourteen zeros.
    for (int i = 15; i >= 0; --i) {
        text[static_cast<size_t>(i)] = k_Digits[value & 0xfu];
        value >>= 4;
    }
    return text;
}

} // namespace platform
