#include "support/GameTest.h"

#include "character/ConsumableDatabase.h"
#include "character/PlayerData.h"
#include "platform/settings/SettingsStore.h"
#include "track/Coin.h"
#include "track/Pooler.h"

namespace testing_support {

namespace {

void ForgetGameState() {
    PlayerData::DiscardInstance();
    ConsumableDatabase::DiscardDictionary();
    Coin::coinPool.reset();
}

} // namespace

GameTest::GameTest() {
    ForgetGameState();
    engine().AddSystem(std::make_unique<platform::SettingsStore>(m_Data.Path() / "settings.json"));
}

GameTest::~GameTest() { ForgetGameState(); }

platform::SettingsStore& GameTest::store() { return *engine().FindSystem<platform::SettingsStore>(); }

} // namespace testing_support
