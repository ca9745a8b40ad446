#pragma once

#include "core/Engine.h"
#include "core/Log.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
class AutomationSession;
}

namespace testing_support {

// A headless engine at 30 frames per second with its own data folder and a reseeded generator;
// the log is captured and not echoed.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    platform::Engine& engine() { return *m_Engine; }
    platform::LogCapture& log() { return m_Log; }
    // Runs frames of the fixed frame time.
    void Frames(int count) { m_Engine->RunFrames(count); }
    // A new engine on the same data folder, as a program started again after the last one ended.
    void Restart();

    // A record that tests' components write into; it outlives the engine, whose teardown may still write.
    std::vector<std::string> journal;
    TempDirectory m_Data;
    platform::LogCapture m_Log;
    std::unique_ptr<platform::Engine> m_Engine;

private:
    void MakeEngine();
};

// Runs one line of a session that answers into `output` and parses the answer (null when it is no JSON).
nlohmann::ordered_json RunLine(platform::AutomationSession& session, std::ostringstream& output, const std::string& line);

} // namespace testing_support
