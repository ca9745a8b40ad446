/*
 * Fills a fixed set of row objects from the sorted highscores and slots the player's own row in at
 * its rank. Open shows the table and then calls Populate, which ranks the score on the player's
 * label, moves that row among its siblings and gives the other visible rows the highscores in
 * order.
 */
#include "character/Leaderboard.h"

#include "character/HighscoreUI.h"
#include "character/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

void SetText(const platform::Ref<platform::Text>& label, std::string text) {
    if (platform::Text* alive = label.Get()) alive->SetText(std::move(text));
}

// The player row's score; a label that does not hold a whole number ranks as 0, with a log line.
int32_t ScoreOf(const HighscoreUI& row) {
    const platform::Text* label = row.score.Get();
    std::string text = label ? label->GetText() : std::string();
    int32_t value = 0;
    // from_chars stops at the first character it can't use, so the end is compared too: "12a"
    // ranks as 0, not as 12.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        platform::Log::Error("The leaderboard's player row holds \"{}\", not a score: it ranks as 0", text);
        return 0;
    }
    return value;
}

} // namespace

void Leaderboard::Open() {
    Owner().SetActive(true);
    Populate();
}

void Leaderboard::Close() { Owner().SetActive(false); }

void Leaderboard::Populate() {
    platform::SceneObject* root = entriesRoot.Get();
    HighscoreUI* player = playerEntry.Get();
    PlayerData* record = PlayerData::instance();
    if (!root || !player || !record || root->ChildCount() == 0) return;
    platform::SceneObject& playerRow = player->Owner();
    int32_t shown = std::max<int32_t>(0, entriesCount);
    auto count = [&] { return static_cast<int32_t>(root->ChildCount()); };

    // An earlier Populate may have left the player's row among the ranks. Moving it to the end
    // puts the ordinary rows back at the first indices, where the next line shows them again.
    playerRow.SetSiblingIndex(count() - 1);
    for (int32_t i = 0; i < shown && i < count(); ++i) root->Child(static_cast<size_t>(i)).SetActive(true);

    int32_t rank = -1;
    if (displayPlayer) {
        rank = record->GetScorePlace(ScoreOf(*player));
        if (rank >= 0 && rank < shown) {
            playerRow.SetActive(true);
            // With five ordinary rows and rank 2, the rows at 2 to 4 move down one and the last of
            // them lands at index 5, outside the shown places.
            playerRow.SetSiblingIndex(rank);
        }
    }

    // The last row is the player's when it did not rank, else the ordinary row it pushed out of view.
    // A forced player row stays; the row pushed out never shows (it would hold an old entry).
    bool full = static_cast<int32_t>(record->highscores.size()) >= shown;
    platform::SceneObject& last = root->Child(root->ChildCount() - 1);
    if (!forcePlayerDisplay || !full || &last != &playerRow) last.SetActive(false);

    // Counts highscores while p counts places, because the player's row takes a place but no
    // entry: with the player at rank 2, place 3 shows highscore 2 and is numbered 4.
    size_t next = 0;
    for (int32_t p = 0; p < shown && p < count(); ++p) {
        platform::SceneObject& child = root->Child(static_cast<size_t>(p));
        HighscoreUI* row = child.GetComponent<HighscoreUI>();
        if (&child == &playerRow || !row) continue;
        if (next >= record->highscores.size()) {
            child.SetActive(false);
            continue;
        }
        const HighscoreEntry& entry = record->highscores[next++];
        child.SetActive(true);
        SetText(row->playerName, entry.name);
        SetText(row->number, std::to_string(p + 1));
        SetText(row->score, std::to_string(entry.score));
    }

    if (forcePlayerDisplay) playerRow.SetActive(true);
    // The rank counts from 0. With displayPlayer off it is still -1, so the label reads 0.
    SetText(player->number, std::to_string(rank + 1));
}

void Leaderboard::VisitRefs(platform::RefVisitor& visit) {
    visit(entriesRoot);
    visit(playerEntry);
}
