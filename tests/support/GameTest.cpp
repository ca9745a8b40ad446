#include "support/GameTest.h"

#include "character/ConsumableDatabase.h"
#include "character/PlayerData.h"
#include "content/GameContent.h"
#include "platform/settings/SettingsStore.h"
#include "track/CharacterDatabase.h"
#include "track/Coin.h"
#include "track/Pooler.h"
#include "track/ThemeDatabase.h"

namespace testing_support {

namespace {

void ForgetGameState() {
    PlayerData::DiscardInstance();
    ConsumableDatabase::DiscardDictionary();
    Coin::coinPool.reset();
    ThemeDatabase::DiscardCatalogue();
    CharacterDatabase::DiscardCatalogue();
}

} // namespace

GameTest::GameTest() {
    ForgetGameState();
    engine().AddSystem(std::make_unique<platform::SettingsStore>(m_Data.Path() / "settings.json"));
    content::NameEngineValues(engine());
}

GameTest::~GameTest() { ForgetGameState(); }

platform::SettingsStore& GameTest::store() { return *engine().FindSystem<platform::SettingsStore>(); }

} // namespace testing_support
