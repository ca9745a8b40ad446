#pragma once

#include "support/EngineTest.h"

namespace platform {
class SettingsStore;
}

namespace testing_support {

// An engine test with the game's process-wide state as a fresh program has it: a settings store on disk
// in the test's data folder, no player record, no catalogues, no coin pool.
class GameTest : public EngineTest {
protected:
    GameTest();
    ~GameTest() override;

    platform::SettingsStore& store();
};

} // namespace testing_support
