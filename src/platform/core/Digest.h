#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A running 64-bit digest (FNV-1a) of values fed in order: the same values give the same digest on
// every run and machine. Floats go in by their bits, so -0 and 0 differ and every NaN is itself.
class Digest {
public:
    Digest& Add(std::string_view bytes);
    Digest& Add(uint64_t value);
    Digest& Add(int64_t value) { return Add(static_cast<uint64_t>(value)); }
    Digest& Add(int32_t value) { return Add(static_cast<uint64_t>(static_cast<uint32_t>(value))); }
    Digest& Add(uint32_t value) { return Add(static_cast<uint64_t>(value)); }
    Digest& Add(bool value) { return Add(static_cast<uint64_t>(value)); }
    Digest& Add(float value);
    Digest& Add(double value);
    // Strings go in with their length, so that ("ab", "c") and ("a", "bc") differ.
    Digest& AddText(std::string_view text);

    uint64_t Value() const { return m_Value; }
    // Sixteen lower-case hex digits.
    static std::string Hex(uint64_t value);
    std::string Hex() const { return Hex(m_Value); }

private:
    uint64_t m_Value = 14695981039346656037ull;
};

} // namespace platform
