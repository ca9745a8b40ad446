/*
 * Closes a run in two steps: entering the screen credits what was collected, and leaving it
 * records the score under the typed name. Enter resets one flag for each step, and CreditCoins and
 * FinishRun test these flags, so the several ways out can all call FinishRun without repeating its
 * work. The two exits that reload the main scene finish the run first, while the track and the
 * name field are still there to read. The shop and the online leaderboard leave the run
 * unfinished, because the player stays on this screen.
 */
#include "flow/GameOverState.h"

#include "character/CharacterInputController.h"
#include "character/HighscoreUI.h"
#include "character/Leaderboard.h"
#include "character/MissionUI.h"
#include "character/PlayerData.h"
#include "flow/CoroutineHandler.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/AdmobManagar.h"
#include "services/LeaderboardManager.h"
#include "track/MusicPlayer.h"
#include "track/TrackManager.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

void GameOverState::Enter(AState*) {
    if (platform::Canvas* screen = canvas.Get()) screen->Owner().SetActive(true);
    if (AdmobManagar* ads = AdmobManagar::Inst.Get(); ads && ads->bannerView) ads->BannerVisibality(false);

    PlayerData* record = PlayerData::instance();
    TrackManager* track = trackManager.Get();
    Leaderboard* board = miniLeaderboard.Get();
    HighscoreUI* row = board ? board->playerEntry.Get() : nullptr;
    if (row && record) {
        // Offers the name used last time, so that the player can keep it without typing.
        if (platform::InputField* name = row->inputName.Get()) name->SetText(record->previousName);
        if (platform::Text* score = row->score.Get()) score->SetText(std::to_string(track ? track->score() : 0));
    }
    if (board) board->Populate();
    ShowRunSummary();
    ShowHighscoreMoment();

    if (MissionUI* popup = missionPopup.Get()) {
        if (record && record->AnyMissionComplete()) {
            popup->Open();
        } else {
            popup->Owner().SetActive(false);
        }
    }

    // Both flags must be cleared before CreditCoins is called; one still set from an earlier entry
    // would make it return without crediting anything.
    m_RunFinished = false;
    m_CoinCredited = false;
    CreditCoins();

    // The theme is compared first so that music already playing it is not restarted from the
    // beginning.
    if (MusicPlayer* music = MusicPlayer::instance(); music && gameOverTheme && music->GetStem(0) != gameOverTheme) {
        music->SetStem(0, gameOverTheme);
        CoroutineHandler::StartStaticCoroutine(music->RestartAllStems());
    }
}

void GameOverState::CreditCoins() {
    if (m_CoinCredited) return;
    PlayerData* record = PlayerData::instance();
    if (!record) return;
    TrackManager* track = trackManager.Get();
    // Without a controller there is nothing to add, but the record is still saved and the entry
    // still counts as credited.
    if (const CharacterInputController* controller = track ? track->characterController.Get() : nullptr) {
        PlayerData::Credit(record->coins, controller->coins());
        PlayerData::Credit(record->premium, controller->premium());
    }
    record->Save();
    m_CoinCredited = true;
}

// Reads the score and the typed name before ending the run on the track. Enter, not this method,
// clears the guard, so a new entry can record again.
void GameOverState::FinishRun() {
    // Twice in one entry (two presses before the reload) would record the run twice.
    if (m_RunFinished) return;
    m_RunFinished = true;
    PlayerData* record = PlayerData::instance();
    TrackManager* track = trackManager.Get();
    Leaderboard* board = miniLeaderboard.Get();
    HighscoreUI* row = board ? board->playerEntry.Get() : nullptr;
    platform::InputField* field = row ? row->inputName.Get() : nullptr;
    std::string name = field ? field->GetText() : std::string();
    if (record) {
        // An empty field makes the default name the one offered on the next entry.
        record->previousName = name.empty() ? k_DefaultName : name;
        record->InsertScore(track ? track->score() : 0, name);
        record->Save();
    }
    if (track) track->End();
}

void GameOverState::OnApplicationQuit() {
    GameManager* owner = manager.Get();
    // The check keeps a quit from another screen from recording a score here; this state exists
    // the whole time, on screen or not.
    if (owner && owner->topState() == this) FinishRun();
}

void GameOverState::GoToMainDashboard() {
    if (TrackManager* track = trackManager.Get()) track->isRerun(false);
    FinishRun();
    GetEngine().LoadScene("Dashboard", platform::LoadMode::Single);
}

void GameOverState::RunAgain() {
    if (TrackManager* track = trackManager.Get()) track->isRerun(false);
    // GameManager::OnEnable reads this flag after the reload and goes straight on to "Game". It is
    // set before FinishRun, so the save made there happens with the flag in place.
    if (PlayerData* record = PlayerData::instance()) record->isReRun = true;
    FinishRun();
    GetEngine().LoadScene("Dashboard", platform::LoadMode::Single);
}

void GameOverState::GoToStore() {
    // No state is switched, so Exit does not run and the score is not recorded yet; the name can
    // still be edited after the shop closes.
    if (GameManager* game = manager.Get()) game->CustomeLoadScene("shop", platform::LoadMode::Additive);
}

void GameOverState::OpenLeaderboard() {
    if (LeaderboardManager* leaderboard = LeaderboardManager::Inst.Get()) leaderboard->AuthenticateANDShowLeaderboard();
}

void GameOverState::Exit(AState*) {
    if (platform::Canvas* screen = canvas.Get()) screen->Owner().SetActive(false);
    // Covers a switch to another state made without the screen's own buttons. After one of those
    // has finished the run, this call does nothing.
    FinishRun();
}

void GameOverState::ShowRunSummary() {
    platform::Text* summary = runSummary.Get();
    TrackManager* track = trackManager.Get();
    CharacterInputController* runner = track ? track->characterController.Get() : nullptr;
    if (!summary || !runner) return;
    // The cast drops the fraction: a distance of 245.9 is shown as 245 m.
    summary->SetText(fmt::format("+{} coins    +{} Bucks    {} m", runner->coins(), runner->premium(),
                                 static_cast<long long>(track->worldDistance())));
}

void GameOverState::ShowHighscoreMoment() {
    const PlayerData* record = PlayerData::instance();
    const TrackManager* track = trackManager.Get();
    int32_t score = track ? track->score() : 0;
    // The table as it stands before this run goes in (it goes in as the screen is left).
    int32_t place = record ? record->GetScorePlace(score) : -1;
    // Places count from zero, and -1 stands for no record. A score of zero is never ranked, even
    // when the table has room for it.
    bool ranks = record && score > 0 && place >= 0 && static_cast<size_t>(place) < PlayerData::k_MaxHighscores;
    // Only a strictly higher score is a new best. One that equals the top score at place 0 gets
    // the plain rank line and no banner.
    bool best = ranks && place == 0 && (record->highscores.empty() || score > record->highscores.front().score);
    std::string line;
    // The empty table is handled first because the next branch reads its front entry, which would
    // not exist.
    if (best && record->highscores.empty()) {
        line = "Rank 1: your first highscore";
    } else if (best) {
        line = fmt::format("Rank 1: your previous best was {}", record->highscores.front().score);
    } else if (ranks) {
        // Place 2 reads as "Rank 3".
        line = fmt::format("Rank {} of your ten best runs", place + 1);
    }
    // Set on every entry, also to false, so a banner from an earlier run does not stay up.
    if (platform::SceneObject* banner = highscoreBanner.Get()) banner->SetActive(best);
    if (platform::Text* rank = highscoreRank.Get()) {
        rank->SetText(line);
        rank->Owner().SetActive(!line.empty());
    }
}

void GameOverState::VisitRefs(platform::RefVisitor& visit) {
    // The base class visits its own references first. A Ref added to this class needs a line here
    // too.
    AState::VisitRefs(visit);
    visit(trackManager);
    visit(canvas);
    visit(missionPopup);
    visit(miniLeaderboard);
    visit(runSummary);
    visit(highscoreBanner);
    visit(highscoreRank);
}

void GameOverState::Describe(nlohmann::ordered_json& out) const {
    out["coinsCredited"] = m_CoinCredited;
    out["runFinished"] = m_RunFinished;
}
