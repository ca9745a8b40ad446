#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The JSON utility for plain records: compact text, members in the order they were added, floats in
// their shortest exact form, and parsing that reports errors instead of throwing.
class Json {
public:
    using Value = nlohmann::ordered_json;
    // Arrays and objects nested deeper than this are refused unparsed: no record of ours comes near it,
    // and writing a deeper value back would recurse once per level.
    static constexpr int k_MaxDepth = 64;

    // A float as the JSON number that reads back as the same float, written without noise digits
    // (0.1f is written 0.1). Non-finite floats have no JSON form: they become null.
    static Value Float(float value);
    // Compact text; invalid UTF-8 in strings is replaced rather than failing.
    static std::string Write(const Value& value);
    // None (and why, in `error`) when the text is not JSON or nests deeper than k_MaxDepth.
    static std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);

    // Typed reads of a member, false when it is missing or of another type. Numbers read as
    // floats or ints when they fit.
    static bool Read(const Value& object, std::string_view key, float& out);
    static bool Read(const Value& object, std::string_view key, int32_t& out);
    static bool Read(const Value& object, std::string_view key, std::string& out);
    static bool Read(const Value& object, std::string_view key, bool& out);
};

} // namespace platform
