#pragma once

#include <optional>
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
    };

    virtual ~SandboxKeys() = default;
    // "ads", "services", "share"...
    virtual std::string Family() const = 0;
    virtual std::vector<Key> Keys() const = 0;
    // False, with the reason, for an unknown key or a value it does not take; nothing changes then.
    bool SetKey(const std::string& key, const std::string& value, std::string& error);

protected:
    // Sets the key: true when it took the value, false when it refused it, none for an unknown key.
    virtual std::optional<bool> Assign(const std::string& key, const std::string& value) = 0;

    // Readers of the values keys take; false leaves `out` as it was.
    static bool ReadYesNo(const std::string& value, bool& out);
    static bool ReadSeconds(const std::string& value, double min, double max, float& out);
    static bool ReadFrames(const std::string& value, int& out);
    static std::string YesNo(bool value) { return value ? "yes" : "no"; }
    static std::string SecondsText(float seconds);

    // A key whose value is one of a few words, each naming a choice.
    template <class Choice, size_t N>
    using ChoiceNames = std::pair<Choice, const char*>[N];
    template <class Choice, size_t N>
    static std::string NameOf(const ChoiceNames<Choice, N>& names, Choice choice) {
        for (const auto& [value, name] : names) {
            if (value == choice) return name;
        }
        return {};
    }
    template <class Choice, size_t N>
    static bool ReadChoice(const std::string& word, const ChoiceNames<Choice, N>& names, Choice& out) {
        for (const auto& [value, name] : names) {
            if (word == name) {
                out = value;
                return true;
            }
        }
        return false;
    }
    template <class Choice, size_t N>
    static std::string Alternatives(const ChoiceNames<Choice, N>& names) {
        std::string text;
        for (const auto& [value, name] : names) text += (text.empty() ? "" : "|") + std::string(name);
        return text;
    }
};

} // namespace platform
