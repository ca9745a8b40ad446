#pragma once

#include "settings/Json.h"

#include <string>

namespace platform {

// What an automation command answers: success with fields, or an error; a command may also ask for
// frames to run before its answer is given (the answer then reports the frame reached).
struct CommandResult {
    bool ok = true;
    std::string error;
    Json::Value fields = Json::Value::object();
    int framesToRun = 0;

    static CommandResult Ok(Json::Value fields = Json::Value::object()) { return {true, {}, std::move(fields), 0}; }
    static CommandResult Fail(std::string error) { return {false, std::move(error), Json::Value::object(), 0}; }
    static CommandResult AfterFrames(int frames) { return {true, {}, Json::Value::object(), frames}; }
};

} // namespace platform
