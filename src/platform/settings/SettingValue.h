#pragma once

#include <cstdint>
#include <string>

namespace platform {

// One value of the settings store: an int, a float or a string.
struct SettingValue {
    enum class Type { Int, Float, String };

    Type type = Type::Int;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    static SettingValue Int(int32_t value) { return {Type::Int, value, 0.0f, {}}; }
    static SettingValue Float(float value) { return {Type::Float, 0, value, {}}; }
    static SettingValue String(std::string value) { return {Type::String, 0, 0.0f, std::move(value)}; }
    bool operator==(const SettingValue& other) const;
};

const char* SettingTypeName(SettingValue::Type type);

} // namespace platform
