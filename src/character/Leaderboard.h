#pragma once

#include "platform/core/Component.h"

#include <cstdint>

namespace platform {
class SceneObject;
}
class HighscoreUI;

// The local highscore table on screen, built afresh from the player record by every Populate: at the
// game over a short table with the run's row (`playerEntry`) at its rank, where the player types a
// name; in the menus the table alone. It never changes the record.
class Leaderboard final : public platform::Component {
    PLATFORM_COMPONENT(Leaderboard)
public:
    // Its children are `entriesCount` ordinary rows and the player's row, in display order.
    platform::Ref<platform::SceneObject> entriesRoot;
    int32_t entriesCount = 5;
    platform::Ref<HighscoreUI> playerEntry;
    bool forcePlayerDisplay = false;  // show the player's row even when its score does not rank
    bool displayPlayer = true;        // place the player's row among the ranks

    void Open();
    void Close();
    // Ranks the player's row by the score its `score` label holds, then fills the ordinary rows.
    void Populate();

    void VisitRefs(platform::RefVisitor& visit) override;
};
