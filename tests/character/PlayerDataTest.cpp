/*
 * Checks how the player record goes to the settings store and back, and the rules for changing it.
 * Many tests fill the store with a hand-written saved game, call PlayerData::Create to read it
 * into the one shared record, then look at the record, the store or the file on disk. Create reads
 * what is stored at that moment, so the store has to be filled or damaged before the call. The
 * record outlives a second Create, which gives the damage tests known values to fall back on. The
 * list codec, score order and credit tests work without a store.
 */
#include "character/PlayerData.h"

#include "platform/settings/SettingsFile.h"
#include "platform/settings/SettingsStore.h"
#include "session/GameSession.h"
#include "support/GameTest.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>

using platform::LogLevel;
using platform::SettingEntries;
using platform::SettingsStore;
using platform::SettingValue;

namespace {

// lowest() is the most negative finite float; min() would be the smallest positive normal one. A
// new save holds it for all three volumes, so it has to come through the file unchanged.
constexpr float k_Lowest = std::numeric_limits<float>::lowest();

SettingValue S(std::string text) { return SettingValue::String(std::move(text)); }
SettingValue I(int32_t value) { return SettingValue::Int(value); }
SettingValue F(float value) { return SettingValue::Float(value); }

// One line per entry, so that a mismatch shows the key, the type and both values.
std::string Show(const SettingEntries& entries) {
    std::string text;
    for (const auto& [key, value] : entries) {
        // The type goes in the line because an Int and a Float of equal value can print alike.
        text += key + " " + platform::SettingTypeName(value.type) + " ";
        switch (value.type) {
        case SettingValue::Type::Int: text += std::to_string(value.intValue); break;
        // fmt writes the shortest digits that read back as the same float, so values that differ
        // in the last bit still show differently; std::to_string would stop at six decimals.
        case SettingValue::Type::Float: text += fmt::format("{}", value.floatValue); break;
        case SettingValue::Type::String: text += "\"" + value.stringValue + "\""; break;
        }
        text += "\n";
    }
    return text;
}

// Writes the entries in the order given, each through the setter of its type, since the tests
// compare the store's order as well. It does not empty the store first: keys that are not among
// the entries stay, so a test that needs an exact state calls DeleteAll before it.
void Fill(SettingsStore& store, const SettingEntries& entries) {
    for (const auto& [key, value] : entries) {
        switch (value.type) {
        case SettingValue::Type::Int: store.SetInt(key, value.intValue); break;
        case SettingValue::Type::Float: store.SetFloat(key, value.floatValue); break;
        case SettingValue::Type::String: store.SetString(key, value.stringValue); break;
        }
    }
}

// A stored game written by hand from the save format: every key in the order a save writes it, with a
// power-up pair left over from a longer list (index 2 beyond the count of 2), which stays as it is.
const SettingEntries k_StoredGame = {
    {"coins", S("123456789012")},
    {"premium", S("37")},
    {"previousName", S("Ann, the runner")},
    {"usedCharacter", I(1)},
    {"usedTheme", I(1)},
    {"masterVolume", F(k_Lowest)},
    {"musicVolume", F(-12.5f)},
    {"masterSFXVolume", F(0.0f)},
    {"characters", S("Tiny Cat,Rubbish Raccoon")},
    {"characterAccessories", S("Rubbish Raccoon:Safety")},
    {"themes", S("Day Mode,NightTime")},
    {"consumables", I(2)},
    {"consumablesKey0", I(1)},
    {"consumablesVal0", I(3)},
    {"consumablesKey1", I(4)},
    {"consumablesVal1", I(1)},
    {"consumablesKey2", I(2)},
    {"consumablesVal2", I(5)},
    {"highscores", I(3)},
    {"highscoresKey0", S("Ann")},
    {"highscoresVal0", I(4210)},
    {"highscoresKey1", S("Tiny Cat")},
    {"highscoresVal1", I(1800)},
    {"highscoresKey2", S("Bo")},
    {"highscoresVal2", I(950)},
    {"missions", I(2)},
    {"missionsType0", I(1)},
    {"missions0", S(R"({"progress":250.0,"max":1000.0,"reward":1})")},
    {"missionsType1", I(3)},
    {"missions1", S(R"({"progress":12.75,"max":75.0,"reward":3})")},
    {"FIRST", S("YES")},
};

// Pairs compare by name and score both, whereas HighscoreEntry::CompareTo looks at the score alone
// and would miss a wrong name.
std::vector<std::pair<std::string, int32_t>> Scores(const PlayerData& record) {
    std::vector<std::pair<std::string, int32_t>> scores;
    for (const HighscoreEntry& entry : record.highscores) scores.emplace_back(entry.name, entry.score);
    return scores;
}

// Puts the record on top of the store and data folder that come with GameTest. With an empty store
// Created makes a new save; with a filled one it reads what is there.
class PlayerDataTest : public testing_support::GameTest {
protected:
    PlayerData& Created() {
        PlayerData::Create();
        return *PlayerData::instance();
    }
    // The store is filled first because Create reads it at once; filled afterwards, the record
    // would hold a new save's values.
    PlayerData& CreatedFromStoredGame() {
        Fill(store(), k_StoredGame);
        return Created();
    }
    // Loads settings.json afresh instead of asking the store, so it shows only what has been
    // flushed to the file.
    SettingEntries OnDisk() const { return platform::SettingsFile(m_Data.Path() / "settings.json").Load().entries; }
};

TEST_F(PlayerDataTest, FirstStartWritesACompleteNewSave) {
    PlayerData& record = Created();

    // These 14 entries have fixed values. The 5 more counted below are a type and a state for each
    // of the two missions, whose kinds are not fixed, and FIRST at the end.
    const SettingEntries expected = {
        {"coins", S("20000")},          {"premium", S("20")},           {"previousName", S("Tiny Cat")},
        {"usedCharacter", I(0)},        {"usedTheme", I(0)},            {"masterVolume", F(k_Lowest)},
        {"musicVolume", F(k_Lowest)},   {"masterSFXVolume", F(k_Lowest)}, {"characters", S("Tiny Cat")},
        {"characterAccessories", S("")}, {"themes", S("Day Mode")},      {"consumables", I(0)},
        {"highscores", I(0)},           {"missions", I(2)},
    };
    const SettingEntries& entries = store().Entries();
    // Asserted, because the indexing below runs up to entry 17 and would leave the list if it were
    // too short.
    ASSERT_EQ(entries.size(), expected.size() + 5);
    EXPECT_EQ(Show(SettingEntries(entries.begin(), entries.begin() + expected.size())), Show(expected));
    EXPECT_EQ(Show({entries.back()}), Show({{"FIRST", S("YES")}}));

    // Each new mission has one of its kind's four targets, paying 1 to 4 by difficulty.
    const std::vector<std::vector<float>> targets = {
        {500, 1000, 1500, 2000}, {1000, 2000, 3000, 4000}, {20, 50, 75, 100}, {20, 30, 75, 150}, {3, 5, 8, 10}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Each mission takes two entries behind the fixed ones: mission 0 is at 14 and 15, mission
        // 1 at 16 and 17.
        const auto& [typeKey, type] = entries[expected.size() + 2 * i];
        const auto& [stateKey, state] = entries[expected.size() + 2 * i + 1];
        EXPECT_EQ(typeKey, "missionsType" + std::to_string(i));
        EXPECT_EQ(stateKey, "missions" + std::to_string(i));
        ASSERT_EQ(type.type, SettingValue::Type::Int);
        // The type picks a row of targets and the reward a column, so both are asserted to be in
        // range before they are used as indexes.
        ASSERT_GE(type.intValue, 0);
        ASSERT_LE(type.intValue, 4);
        // An ordered_json keeps the members in the order they were written; the plain json type
        // would sort them by name and hide a changed order.
        auto json = nlohmann::ordered_json::parse(state.stringValue);
        std::vector<std::string> members;
        for (auto it = json.begin(); it != json.end(); ++it) members.push_back(it.key());
        EXPECT_EQ(members, (std::vector<std::string>{"progress", "max", "reward"}));
        EXPECT_EQ(json["progress"].get<double>(), 0.0);
        int reward = json["reward"].get<int>();
        ASSERT_GE(reward, 1);
        ASSERT_LE(reward, 4);
        // The reward is also the difficulty, counted from 1: type 1 with reward 3 must have
        // targets[1][2], which is 3000.
        EXPECT_EQ(json["max"].get<double>(), targets[type.intValue][reward - 1]);
    }

    EXPECT_EQ(record.coins, 20000);
    EXPECT_EQ(record.premium, 20);
    EXPECT_EQ(record.characters, std::vector<std::string>{"Tiny Cat"});
    EXPECT_EQ(record.themes, std::vector<std::string>{"Day Mode"});
    EXPECT_TRUE(record.consumables.empty());
    EXPECT_TRUE(record.characterAccessories.empty());
    EXPECT_TRUE(record.highscores.empty());
    // usedAccessory has no key in the save, so the record alone can show its value.
    EXPECT_EQ(record.usedAccessory, -1);
    // Flushed at once, and the lowest float comes back from the file exactly.
    EXPECT_EQ(Show(OnDisk()), Show(entries));
}

TEST_F(PlayerDataTest, DataResetKeepsHighscoresNameAndVolumesFromMemory) {
    PlayerData& record = CreatedFromStoredGame();
    // Set in memory alone: the store still says -12.5 until it is emptied on the next line, so the
    // -3 checked below can come only from the record.
    record.musicVolume = -3.0f;
    store().DeleteAll();
    // Runs with the store empty and the old record still in memory: the name, volumes and
    // highscores are taken from the record, while coins, power-ups and accessories start over.
    PlayerData::NewSave();

    EXPECT_EQ(store().GetString("coins"), "20000");
    // The fallback of -1 tells a stored 0 from a missing key, as "?" does for the empty string
    // below.
    EXPECT_EQ(store().GetInt("consumables", -1), 0);
    EXPECT_EQ(store().GetString("characterAccessories", "?"), "");
    EXPECT_EQ(store().GetString("previousName"), "Ann, the runner");
    EXPECT_EQ(store().GetFloat("masterVolume"), k_Lowest);
    EXPECT_EQ(store().GetFloat("musicVolume"), -3.0f);
    EXPECT_EQ(store().GetInt("highscores"), 3);
    EXPECT_EQ(store().GetString("highscoresKey2"), "Bo");
    EXPECT_EQ(store().GetInt("highscoresVal2"), 950);
    EXPECT_EQ(store().GetInt("missions"), 2);
}

TEST_F(PlayerDataTest, StoredGameReadsBackAndSavesUnchanged) {
    PlayerData& record = CreatedFromStoredGame();

    EXPECT_EQ(record.coins, 123456789012);
    EXPECT_EQ(record.premium, 37);
    EXPECT_EQ(record.previousName, "Ann, the runner");
    EXPECT_EQ(record.usedCharacter, 1);
    EXPECT_EQ(record.usedTheme, 1);
    EXPECT_EQ(record.masterVolume, k_Lowest);
    EXPECT_EQ(record.musicVolume, -12.5f);
    EXPECT_EQ(record.masterSFXVolume, 0.0f);
    EXPECT_EQ(record.characters, (std::vector<std::string>{"Tiny Cat", "Rubbish Raccoon"}));
    EXPECT_EQ(record.characterAccessories, std::vector<std::string>{"Rubbish Raccoon:Safety"});
    EXPECT_EQ(record.themes, (std::vector<std::string>{"Day Mode", "NightTime"}));
    // Keys 1 and 4 become these kinds. The leftover pair at index 2 is not read, because the count
    // is 2.
    EXPECT_EQ(record.consumables,
              (std::map<ConsumableType, int32_t>{{ConsumableType::COIN_MAG, 3}, {ConsumableType::EXTRALIFE, 1}}));
    EXPECT_EQ(Scores(record), (std::vector<std::pair<std::string, int32_t>>{{"Ann", 4210}, {"Tiny Cat", 1800}, {"Bo", 950}}));
    ASSERT_EQ(record.missions.size(), 2u);
    EXPECT_EQ(record.missions[0]->GetMissionType(), MissionType::PICKUP);
    EXPECT_EQ(record.missions[0]->progress, 250.0f);
    EXPECT_EQ(record.missions[0]->max, 1000.0f);
    EXPECT_EQ(record.missions[0]->reward, 1);
    EXPECT_EQ(record.missions[1]->GetMissionType(), MissionType::SLIDING);
    EXPECT_EQ(record.missions[1]->progress, 12.75f);
    EXPECT_EQ(record.missions[1]->max, 75.0f);
    EXPECT_EQ(record.missions[1]->reward, 3);
    EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error), 0u);

    record.Save();
    // The order counts too, and the leftover pair must still be there: Save writes over its keys
    // in place and does not remove those past the count.
    EXPECT_EQ(Show(store().Entries()), Show(k_StoredGame));
    EXPECT_EQ(Show(OnDisk()), Show(k_StoredGame));
}

TEST_F(PlayerDataTest, CreateRereadsTheStoreButKeepsWhatIsNotStored) {
    PlayerData& record = CreatedFromStoredGame();
    // Stored, so the reread replaces it; the two fields below have no key and keep their values.
    record.coins = 5;
    record.isReRun = true;
    record.usedAccessory = 2;
    PlayerData::Create();

    // The same object is filled again, so pointers and references to the record stay usable after
    // a second Create.
    EXPECT_EQ(PlayerData::instance(), &record);
    EXPECT_EQ(record.coins, 123456789012);
    EXPECT_TRUE(record.isReRun);
    EXPECT_EQ(record.usedAccessory, 2);
}

TEST_F(PlayerDataTest, PowerUpStockChangesAndSaves) {
    using Stock = std::map<ConsumableType, int32_t>;
    struct Case {
        const char* name;
        Stock before;
        bool consume;
        ConsumableType kind;
        Stock after;
        // False when the change must not save at all, which shows as a store left empty.
        bool saved;
    };
    const Case cases[] = {
        {"consuming the last of a kind removes it", {{ConsumableType::COIN_MAG, 1}, {ConsumableType::EXTRALIFE, 2}}, true,
         ConsumableType::COIN_MAG, {{ConsumableType::EXTRALIFE, 2}}, true},
        {"consuming one of several", {{ConsumableType::INVINCIBILITY, 3}}, true, ConsumableType::INVINCIBILITY,
         {{ConsumableType::INVINCIBILITY, 2}}, true},
        {"consuming an absent kind changes nothing", {{ConsumableType::COIN_MAG, 1}}, true,
         ConsumableType::SCORE_MULTIPLAYER, {{ConsumableType::COIN_MAG, 1}}, false},
        {"adding a new kind", {}, false, ConsumableType::SCORE_MULTIPLAYER, {{ConsumableType::SCORE_MULTIPLAYER, 1}}, true},
        {"adding to a kind", {{ConsumableType::EXTRALIFE, 2}}, false, ConsumableType::EXTRALIFE,
         {{ConsumableType::EXTRALIFE, 3}}, true},
    };
    PlayerData& record = Created();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().DeleteAll();
        record.consumables = c.before;
        if (c.consume) {
            record.Consume(c.kind);
        } else {
            record.Add(c.kind);
        }
        EXPECT_EQ(record.consumables, c.after);
        if (!c.saved) {
            EXPECT_TRUE(store().Entries().empty());
            continue;
        }
        EXPECT_EQ(store().GetInt("consumables"), static_cast<int32_t>(c.after.size()));
        Stock stored;
        for (int32_t i = 0; i < store().GetInt("consumables"); ++i) {
            // Rebuilt as a map by way of the stored kinds, so the check does not depend on the
            // order the pairs were written in.
            stored[static_cast<ConsumableType>(store().GetInt("consumablesKey" + std::to_string(i)))] =
                store().GetInt("consumablesVal" + std::to_string(i));
        }
        EXPECT_EQ(stored, c.after);
    }
}

TEST_F(PlayerDataTest, ScoresGoInPlaceAndTheTableKeepsTen) {
    struct Case {
        std::vector<int32_t> table;
        int32_t score;
        // Index where the score goes, which equals the table's length when it belongs at the end;
        // 10 in a full table means it does not get in.
        int32_t place;
        std::vector<int32_t> after;
    };
    const std::vector<int32_t> full = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};
    const Case cases[] = {
        // The search meets 200, then the 100 at index 2: the new entry goes in front of it.
        {{300, 200, 100, 50}, 100, 2, {300, 200, 100, 100, 50}},
        {{}, 7, 0, {7}},
        {{300, 200}, 400, 0, {400, 300, 200}},
        {{300, 200}, 250, 1, {300, 250, 200}},
        {{300, 200}, 10, 2, {300, 200, 10}},
        {full, 50, 10, full},
        {full, 2000, 0, {2000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
        {full, 650, 4, {1000, 900, 800, 700, 650, 600, 500, 400, 300, 200}},
    };
    PlayerData& record = Created();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.table) + " + " + std::to_string(c.score));
        record.highscores.clear();
        for (int32_t score : c.table) record.highscores.push_back({"old", score});
        EXPECT_EQ(record.GetScorePlace(c.score), c.place);
        record.InsertScore(c.score, "new");

        std::vector<int32_t> scores;
        for (const HighscoreEntry& entry : record.highscores) scores.push_back(entry.score);
        EXPECT_EQ(scores, c.after);
        // The place lies outside the table afterwards only when a full table turned the score
        // away: 50 against the full one gives place 10 with a size of 10. With {300, 200} and 10
        // the place is 2 but the table has grown to 3, so the new name is checked there.
        if (c.place < static_cast<int32_t>(record.highscores.size())) {
            EXPECT_EQ(record.highscores[c.place].name, "new");
        } else {
            for (const HighscoreEntry& entry : record.highscores) EXPECT_EQ(entry.name, "old");
        }
    }
}

TEST(HighscoreEntryTest, OrdersByScoreAloneHighestFirst) {
    constexpr int32_t k_Min = std::numeric_limits<int32_t>::min();
    constexpr int32_t k_Max = std::numeric_limits<int32_t>::max();
    // A negative result puts the left entry first, so the higher score gives it; the names differ
    // in each pair and have no say.
    EXPECT_LT((HighscoreEntry{"a", 10}.CompareTo({"b", 5})), 0);
    EXPECT_GT((HighscoreEntry{"a", 5}.CompareTo({"b", 10})), 0);
    EXPECT_EQ((HighscoreEntry{"a", 5}.CompareTo({"b", 5})), 0);
    EXPECT_LT((HighscoreEntry{"a", k_Max}.CompareTo({"b", k_Min})), 0);  // no overflow at the extremes
    EXPECT_GT((HighscoreEntry{"a", k_Min}.CompareTo({"b", k_Max})), 0);
}

TEST(PlayerDataListTest, ListCodecJoinsAndSplitsAtCommas) {
    using List = std::vector<std::string>;
    struct Case {
        std::string text;
        List list;
        // Differs from text where blanks around an item were trimmed on reading; inner blanks and
        // empty items survive both ways.
        std::string writtenBack;
    };
    const Case cases[] = {
        {"Tiny Cat,Rubbish Raccoon", {"Tiny Cat", "Rubbish Raccoon"}, "Tiny Cat,Rubbish Raccoon"},
        {"", {""}, ""},
        {" Day Mode ,\tNightTime\n", {"Day Mode", "NightTime"}, "Day Mode,NightTime"},
        {"a,,b,", {"a", "", "b", ""}, "a,,b,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlayerData::GETList(c.text), c.list);
        EXPECT_EQ(PlayerData::TOString(c.list), c.writtenBack);
    }
    // An empty list and a list of one empty item are written alike, so the text cannot tell them
    // apart: reading it back gives the second.
    EXPECT_EQ(PlayerData::TOString({}), "");
}

TEST_F(PlayerDataTest, ANameWithACommaComesBackAsTwoEntries) {
    PlayerData& record = Created();
    // Nothing escapes the comma on saving, so the text is split there when read, and the blank
    // after it is trimmed away.
    record.AddCharacter("Rubbish, Raccoon");
    record.Save();
    PlayerData::Create();
    EXPECT_EQ(record.characters, (std::vector<std::string>{"Tiny Cat", "Rubbish", "Raccoon"}));
}

TEST_F(PlayerDataTest, MissionStateReadsTheUsualNumberForms) {
    struct Case {
        const char* json;
        float progress;
        float max;
        int32_t reward;
    };
    const Case cases[] = {
        {R"({"progress":0,"max":500,"reward":1})", 0.0f, 500.0f, 1},
        {R"({"progress":1.25e2,"max":5E2,"reward":2.0})", 125.0f, 500.0f, 2},
        {R"({"reward":4, "max":2000.0, "progress":-0.0})", 0.0f, 2000.0f, 4},
        {R"({"progress":0.1,"max":3.0,"reward":1})", 0.1f, 3.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        store().DeleteAll();
        Fill(store(), k_StoredGame);
        // Replaces only the state; the type stored as 1 still makes it a PICKUP mission.
        store().SetString("missions0", c.json);
        PlayerData& record = Created();
        ASSERT_EQ(record.missions.size(), 2u);
        EXPECT_EQ(record.missions[0]->GetMissionType(), MissionType::PICKUP);
        EXPECT_EQ(record.missions[0]->progress, c.progress);
        EXPECT_EQ(record.missions[0]->max, c.max);
        EXPECT_EQ(record.missions[0]->reward, c.reward);
    }
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

// A damaged store is read as far as it can be: each row breaks one thing, and the rest of the record
// (here: the name, the characters and the highscores) still comes back.
TEST_F(PlayerDataTest, DamagedSavesKeepWhatCanBeRead) {
    struct Case {
        const char* name;
        std::function<void(SettingsStore&)> damage;
        std::function<void(const PlayerData&)> check;
        // Part of a warning or error that the second read must log; null when it must log neither.
        const char* logged;
    };
    // The kinds in list order. Types 1 and 3 are stored, so a bad mission 0 leaves SLIDING at the
    // front and a bad mission 1 leaves PICKUP there.
    auto missionKinds = [](const PlayerData& record) {
        std::vector<MissionType> kinds;
        for (const auto& mission : record.missions) kinds.push_back(mission->GetMissionType());
        return kinds;
    };
    const Case cases[] = {
        {"missing coins keep the coins in memory", [](SettingsStore& s) { s.DeleteKey("coins"); },
         [](const PlayerData& r) { EXPECT_EQ(r.coins, 123456789012); }, "\"coins\""},
        {"non-numeric coins", [](SettingsStore& s) { s.SetString("coins", "12abc"); },
         [](const PlayerData& r) { EXPECT_EQ(r.coins, 123456789012); }, "\"coins\""},
        {"coins beyond 64 bits", [](SettingsStore& s) { s.SetString("coins", "99999999999999999999"); },
         [](const PlayerData& r) { EXPECT_EQ(r.coins, 123456789012); }, "\"coins\""},
        {"coins stored as an int", [](SettingsStore& s) { s.SetInt("coins", 5); },
         [](const PlayerData& r) { EXPECT_EQ(r.coins, 123456789012); }, "\"coins\""},
        {"empty premium", [](SettingsStore& s) { s.SetString("premium", ""); },
         [](const PlayerData& r) { EXPECT_EQ(r.premium, 37); }, "\"premium\""},
        {"a huge power-up count reads the pairs there are",
         [](SettingsStore& s) { s.SetInt("consumables", std::numeric_limits<int32_t>::max()); },
         [](const PlayerData& r) { EXPECT_EQ(r.consumables.size(), 3u); }, "beyond 1000"},
        {"a negative power-up count", [](SettingsStore& s) { s.SetInt("consumables", -3); },
         [](const PlayerData& r) { EXPECT_TRUE(r.consumables.empty()); }, "negative"},
        {"a power-up pair without its count", [](SettingsStore& s) { s.DeleteKey("consumablesVal1"); },
         [](const PlayerData& r) { EXPECT_EQ(r.consumables.count(ConsumableType::EXTRALIFE), 0u); },
         "\"consumablesVal1\""},
        {"a power-up with no stock", [](SettingsStore& s) { s.SetInt("consumablesVal1", 0); },
         [](const PlayerData& r) { EXPECT_EQ(r.consumables.count(ConsumableType::EXTRALIFE), 0u); }, "count of 0"},
        {"a power-up kind outside the list is kept", [](SettingsStore& s) { s.SetInt("consumablesKey1", 42); },
         [](const PlayerData& r) { EXPECT_EQ(r.consumables.at(static_cast<ConsumableType>(42)), 1); }, nullptr},
        {"a mission that is not JSON", [&](SettingsStore& s) { s.SetString("missions0", "{\"progress\":25"); },
         [&](const PlayerData& r) { EXPECT_EQ(missionKinds(r).front(), MissionType::SLIDING); }, "mission 0"},
        {"a mission without a target", [&](SettingsStore& s) { s.SetString("missions0", R"({"progress":1,"reward":1})"); },
         [&](const PlayerData& r) { EXPECT_EQ(missionKinds(r).front(), MissionType::SLIDING); }, "mission 0"},
        {"a mission type beyond the kinds", [&](SettingsStore& s) { s.SetInt("missionsType0", 7); },
         [&](const PlayerData& r) { EXPECT_EQ(missionKinds(r).front(), MissionType::SLIDING); }, "unknown type 7"},
        {"a negative mission type", [&](SettingsStore& s) { s.SetInt("missionsType1", -1); },
         [&](const PlayerData& r) { EXPECT_EQ(missionKinds(r).front(), MissionType::PICKUP); }, "unknown type -1"},
        {"a huge mission count", [&](SettingsStore& s) { s.SetInt("missions", 2000000000); },
         [&](const PlayerData& r) { EXPECT_EQ(missionKinds(r), (std::vector{MissionType::PICKUP, MissionType::SLIDING})); },
         "beyond 1000"},
        {"more highscores counted than stored", [](SettingsStore& s) { s.SetInt("highscores", 5); },
         [](const PlayerData&) {}, "highscore entries missing or of another type: 2"},
        {"missing themes own and select the starting theme", [](SettingsStore& s) { s.DeleteKey("themes"); },
         [](const PlayerData& r) {
             // Without the list there is only the starting theme, so the stored index 1 points
             // past its end and falls back to 0.
             EXPECT_EQ(r.themes, std::vector<std::string>{"Day Mode"});
             EXPECT_EQ(r.usedTheme, 0);
         },
         "\"usedTheme\" 1 does not select"},
        {"a selection stored as text", [](SettingsStore& s) { s.SetString("usedCharacter", "1"); },
         [](const PlayerData& r) { EXPECT_EQ(r.usedCharacter, 0); }, "\"usedCharacter\""},
        {"a selected character beyond the list", [](SettingsStore& s) { s.SetInt("usedCharacter", 99); },
         [](const PlayerData& r) { EXPECT_EQ(r.usedCharacter, 0); }, "\"usedCharacter\" 99 does not select"},
        {"a negative selected character", [](SettingsStore& s) { s.SetInt("usedCharacter", -1); },
         [](const PlayerData& r) { EXPECT_EQ(r.usedCharacter, 0); }, "\"usedCharacter\" -1 does not select"},
        {"a selected theme beyond the list", [](SettingsStore& s) { s.SetInt("usedTheme", 99); },
         [](const PlayerData& r) {
             EXPECT_EQ(r.usedTheme, 0);
             EXPECT_EQ(r.themes, (std::vector<std::string>{"Day Mode", "NightTime"}));
         },
         "\"usedTheme\" 99 does not select"},
        {"negative coins are a stored form and stay", [](SettingsStore& s) { s.SetString("coins", "-250"); },
         [](const PlayerData& r) { EXPECT_EQ(r.coins, -250); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts over: session reset, store emptied and refilled, so that damage from the
        // row before cannot show up in this one.
        session().Reset();
        store().DeleteAll();
        Fill(store(), k_StoredGame);
        // This first read, of the intact game, puts 123456789012 coins and 37 premium in memory.
        // Rows whose damage makes one of those keys unreadable expect exactly these values to be
        // kept.
        Created();
        c.damage(store());
        // Drops the messages of the first read, so that what is searched below belongs to the
        // second.
        log().Clear();
        PlayerData& record = Created();

        c.check(record);
        // The store shows what the game uses (as `prefs` does): never a value it gave up on.
        EXPECT_EQ(store().TypeOf("coins"), SettingValue::Type::String);
        // A rejected "12abc" is replaced by "123456789012" in the store, so the store and the
        // record agree after Create without the test calling Save.
        EXPECT_EQ(store().GetString("coins"), std::to_string(record.coins));
        EXPECT_EQ(store().GetString("premium"), std::to_string(record.premium));
        EXPECT_EQ(store().TypeOf("usedCharacter"), SettingValue::Type::Int);
        EXPECT_EQ(store().GetInt("usedCharacter"), record.usedCharacter);
        EXPECT_EQ(store().GetInt("usedTheme"), record.usedTheme);
        EXPECT_EQ(record.previousName, "Ann, the runner");
        EXPECT_EQ(record.characters, (std::vector<std::string>{"Tiny Cat", "Rubbish Raccoon"}));
        // Three are stored, and the row that counts 5 must still end up with those three.
        EXPECT_EQ(record.highscores.size(), 3u);
        EXPECT_GE(record.missions.size(), 2u);  // topped up when one was left out
        if (c.logged) {
            bool found = false;
            for (const auto& line : log().Lines()) {
                // Info lines do not count, and one matching line is enough: other messages may be
                // logged as well.
                found |= line.level != LogLevel::Info && line.message.find(c.logged) != std::string::npos;
            }
            EXPECT_TRUE(found) << "no warning or error mentioning " << c.logged;
        } else {
            EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error), 0u);
        }
    }
}

TEST_F(PlayerDataTest, ClaimingAMissionPaysItsRewardAndRefillsTheList) {
    PlayerData& record = CreatedFromStoredGame();
    EXPECT_FALSE(record.AnyMissionComplete());
    // A bare pointer into the list, as ClaimMission is given one; it is not used again after the
    // claim, which takes that mission out of the list.
    MissionBase* done = record.missions[1].get();
    done->progress = done->max;
    EXPECT_TRUE(record.AnyMissionComplete());

    record.ClaimMission(done);
    EXPECT_EQ(record.premium, 37 + 3);
    ASSERT_EQ(record.missions.size(), 2u);
    // The unclaimed mission stays, and a new one with no progress fills the freed second place.
    EXPECT_EQ(record.missions[0]->GetMissionType(), MissionType::PICKUP);
    EXPECT_EQ(record.missions[1]->progress, 0.0f);
    EXPECT_EQ(store().GetString("premium"), "40");
    EXPECT_EQ(Show(OnDisk()), Show(store().Entries()));
}

} // namespace

namespace {

constexpr int64_t k_Top = std::numeric_limits<int64_t>::max();

// Credits stop at the largest balance there is and never take anything away: a balance near the top
// must not wrap round to a large negative one.
TEST(PlayerDataCreditTest, CreditsSaturateAtTheTopAndNeverLowerABalance) {
    // A sum that fits is exact, as with k_Top - 10 plus 10, and the smallest balance plus k_Top
    // gives -1 without being cut off. A sum that would not fit ends at k_Top. Amounts of zero or
    // less leave the balance alone.
    const struct {
        int64_t balance;
        int64_t amount;
        int64_t after;
    } cases[] = {
        {100, 250000, 250100},       {k_Top - 10, 250000, k_Top}, {k_Top - 10, 10, k_Top},
        {k_Top, 1, k_Top},           {k_Top, k_Top, k_Top},       {-5, 20, 15},
        {std::numeric_limits<int64_t>::min(), k_Top, -1},         {100, 0, 100},
        {100, -7, 100},              {k_Top, -1, k_Top},
    };
    for (const auto& c : cases) {
        // Credit changes the balance it is given, and the row has to stay as it is for the
        // message.
        int64_t balance = c.balance;
        PlayerData::Credit(balance, c.amount);
        EXPECT_EQ(balance, c.after) << c.balance << " + " << c.amount;
    }
}

TEST_F(PlayerDataTest, AMissionsRewardAtTheTopKeepsTheLargestBalance) {
    PlayerData& record = CreatedFromStoredGame();
    // One short of the top, while the reward is 3: the sum would pass the largest value by 2 and
    // must stop at it.
    record.premium = k_Top - 1;
    MissionBase* done = record.missions[1].get();
    done->progress = done->max;
    record.ClaimMission(done);
    EXPECT_EQ(record.premium, k_Top);
    EXPECT_EQ(store().GetString("premium"), std::to_string(k_Top));
}

} // namespace
