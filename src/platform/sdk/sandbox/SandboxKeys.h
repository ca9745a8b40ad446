#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The scripted behaviour of one sandbox SDK: a family of keys ("ads.load", "services.signIn"...)
// that the automation command `sdk KEY VALUE` sets.
class SandboxKeys {
public:
    struct Key {
        std::string name;    // without the family: "load"
        std::string values;  // what it takes, for help: "fill|nofill|fail"
        std::string current; // its value now
        std::function<bool(const std::string& value)> set;  // false for a value it does not take, changing nothing
    };

    virtual ~SandboxKeys() = default;
    // "ads", "services", "share"...
    virtual std::string Family() const = 0;
    // Every key, each bound to the behaviour it sets.
    virtual std::vector<Key> Keys() = 0;
    // False, with the reason, for an unknown key or a value it does not take; nothing changes then.
    bool SetKey(const std::string& key, const std::string& value, std::string& error);

protected:
    // Keys over a field of the behaviour.
    static Key YesNoKey(const char* name, bool& field);
    static Key NumberKey(const char* name, const char* unit, int min, int max, int& field);
    static Key FramesKey(const char* name, int& field) { return NumberKey(name, "FRAMES", 1, 600, field); }
    static Key SecondsKey(const char* name, double min, double max, float& field);
    // Any text but the empty one.
    static Key TextKey(const char* name, std::string& field);

    // A key whose value is one of a few words, each naming a choice.
    template <class Choice, size_t N>
    using ChoiceNames = std::pair<Choice, const char*>[N];
    template <class Choice, size_t N>
    static Key ChoiceKey(const char* name, const ChoiceNames<Choice, N>& names, Choice& field) {
        return {name, Alternatives(names), NameOf(names, field), [&names, &field](const std::string& word) {
                    for (const auto& [value, valueName] : names) {
                        if (word == valueName) {
                            field = value;
                            return true;
                        }
                    }
                    return false;
                }};
    }
    template <class Choice, size_t N>
    static std::string NameOf(const ChoiceNames<Choice, N>& names, Choice choice) {
        for (const auto& [value, name] : names) {
            if (value == choice) return name;
        }
        return {};
    }
    template <class Choice, size_t N>
    static std::string Alternatives(const ChoiceNames<Choice, N>& names) {
        std::string text;
        for (const auto& [value, name] : names) text += (text.empty() ? "" : "|") + std::string(name);
        return text;
    }
};

} // namespace platform
