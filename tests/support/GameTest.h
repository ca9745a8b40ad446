#pragma once

#include "support/EngineTest.h"

class GameSession;

namespace platform {
class SettingsStore;
}

namespace testing_support {

// An engine test with a settings store on disk in the test's data folder and the layer names and shader
// values of the game. Its engine's game session starts empty, as a fresh program's does: no player
// record, no catalogues, no coin pool.
class GameTest : public EngineTest {
protected:
    GameTest();
    // A new engine with the settings store of the same data folder.
    void Restart();

    platform::SettingsStore& store();
    // Reset() plays a restart of the program within the test.
    GameSession& session();

private:
    void Install();
};

} // namespace testing_support
