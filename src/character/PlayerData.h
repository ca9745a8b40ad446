#pragma once

#include "character/Consumable.h"
#include "character/HighscoreEntry.h"
#include "character/MissionBase.h"
#include "session/GameSession.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TrackManager;

// The player's progress: currencies, owned items and selections, power-up stock, missions, highscores and
// volumes. One record per game session (the program's run), kept across scene loads, written to the
// settings store key by key.
// The stored keys, their types and their order are a format that every later build must keep reading.
class PlayerData {
public:
    // A volume that has not yet been taken from the mixer.
    static constexpr float k_UnsetVolume = std::numeric_limits<float>::lowest();
    // The highscore table keeps the best ten.
    static constexpr size_t k_MaxHighscores = 10;
    // Counts of stored lists above this are damaged saves: only this many entries are read.
    static constexpr int32_t k_MaxStoredEntries = 1000;
    // What a new save owns and selects.
    static constexpr const char* k_StartingCharacter = "Tiny Cat";
    static constexpr const char* k_StartingTheme = "Day Mode";
    // The name a highscore is offered under before the player has typed one.
    static constexpr const char* k_StartingName = "Tiny Cat";

    // The record, or none before the first Create of the session.
    static PlayerData* instance() { return m_Instance.get(); }
    // Makes sure the record exists, re-reads it from the store (or starts a new save) and tops up missions.
    static void Create();
    // Resets the record to a new game and saves it; highscores, previousName and volumes stay as they are.
    static void NewSave();

    bool isReRun = false;  // not stored: carries a run-again request across the reload of the main scene
    int64_t coins = 0;
    int64_t premium = 0;
    std::map<ConsumableType, int32_t> consumables;  // a kind is present only with a count of 1 or more
    std::vector<std::string> characters;
    std::vector<std::string> characterAccessories;  // "character:accessory"
    std::vector<std::string> themes;
    int32_t usedCharacter = 0;   // index into characters
    int32_t usedAccessory = -1;  // index into the character's accessories, -1 none; not stored
    int32_t usedTheme = 0;       // index into themes
    std::vector<HighscoreEntry> highscores;  // best first
    std::vector<std::unique_ptr<MissionBase>> missions;
    std::string previousName = k_StartingName;
    float masterVolume = k_UnsetVolume;
    float musicVolume = k_UnsetVolume;
    float masterSFXVolume = k_UnsetVolume;

    // Writes the whole record to the store and flushes it to disk.
    void Save();
    // Replaces the stored part of the record by what the store holds. What cannot be read is logged and
    // the rest is still read. A selected character or theme that a run can't be made with (out of the
    // owned list, or naming nothing the catalogues have) selects the first playable owned one instead,
    // or the starting one, with a log line; the rest stays as stored. A currency or a selection that is
    // not read as stored is written back to the store as the value in use (flushed with the next save).
    void Read();

    void Add(ConsumableType type);
    void Consume(ConsumableType type);
    void AddCharacter(std::string name);
    void AddTheme(std::string theme);
    void AddAccessory(std::string name);

    void CheckMissionsCount();
    void AddMission();
    void StartRunMissions(TrackManager* manager);
    void UpdateMissions(TrackManager* manager);
    bool AnyMissionComplete() const;
    void ClaimMission(MissionBase* mission);

    // Where a score goes in the table (binary search, best first).
    int32_t GetScorePlace(int32_t score) const;
    // Inserts without saving; the table is cut back to ten entries.
    void InsertScore(int32_t score, std::string name);

    // The list codec of the save: joined by "," with no escaping.
    static std::string TOString(const std::vector<std::string>& list);
    static std::vector<std::string> GETList(std::string_view text);

    // Adds a credit (a pack, a run's takings, a reward) to a balance: it stops at the largest balance
    // there is instead of wrapping round, and a credit below nothing adds nothing.
    static void Credit(int64_t& balance, int64_t amount);

private:
    static PlayerData& EnsureInstance();

    static SessionPtr<PlayerData> m_Instance;
};
