// The player record's reader on any store: keys of the save with values of any type and content. It never
// crashes, leaves the record playable (its selections index what it owns, at least two missions, no power-up
// without stock), and what it saves it reads back unchanged.
#include "character/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "session/GameSession.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using platform::SettingsStore;

namespace {

const char* const k_Keys[] = {
    "coins", "premium", "previousName", "usedCharacter", "usedTheme", "masterVolume", "musicVolume",
    "masterSFXVolume", "characters", "characterAccessories", "themes", "consumables", "highscores", "missions",
    "FIRST",
};
// Fill appends a digit from 0 to 3 to these, giving keys such as consumablesKey2.
const char* const k_IndexedKeys[] = {"consumablesKey", "consumablesVal", "highscoresKey", "highscoresVal",
                                     "missionsType", "missions"};

// Built once and kept for all inputs, so what one input leaves in the session or the store has to
// be cleared before the next. The engine owns the store; the pointer only gives access to it.
struct World {
    World() {
        platform::Log::SetEcho(false);
        store = &engine.AddSystem(std::make_unique<SettingsStore>());
    }
    platform::Engine engine;
    SettingsStore* store = nullptr;
};

// Each turn takes at least one byte, so the loop ends. The value's type is drawn apart from the
// key, so coins may well hold a string. If the bytes run out midway, the provider returns the
// lowest value of each range and the turn still completes.
void Fill(FuzzedDataProvider& input, SettingsStore& store) {
    while (input.remaining_bytes() > 0) {
        std::string key = input.ConsumeBool() ? k_Keys[input.ConsumeIntegralInRange<size_t>(0, std::size(k_Keys) - 1)]
                                              : std::string(k_IndexedKeys[input.ConsumeIntegralInRange<size_t>(
                                                    0, std::size(k_IndexedKeys) - 1)]) +
                                                    std::to_string(input.ConsumeIntegralInRange(0, 3));
        switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0: store.SetInt(key, input.ConsumeIntegral<int32_t>()); break;
        case 1: store.SetFloat(key, input.ConsumeFloatingPoint<float>()); break;
        default: store.SetString(key, input.ConsumeRandomLengthString(64)); break;
        }
    }
    // Written last, so that it replaces whatever the loop stored under the same key.
    store.SetString("FIRST", "YES");
}

// An empty list fails for every index, so the record must own at least one character and one
// theme, and the selected names must not be empty. Having no consumables passes.
void CheckPlayable(const PlayerData& record) {
    auto indexes = [](int32_t index, const std::vector<std::string>& list) {
        return index >= 0 && static_cast<size_t>(index) < list.size() && !list[static_cast<size_t>(index)].empty();
    };
    if (!indexes(record.usedCharacter, record.characters) || !indexes(record.usedTheme, record.themes)) std::abort();
    if (record.missions.size() < 2) std::abort();
    for (const auto& [kind, count] : record.consumables) {
        if (count < 1) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    SettingsStore& store = *world.store;
    GameSession::Of(world.engine).Reset();
    store.DeleteAll();
    FuzzedDataProvider input(data, size);
    Fill(input, store);

    PlayerData::Create();
    PlayerData& record = *PlayerData::instance();
    CheckPlayable(record);
    record.Save();
    // The reference is the store after the first save, not the raw input: loading may change bad
    // values once, but a second load and save must then leave every entry as it is.
    platform::SettingEntries saved = store.Entries();
    PlayerData::Create();
    CheckPlayable(*PlayerData::instance());
    PlayerData::instance()->Save();
    if (!(store.Entries() == saved)) std::abort();
    return 0;
}
