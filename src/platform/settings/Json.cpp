/*
 * Wraps nlohmann::json so that damaged input is answered with none or false instead of an
 * exception. `Parse` measures the nesting before the parser sees the text. The typed `Read`
 * overloads share `Member` to find a value and check its type before they convert it.
 */
#include "settings/Json.h"

#include "core/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

Json::Value Json::Float(float value) {
    if (!std::isfinite(value)) return nullptr;
    return ShortestDouble(value);
}

// The -1 puts everything on one line, and the `false` leaves non-ASCII characters as they are
// instead of escaping them. The settings file's checksum is taken over this text, so a change of
// its form would make stored checksums mismatch.
std::string Json::Write(const Value& value) { return value.dump(-1, ' ', false, Value::error_handler_t::replace); }

namespace {

// Whether arrays and objects nest deeper than `limit` anywhere in the text; brackets inside strings
// do not count. Malformed text is left to the parser.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The outermost bracket is level 1: with a limit of 2, [[]] passes and [[[ is refused
            // at its third bracket.
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

std::optional<Json::Value> Json::Parse(std::string_view text, std::string* error) {
    if (NestsDeeperThan(text, k_MaxDepth)) {
        if (error) *error = "the text nests deeper than " + std::to_string(k_MaxDepth) + " levels";
        return std::nullopt;
    }
    // With no callback and exceptions turned off, a syntax error comes back as a discarded value.
    Value parsed = Value::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        if (error) *error = "the text is not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

namespace {

// Null for a missing key and also when `object` is not an object, so the readers need no test of
// their own. The pointer leads into `object` and must not outlive it.
const Json::Value* Member(const Json::Value& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}

} // namespace

bool Json::Read(const Value& object, std::string_view key, float& out) {
    const Value* member = Member(object, key);
    if (!member || !member->is_number()) return false;
    return FloatFromDouble(member->get<double>(), out);
}

bool Json::Read(const Value& object, std::string_view key, int32_t& out) {
    const Value* member = Member(object, key);
    if (!member || !member->is_number()) return false;
    double value = member->get<double>();
    // A double holds each int32 exactly, so the range can be tested before the cast: 3.0 reads as
    // 3, while 3.5 and 2147483648 are refused and leave `out` unchanged.
    if (value != std::floor(value) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

bool Json::Read(const Value& object, std::string_view key, std::string& out) {
    const Value* member = Member(object, key);
    if (!member || !member->is_string()) return false;
    out = member->get<std::string>();
    return true;
}

bool Json::Read(const Value& object, std::string_view key, bool& out) {
    const Value* member = Member(object, key);
    // Numbers do not pass for booleans: a member of 0 or 1 answers false.
    if (!member || !member->is_boolean()) return false;
    out = member->get<bool>();
    return true;
}

} // namespace platform
