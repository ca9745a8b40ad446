/*
 * Builds the headless engine that a test runs on, with the captured log and a data folder that
 * outlives each engine.
 */
#include "support/EngineTest.h"

#include "automation/AutomationSession.h"

namespace testing_support {

EngineTest::EngineTest() {
    platform::Log::SetEcho(false);
    MakeEngine();
}

void EngineTest::Restart() {
    // The old engine goes first, so two never share the data folder.
    m_Engine.reset();
    MakeEngine();
}

void EngineTest::MakeEngine() {
    platform::EngineSettings settings;
    settings.headless = true;
    settings.dataDirectory = m_Data.Path();
    m_Engine = std::make_unique<platform::Engine>(settings);
    m_Engine->Random().Seed(12345);
}

EngineTest::~EngineTest() { m_Engine.reset(); }

nlohmann::ordered_json RunLine(platform::AutomationSession& session, std::ostringstream& output, const std::string& line) {
    // Empties the stream, so that just this line's answer is parsed.
    output.str("");
    session.Execute(line);
    auto answer = platform::Json::Parse(output.str());
    return answer ? *answer : nlohmann::ordered_json();
}

} // namespace testing_support
