/*
 * Parses the output lines of a scripted run as JSON and keeps the answers by field, which the log
 * searches then read through the same lookup.
 */
#include "support/ScriptAnswers.h"

namespace testing_support {

ScriptAnswers::ScriptAnswers(const RunnerProcess::Result& result) {
    for (const std::string& line : result.lines) {
        text += line + "\n";
        auto answer = nlohmann::ordered_json::parse(line, nullptr, false);
        // Parsing reports failure by a discarded value instead of throwing, so plain output lines
        // stay in the text only.
        if (answer.is_discarded() || !answer.value("ok", false)) continue;
        for (const char* field : {"status", "prefs", "log", "tree"}) {
            if (answer.contains(field)) byField[field] = answer[field];
        }
    }
}

const nlohmann::ordered_json& ScriptAnswers::operator[](const std::string& field) const {
    // Static, because a reference to it is returned. Looping over this null value runs no
    // iterations, so both log searches then answer false.
    static const nlohmann::ordered_json none;
    auto it = byField.find(field);
    return it == byField.end() ? none : it->second;
}

bool ScriptAnswers::Logged(const std::string& message) const {
    for (const auto& line : (*this)["log"]) {
        if (line.value("message", "") == message) return true;
    }
    return false;
}

bool ScriptAnswers::LoggedPart(const std::string& part, const std::string& level) const {
    for (const auto& line : (*this)["log"]) {
        if (line.value("level", "") == level && line.value("message", "").find(part) != std::string::npos) return true;
    }
    return false;
}

} // namespace testing_support
