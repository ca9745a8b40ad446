/*
 * Checks how a leaderboard with five entry rows and one row for the player fills itself from the
 * highscores of the player record. A test replaces the scores in the record, may write the current
 * run's score as text into the player's row, and then calls Populate or Open. Shown turns the
 * active rows into strings, so that rank, order and visibility are compared in one go. The record
 * has to be filled before the board is, because the board shows what it read at that moment.
 */
#include "character/HighscoreUI.h"
#include "character/Leaderboard.h"
#include "character/PlayerData.h"
#include "content/menus/MenuScreens.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/GameTest.h"

#include <string>
#include <vector>

namespace {

using namespace platform;

// A five-row table as the game over builds it, over a record with the scores each case gives.
class LeaderboardTest : public testing_support::GameTest {
protected:
    // The record is created first, since Scores writes straight into its instance.
    LeaderboardTest() {
        PlayerData::Create();
        SceneObject& holder = engine().CreateObject("Board");
        board = holder.AddComponent<Leaderboard>();
        content::BuildHighscoreRows(*board, holder, 5, 600.0f);
    }
    void Scores(const std::vector<int32_t>& scores) {
        PlayerData& record = *PlayerData::instance();
        record.highscores.clear();
        // The name is made from the score, 300 giving "P300", so a row that mixes up two entries
        // shows in the compared text.
        for (int32_t score : scores) record.highscores.push_back({"P" + std::to_string(score), score});
    }
    // The shown rows in display order: "rank name score", the player's row as "rank *".
    std::vector<std::string> Shown() {
        std::vector<std::string> rows;
        SceneObject& root = *board->entriesRoot;
        // Child order is display order here, so the player's row reads as third only if it really
        // stands third among its siblings.
        for (size_t i = 0; i < root.ChildCount(); ++i) {
            SceneObject& child = root.Child(i);
            if (!child.IsActiveSelf()) continue;
            const HighscoreUI& row = *child.GetComponent<HighscoreUI>();
            // The player's row is told apart by the identity of its object, not by its text, and
            // its name and score are left out of the result.
            if (&child == &board->playerEntry->Owner()) {
                rows.push_back(row.number->GetText() + " *");
            } else {
                rows.push_back(row.number->GetText() + " " + row.playerName->GetText() + " " + row.score->GetText());
            }
        }
        return rows;
    }

    Ref<Leaderboard> board;
};

TEST_F(LeaderboardTest, ThePlayersRowTakesItsRankAndTheRowsAfterItCountIt) {
    using Rows = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<int32_t> scores;
        int32_t run;
        bool force;
        bool display;
        Rows shown;
    };
    const std::vector<int32_t> full{500, 400, 300, 200, 100};
    // The last case has to stay last: it leaves the player's row without a place, and the check
    // after the loop reads that row.
    const Case cases[] = {
        {"placed at rank 2: the fifth entry goes", full, 350, false, true,
         {"1 P500 500", "2 P400 400", "3 *", "4 P300 300", "5 P200 200"}},
        {"an empty record", {}, 10, false, true, {"1 *"}},
        {"below a full table", full, 50, false, true, {"1 P500 500", "2 P400 400", "3 P300 300", "4 P200 200", "5 P100 100"}},
        {"below a full table, forced", full, 50, true, true,
         {"1 P500 500", "2 P400 400", "3 P300 300", "4 P200 200", "5 P100 100", "6 *"}},
        {"placed and forced: the row pushed out stays out", full, 350, true, true,
         {"1 P500 500", "2 P400 400", "3 *", "4 P300 300", "5 P200 200"}},
        {"a short table, forced", {300, 100}, 200, true, true, {"1 P300 300", "2 *", "3 P100 100"}},
        {"an equal score ranks in front of the one the search meets", {300, 200, 100, 50}, 100, false, true,
         {"1 P300 300", "2 P200 200", "3 *", "4 P100 100", "5 P50 50"}},
        {"no player's row", full, 350, false, false, {"1 P500 500", "2 P400 400", "3 P300 300", "4 P200 200", "5 P100 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scores(c.scores);
        board->forcePlayerDisplay = c.force;
        board->displayPlayer = c.display;
        // Populate takes the run's score from this text, so it has to be set before the call.
        board->playerEntry->score->SetText(std::to_string(c.run));
        board->Populate();
        EXPECT_EQ(Shown(), c.shown);
    }
    // Without a place among the ranks the player's row reads 0.
    EXPECT_EQ(board->playerEntry->number->GetText(), "0");
}

TEST_F(LeaderboardTest, OpenShowsAndFillsTheTableAndASecondPopulateStartsAfresh) {
    board->Owner().SetActive(false);
    board->displayPlayer = false;
    Scores({30, 20, 10});
    board->Open();
    EXPECT_TRUE(board->Owner().IsActiveSelf());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 P30 30", "2 P20 20", "3 P10 10"}));
    Scores({});
    board->Populate();
    EXPECT_TRUE(Shown().empty());
    board->Close();
    EXPECT_FALSE(board->Owner().IsActiveSelf());
}

TEST_F(LeaderboardTest, APlayersRowThatHoldsNoNumberRanksAsZeroAndSaysSo) {
    Scores({30, 20});
    board->playerEntry->score->SetText("lots");
    board->Populate();
    // Text that is no number counts as 0, which goes after 20, and two scores leave room for a
    // third rank.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 P30 30", "2 P20 20", "3 *"}));
    EXPECT_TRUE(log().Contains("not a score"));
}

} // namespace
