/*
 * Each frame marks the moves the runner has made and shows the first hint, in the order of Hint,
 * that isn't marked; a move made early makes its hint be passed over. When none is left a flag is
 * stored, after which Wanted is false and OnFrame only keeps the panel hidden.
 */
#include "flow/RunHints.h"

#include "character/CharacterInputController.h"
#include "character/Consumable.h"
#include "character/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Text.h"
#include "track/TrackManager.h"

#include <nlohmann/json.hpp>

void RunHints::OnEnable() {
    m_Done = {};
    // -1 stands for no lane seen yet: the first moving frame only records the lane and doesn't
    // count as a change.
    m_LastLane = -1;
    Show(-1);
}

bool RunHints::Wanted() const {
    const platform::SettingsStore* store = GetEngine().FindSystem<platform::SettingsStore>();
    const PlayerData* record = PlayerData::instance();
    // Without a store or a player record the answer is no.
    return store && store->GetInt(k_DoneKey, 0) == 0 && record && record->highscores.empty();
}

const std::string* RunHints::Shown() const { return m_Shown >= 0 ? &texts[static_cast<size_t>(m_Shown)] : nullptr; }

void RunHints::OnFrame() {
    CharacterInputController* runner = controller.Get();
    TrackManager* track = runner ? runner->trackManager.Get() : nullptr;
    // Moves only count while the track moves: in the countdown a lane can't be changed.
    if (!runner || !track || !track->isMoving() || !Wanted()) {
        Show(-1);
        return;
    }
    auto done = [this](Hint hint) { m_Done[static_cast<size_t>(hint)] = true; };
    if (m_LastLane >= 0 && runner->currentLane() != m_LastLane) done(Hint::ChangeLane);
    m_LastLane = runner->currentLane();
    if (runner->isJumping()) done(Hint::Jump);
    if (runner->isSliding()) done(Hint::Slide);
    // Used, or none brought along to use.
    if (!runner->inventory) done(Hint::UsePowerup);
    for (int hint = 0; hint < k_HintCount; ++hint) {
        if (m_Done[static_cast<size_t>(hint)]) continue;
        Show(hint);
        return;
    }
    // Reached only once all the hints are done.
    Show(-1);
    if (platform::SettingsStore* store = GetEngine().FindSystem<platform::SettingsStore>()) {
        store->SetInt(k_DoneKey, 1);
        store->Flush();
    }
}

void RunHints::Show(int hint) {
    // OnFrame calls this every frame, so the panel and the text are touched only when the hint
    // changes.
    if (hint == m_Shown) return;
    m_Shown = hint;
    if (platform::SceneObject* shown = panel.Get()) shown->SetActive(hint >= 0);
    if (platform::Text* words = text.Get(); words && hint >= 0) words->SetText(texts[static_cast<size_t>(hint)]);
}

void RunHints::VisitRefs(platform::RefVisitor& visit) {
    visit(controller);
    visit(panel);
    visit(text);
}

void RunHints::Describe(nlohmann::ordered_json& out) const {
    out["shown"] = Shown() ? nlohmann::ordered_json(*Shown()) : nlohmann::ordered_json();
}
