#include "support/EngineTest.h"

namespace testing_support {

EngineTest::EngineTest() {
    platform::Log::SetEcho(false);
    platform::EngineSettings settings;
    settings.headless = true;
    settings.dataDirectory = m_Data.Path();
    m_Engine = std::make_unique<platform::Engine>(settings);
    m_Engine->Random().Seed(12345);
}

EngineTest::~EngineTest() { m_Engine.reset(); }

} // namespace testing_support
