#include "character/PlayerData.h"

#include "character/TEMPMissionBase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/Json.h"
#include "platform/settings/SettingsStore.h"
#include "track/CharacterDatabase.h"
#include "track/MusicPlayer.h"
#include "track/ThemeDatabase.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

using platform::Json;
using platform::Log;
using platform::SettingsStore;
using platform::SettingValue;

SessionPtr<PlayerData> PlayerData::m_Instance;

namespace {

// Looked up on every use: the store belongs to the engine, and the record to the engine's game session.
SettingsStore* Store() {
    platform::Engine* engine = platform::Engine::TryCurrent();
    // Null both without an engine and without a store in it; Save and Read log that and leave
    // everything as it is.
    return engine ? engine->FindSystem<SettingsStore>() : nullptr;
}

std::string Indexed(std::string_view prefix, int32_t index) { return std::string(prefix) + std::to_string(index); }

bool TryInt(const SettingsStore& store, const std::string& key, int32_t& out) {
    // TypeOf holds no value for a missing key, so this one comparison turns away missing keys and
    // wrong types alike, leaving `out` untouched.
    if (store.TypeOf(key) != SettingValue::Type::Int) return false;
    out = store.GetInt(key);
    return true;
}

bool TryString(const SettingsStore& store, const std::string& key, std::string& out) {
    if (store.TypeOf(key) != SettingValue::Type::String) return false;
    out = store.GetString(key);
    return true;
}

// Keys every complete save holds. One missing or of another type reads as the store's default (0, 0.0,
// empty text), with a warning; one of another type is then stored as that default, the value in use.
bool WarnUnreadable(const SettingsStore& store, const std::string& key, const char* expected) {
    auto type = store.TypeOf(key);
    if (!type) {
        Log::Warning("The saved game has no \"{}\": it reads as the default", key);
        return false;
    }
    Log::Warning("The saved game's \"{}\" is a {}, not {}: it reads as the default", key,
                 platform::SettingTypeName(*type), expected);
    return true;
}

int32_t ExpectInt(SettingsStore& store, const std::string& key) {
    int32_t value = 0;
    if (!TryInt(store, key, value) && WarnUnreadable(store, key, "an int")) store.SetInt(key, value);
    return value;
}

float ExpectFloat(SettingsStore& store, const std::string& key) {
    if (store.TypeOf(key) == SettingValue::Type::Float) return store.GetFloat(key);
    if (WarnUnreadable(store, key, "a float")) store.SetFloat(key, 0.0f);
    return 0.0f;
}

std::string ExpectString(SettingsStore& store, const std::string& key) {
    std::string value;
    if (!TryString(store, key, value) && WarnUnreadable(store, key, "a string")) store.SetString(key, value);
    return value;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view k_Space = " \t\n\r\f\v";
    size_t first = text.find_first_not_of(k_Space);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(k_Space);
    return text.substr(first, last - first + 1);
}

// Decimal digits with an optional sign, white space around them allowed.
std::optional<int64_t> ParseInt64(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a minus but no plus, so a leading plus is dropped first. The test for a
    // following minus keeps "+-5" from being read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number beyond 64 bits sets the error, and trailing characters as in "12x" leave the end
    // short of the text; both give no value.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// A currency that cannot be read keeps the value in memory rather than dropping to nothing: a later
// save would otherwise write the loss back. The store then holds the value kept, so that what it shows
// is what the game uses.
void ReadCurrency(SettingsStore& store, const std::string& key, int64_t& field) {
    std::string text;
    if (!TryString(store, key, text)) {
        Log::Error("The saved game's \"{}\" is missing or not text: keeping {}", key, field);
    } else if (auto value = ParseInt64(text)) {
        field = *value;
        return;
    } else {
        Log::Error("The saved game's \"{}\" is not a whole number that fits 64 bits: keeping {}", key, field);
    }
    store.SetString(key, std::to_string(field));
}

// A selection read as another type, or corrected, is stored as the one in use.
void StoreSelection(SettingsStore& store, const std::string& key, int32_t inUse) {
    if (store.TypeOf(key) != SettingValue::Type::Int || store.GetInt(key) != inUse) store.SetInt(key, inUse);
}

// The count of a stored list, kept between 0 and the cap so that a damaged count can neither skip the
// list's reading in a strange way nor make it run for billions of keys. The stored count is left as it
// is: the next save writes the count of what was read.
int32_t ReadCount(const SettingsStore& store, const std::string& key) {
    int32_t count = 0;
    if (!TryInt(store, key, count)) WarnUnreadable(store, key, "an int");
    if (count < 0) {
        Log::Error("The saved game's \"{}\" count is negative ({}): no entries are read", key, count);
        return 0;
    }
    if (count > PlayerData::k_MaxStoredEntries) {
        Log::Error("The saved game's \"{}\" count {} is beyond {}: only the first {} entries are read", key, count,
                   PlayerData::k_MaxStoredEntries, PlayerData::k_MaxStoredEntries);
        return PlayerData::k_MaxStoredEntries;
    }
    return count;
}

// Entries whose keys are missing are reported in one line per list, naming the first.
struct MissingEntries {
    const char* list;
    int32_t count = 0;
    std::string first;

    void Add(std::string key) {
        if (count++ == 0) first = std::move(key);
    }
    void Report() const {
        if (count > 0) {
            Log::Error("Saved {} entries missing or of another type: {} (first: \"{}\"); they are left out", list, count,
                       first);
        }
    }
};

// Reads a stored list: its count under `countKey`, then for each entry i the keys `firstPrefix`i and
// `secondPrefix`i, read by `readFirst` and `readSecond` and handed to `take(i, first, second)`. An entry
// with a key missing or of another type is left out; those are reported in one line for the list.
template <class First, class Second, class Take>
void ReadIndexedList(const SettingsStore& store, const char* list, const std::string& countKey,
                     std::string_view firstPrefix, std::string_view secondPrefix,
                     bool (*readFirst)(const SettingsStore&, const std::string&, First&),
                     bool (*readSecond)(const SettingsStore&, const std::string&, Second&), Take take) {
    MissingEntries missing{list};
    int32_t count = ReadCount(store, countKey);
    for (int32_t i = 0; i < count; ++i) {
        std::string firstKey = Indexed(firstPrefix, i);
        std::string secondKey = Indexed(secondPrefix, i);
        First first{};
        Second second{};
        if (!readFirst(store, firstKey, first)) {
            missing.Add(firstKey);
            continue;
        }
        if (!readSecond(store, secondKey, second)) {
            missing.Add(secondKey);
            continue;
        }
        take(i, std::move(first), std::move(second));
    }
    missing.Report();
}

// The kind isn't part of this text: it goes under its own "missionsType" key, which Read needs
// first to make the right object. State such as the pickup mission's last coin count isn't stored
// either, since RunStart resets it.
std::string MissionJson(const MissionBase& mission) {
    Json::Value state = Json::Value::object();
    state["progress"] = Json::Float(mission.progress);
    state["max"] = Json::Float(mission.max);
    state["reward"] = mission.reward;
    return Json::Write(state);
}

std::optional<TEMPMissionBase> ParseMission(const std::string& text) {
    auto parsed = Json::Parse(text);
    TEMPMissionBase state;
    // All three fields must be readable. One missing field rejects the whole mission, so Read
    // never has to deal with a half-filled state.
    if (!parsed || !Json::Read(*parsed, "progress", state.progress) || !Json::Read(*parsed, "max", state.max) ||
        !Json::Read(*parsed, "reward", state.reward)) {
        return std::nullopt;
    }
    return state;
}

std::map<ConsumableType, int32_t> ReadConsumables(const SettingsStore& store) {
    std::map<ConsumableType, int32_t> consumables;
    ReadIndexedList(store, "power-up", "consumables", "consumablesKey", "consumablesVal", TryInt, TryInt,
                    [&consumables](int32_t, int32_t kind, int32_t owned) {
                        // A kind is only ever stored with stock; a count below 1 would make Consume go negative.
                        if (owned < 1) {
                            Log::Error("The saved power-up kind {} has a count of {}: it is left out", kind, owned);
                            return;
                        }
                        if (!consumables.emplace(static_cast<ConsumableType>(kind), owned).second) {
                            Log::Error("The saved power-up kind {} is stored twice: the first count is kept", kind);
                        }
                    });
    return consumables;
}

std::vector<HighscoreEntry> ReadHighscores(const SettingsStore& store) {
    std::vector<HighscoreEntry> highscores;
    ReadIndexedList(store, "highscore", "highscores", "highscoresKey", "highscoresVal", TryString, TryInt,
                    [&highscores](int32_t, std::string name, int32_t score) {
                        highscores.push_back(HighscoreEntry{std::move(name), score});
                    });
    return highscores;
}

// A mission that cannot be read is left out; Create tops the list up with new missions.
std::vector<std::unique_ptr<MissionBase>> ReadMissions(const SettingsStore& store) {
    constexpr std::string_view k_StatePrefix = "missions";
    std::vector<std::unique_ptr<MissionBase>> missions;
    ReadIndexedList(store, "mission", "missions", "missionsType", k_StatePrefix, TryInt, TryString,
                    [&missions, k_StatePrefix](int32_t i, int32_t type, std::string text) {
                        std::unique_ptr<MissionBase> mission = MissionBase::GetNewMissionFromType(static_cast<MissionType>(type));
                        if (!mission) {
                            Log::Error("The saved mission {} has the unknown type {}: it is left out", i, type);
                            return;
                        }
                        auto state = ParseMission(text);
                        if (!state) {
                            Log::Error("The saved mission {} (\"{}\") is not a JSON object with progress, max and reward: "
                                       "it is left out",
                                       i, Indexed(k_StatePrefix, i));
                            return;
                        }
                        mission->progress = state->progress;
                        mission->max = state->max;
                        mission->reward = state->reward;
                        missions.push_back(std::move(mission));
                    });
    return missions;
}

// Whether a run can be made with the character or theme of this name. Before the catalogue is built (or
// when it is empty) it can't be asked, and any name passes.
bool KnownCharacter(const std::string& name) {
    const auto* catalogue = CharacterDatabase::dictionary();
    if (!catalogue || catalogue->empty()) return !name.empty();
    return CharacterDatabase::GetCharacter(name) != nullptr;
}

bool KnownTheme(const std::string& name) {
    const auto* catalogue = ThemeDatabase::dictionnary();
    if (!catalogue || catalogue->empty()) return !name.empty();
    return ThemeDatabase::GetThemeData(name) != nullptr;
}

// Points `index` at an owned entry a run can be made with: the stored one when it is, else the first
// owned one that is, else `starting` (added to the list when it is not in it). The list itself keeps
// what it holds, names this build does not know included. A correction is logged.
void CorrectSelection(const char* key, std::vector<std::string>& owned, int32_t& index,
                      bool (*known)(const std::string&), const std::string& starting) {
    // The bounds are tested before the name is looked up, so any stored index can be passed in,
    // negative ones included.
    auto playable = [&](int32_t i) { return i >= 0 && static_cast<size_t>(i) < owned.size() && known(owned[i]); };
    if (playable(index)) return;
    // Searches from the front: with owned names A and B, a stored index of 7 and only B known,
    // this stops at 1.
    int32_t chosen = 0;
    while (static_cast<size_t>(chosen) < owned.size() && !playable(chosen)) ++chosen;
    if (static_cast<size_t>(chosen) == owned.size()) {
        // The list codec's form of an empty list is one empty name.
        if (owned.size() == 1 && owned[0].empty()) owned.clear();
        auto found = std::find(owned.begin(), owned.end(), starting);
        // insert may move the vector's storage, so its returned iterator replaces the old one
        // before the index is worked out from it.
        if (found == owned.end()) found = owned.insert(owned.end(), starting);
        chosen = static_cast<int32_t>(found - owned.begin());
    }
    Log::Warning("The saved game's \"{}\" {} does not select anything playable among [{}]: it now selects {} (\"{}\")",
                 key, index, PlayerData::TOString(owned), chosen, owned[static_cast<size_t>(chosen)]);
    index = chosen;
}

} // namespace

PlayerData& PlayerData::EnsureInstance() {
    if (!m_Instance) {
        m_Instance = std::make_unique<PlayerData>();
        // Runs when the record is first made, not on later calls that find it already there.
        if (MusicPlayer* music = MusicPlayer::instance()) music->LoadCharacterAndThemeData();
    }
    return *m_Instance;
}

void PlayerData::Create() {
    // Has to be asked before EnsureInstance, after which the pointer is always set.
    bool made = !m_Instance;
    PlayerData& record = EnsureInstance();
    SettingsStore* store = Store();
    // Without a store this also takes the new-game branch: the record is then set up in memory and
    // Save just logs that it can't be stored.
    if (store && store->HasKey("FIRST")) {
        // Every load of the main scene reads the store again; the log tells of the saved game once.
        if (made) Log::Info("Reading the saved game");
        record.Read();
    } else {
        Log::Info("No saved game yet: starting a new one");
        NewSave();
    }
    // Replaces missions that Read had to leave out. After NewSave it changes nothing, and missions
    // added here reach the store with the next Save.
    record.CheckMissionsCount();
}

// Resets what is owned, the selections, the currencies and the missions, then stores the result at
// once. Highscores, the previous name and the volumes aren't touched, so starting over on a live
// record carries them on.
void PlayerData::NewSave() {
    PlayerData& record = EnsureInstance();
    record.characters.clear();
    record.themes.clear();
    record.missions.clear();
    record.characterAccessories.clear();
    record.consumables.clear();
    record.usedCharacter = 0;
    record.usedTheme = 0;
    record.usedAccessory = -1;
    record.coins = 20000;
    record.premium = 20;
    record.characters.push_back(k_StartingCharacter);
    record.themes.push_back(k_StartingTheme);
    // Comes before Save so that the first stored game already holds its missions.
    record.CheckMissionsCount();
    record.Save();
}

void PlayerData::Save() {
    SettingsStore* store = Store();
    if (!store) {
        Log::Error("There is no settings store: the game is not saved");
        return;
    }
    // The currencies are 64-bit and the store's ints are read back as 32-bit, so they are stored
    // as text to keep their full range.
    store->SetString("coins", std::to_string(coins));
    store->SetString("premium", std::to_string(premium));
    store->SetString("previousName", previousName);
    store->SetInt("usedCharacter", usedCharacter);
    store->SetInt("usedTheme", usedTheme);
    store->SetFloat("masterVolume", masterVolume);
    store->SetFloat("musicVolume", musicVolume);
    store->SetFloat("masterSFXVolume", masterSFXVolume);
    store->SetString("characters", TOString(characters));
    store->SetString("characterAccessories", TOString(characterAccessories));
    store->SetString("themes", TOString(themes));

    // The count decides how many indexed keys Read looks at. When a list shrinks, its old
    // higher-numbered keys stay in the store but are no longer read.
    store->SetInt("consumables", static_cast<int32_t>(consumables.size()));
    int32_t i = 0;
    // Keys are numbered by position, not by kind: two of kind 1 followed by one of kind 4 give
    // Key0 = 1, Val0 = 2, Key1 = 4, Val1 = 1.
    for (const auto& [type, count] : consumables) {
        store->SetInt(Indexed("consumablesKey", i), static_cast<int32_t>(type));
        store->SetInt(Indexed("consumablesVal", i), count);
        ++i;
    }

    store->SetInt("highscores", static_cast<int32_t>(highscores.size()));
    for (i = 0; i < static_cast<int32_t>(highscores.size()); ++i) {
        store->SetString(Indexed("highscoresKey", i), highscores[i].name);
        store->SetInt(Indexed("highscoresVal", i), highscores[i].score);
    }

    store->SetInt("missions", static_cast<int32_t>(missions.size()));
    for (i = 0; i < static_cast<int32_t>(missions.size()); ++i) {
        store->SetInt(Indexed("missionsType", i), static_cast<int32_t>(missions[i]->GetMissionType()));
        store->SetString(Indexed("missions", i), MissionJson(*missions[i]));
    }

    // Create takes this key as the sign that a saved game exists, whatever its value. It is set
    // before the flush together with the rest of the record.
    store->SetString("FIRST", "YES");
    store->Flush();
}

void PlayerData::Read() {
    SettingsStore* found = Store();
    if (!found) {
        Log::Error("There is no settings store: the saved game can't be read");
        return;
    }
    SettingsStore& store = *found;

    ReadCurrency(store, "coins", coins);
    ReadCurrency(store, "premium", premium);
    previousName = ExpectString(store, "previousName");
    usedCharacter = ExpectInt(store, "usedCharacter");
    usedTheme = ExpectInt(store, "usedTheme");
    masterVolume = ExpectFloat(store, "masterVolume");
    musicVolume = ExpectFloat(store, "musicVolume");
    masterSFXVolume = ExpectFloat(store, "masterSFXVolume");
    characters = GETList(ExpectString(store, "characters"));
    characterAccessories = GETList(ExpectString(store, "characterAccessories"));
    themes = GETList(ExpectString(store, "themes"));
    CorrectSelection("usedCharacter", characters, usedCharacter, KnownCharacter, k_StartingCharacter);
    CorrectSelection("usedTheme", themes, usedTheme, KnownTheme, k_StartingTheme);
    StoreSelection(store, "usedCharacter", usedCharacter);
    StoreSelection(store, "usedTheme", usedTheme);

    consumables = ReadConsumables(store);
    highscores = ReadHighscores(store);
    missions = ReadMissions(store);
}

void PlayerData::Add(ConsumableType type) {
    // A kind not yet owned starts from 0 here, so its first one gives a count of 1.
    consumables[type] += 1;
    Save();
}

void PlayerData::Consume(ConsumableType type) {
    auto it = consumables.find(type);
    if (it == consumables.end()) return;
    // Using the last one removes the kind, which keeps the rule that every kind in the map has
    // stock. The stored list then leaves it out too.
    if (--it->second <= 0) consumables.erase(it);
    Save();
}

// Like the two below, this neither saves nor looks for duplicates. Adding at the end keeps the
// selected index pointing at the same entry.
void PlayerData::AddCharacter(std::string name) { characters.push_back(std::move(name)); }

void PlayerData::AddTheme(std::string theme) { themes.push_back(std::move(theme)); }

void PlayerData::AddAccessory(std::string name) { characterAccessories.push_back(std::move(name)); }

// Two is the minimum, not a cap: a list that already holds a third mission is left alone.
void PlayerData::CheckMissionsCount() {
    while (missions.size() < 2) AddMission();
}

void PlayerData::AddMission() {
    // The draw spans the real kinds, 0 to 4, for which the factory returns an object, so the
    // result is used without a null check. A new kind needs this range widened as well as a case
    // in the factory. Two missions of the same kind may be drawn.
    auto type = static_cast<MissionType>(platform::Engine::Current().Random().Range(0, 5));
    std::unique_ptr<MissionBase> mission = MissionBase::GetNewMissionFromType(type);
    mission->Created();
    missions.push_back(std::move(mission));
}

// Must run before the first UpdateMissions of a run: the pickup mission, for one, adds the
// difference from a coin count that is reset here.
void PlayerData::StartRunMissions(TrackManager* manager) {
    for (const auto& mission : missions) mission->RunStart(manager);
}

void PlayerData::UpdateMissions(TrackManager* manager) {
    for (const auto& mission : missions) mission->Update(manager);
}

bool PlayerData::AnyMissionComplete() const {
    return std::any_of(missions.begin(), missions.end(), [](const auto& mission) { return mission->isComplete(); });
}

void PlayerData::ClaimMission(MissionBase* mission) {
    if (!mission) return;
    Credit(premium, mission->reward);
    auto it = std::find_if(missions.begin(), missions.end(), [mission](const auto& held) { return held.get() == mission; });
    if (it != missions.end()) missions.erase(it);
    CheckMissionsCount();
    Save();
}

// Binary search in a list sorted highest first, returning the index from 0 where the score
// belongs. With 90, 70, 50, 30 and a score of 60, it passes 70, stops before 50 and returns 2. An
// equal score returns the index of a matching entry, so a tie goes in ahead of it. A score below
// all others gives the list's size, and an empty list gives 0.
int32_t PlayerData::GetScorePlace(int32_t score) const {
    int32_t lo = 0;
    int32_t hi = static_cast<int32_t>(highscores.size()) - 1;
    while (lo <= hi) {
        int32_t mid = lo + (hi - lo) / 2;
        int32_t held = highscores[mid].score;
        if (held == score) return mid;
        if (score > held) {
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

void PlayerData::InsertScore(int32_t score, std::string name) {
    int32_t place = GetScorePlace(score);
    // Inserting at the found place keeps the order the search relies on. In a full table a score
    // below all others goes in last and is dropped again by the trim that follows.
    highscores.insert(highscores.begin() + place, HighscoreEntry{std::move(name), score});
    while (highscores.size() > k_MaxHighscores) highscores.pop_back();
}

// Nothing is escaped, so a name containing a comma would come back from GETList as two names, and
// spaces around a name are lost there.
std::string PlayerData::TOString(const std::vector<std::string>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ',';
        text += list[i];
    }
    return text;
}

std::vector<std::string> PlayerData::GETList(std::string_view text) {
    std::vector<std::string> list;
    while (true) {
        size_t comma = text.find(',');
        // Without a comma, find returns npos and substr takes the rest of the text. Empty pieces
        // are kept: "a, b,,c" gives a, b, an empty name and c, and empty text gives one empty
        // name, which CorrectSelection allows for.
        list.emplace_back(Trim(text.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return list;
}

void PlayerData::Credit(int64_t& balance, int64_t amount) {
    if (amount <= 0) return;
    balance = balance > std::numeric_limits<int64_t>::max() - amount ? std::numeric_limits<int64_t>::max() : balance + amount;
}
