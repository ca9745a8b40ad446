#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testing_support {

// What a run of the game program gave back.
struct RunnerResult {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output, one entry per line
    std::string errors;              // standard error
    // Each output line parsed as JSON (a parse failure becomes a JSON null).
    std::vector<nlohmann::json> Answers() const;
};

// Runs build/vontels-runner with `arguments`, feeding `input` on standard input, and waits for it.
// `timeoutSeconds` kills a program that hangs.
RunnerResult RunRunner(const std::vector<std::string>& arguments, const std::string& input, int timeoutSeconds = 120);

} // namespace testing_support
