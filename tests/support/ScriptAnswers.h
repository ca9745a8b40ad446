#pragma once

#include "support/RunnerProcess.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace testing_support {

// The answers of one scripted run, the last of each kind by the field that carries it ("status",
// "prefs", "log", "tree"), and the whole output as text for failure messages.
struct ScriptAnswers {
    explicit ScriptAnswers(const RunnerProcess::Result& result);

    const nlohmann::ordered_json& operator[](const std::string& field) const;
    // A log line of exactly this text.
    bool Logged(const std::string& message) const;
    // A log line of level `level` holding `part`.
    bool LoggedPart(const std::string& part, const std::string& level) const;

    std::map<std::string, nlohmann::ordered_json> byField;
    std::string text;
};

} // namespace testing_support
