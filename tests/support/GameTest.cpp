/*
 * Puts the settings store and the content's engine values into each engine a test runs on, at
 * construction and again after a restart.
 */
#include "support/GameTest.h"

#include "content/GameContent.h"
#include "platform/settings/SettingsStore.h"
#include "session/GameSession.h"

namespace testing_support {

GameTest::GameTest() { Install(); }

void GameTest::Restart() {
    // Must come first, since Install() works on the new engine.
    EngineTest::Restart();
    Install();
}

void GameTest::Install() {
    engine().AddSystem(std::make_unique<platform::SettingsStore>(m_Data.Path() / "settings.json"));
    content::NameEngineValues(engine());
}

platform::SettingsStore& GameTest::store() { return *engine().FindSystem<platform::SettingsStore>(); }

GameSession& GameTest::session() { return GameSession::Of(engine()); }

} // namespace testing_support
