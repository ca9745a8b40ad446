/*
 * Runs the main menu on top of the state stack. Enter installs a refresh hook for the shops, does
 * the one-time sign-in check, shows the menu's objects and fills them from the player record; Exit
 * hides the same objects again. Tick then polls the record each frame, so a changed balance or
 * selection appears without any event. The online report is kept out of Tick and goes through
 * Refresh. Services, record and scene references are looked up at each use, and a step whose
 * object is absent is skipped.
 */
#include "flow/DashboardState.h"

#include "character/Character.h"
#include "character/PlayerData.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/ShareSheet.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/AdmobManagar.h"
#include "services/AlertUI.h"
#include "services/GS.h"
#include "services/LeaderboardManager.h"
#include "session/MenuHooks.h"
#include "shop/StoreUI.h"
#include "track/CharacterDatabase.h"
#include "track/Helpers.h"

#include <fmt/format.h>

void DashboardState::Enter(AState*) {
    // The shop and the store refresh the counters when they change the balances under the menu.
    MenuHooks::SetRefreshDashboard([] {
        // The state is looked up when the hook is called, not captured, so a call made while
        // another state is on top, or with no game manager, does nothing.
        GameManager* game = GameManager::instance();
        if (auto* dashboard = dynamic_cast<DashboardState*>(game ? game->topState() : nullptr)) dashboard->Refresh();
    });
    GS* services = GS::Inst.Get();
    // The flag is cleared right after the check, so coming back to the menu from another state
    // does not repeat it.
    if (services && services->fromSplash) FreshInstall();
    if (services) services->fromSplash = false;
    if (platform::Canvas* screen = inventoryCanvas.Get()) screen->Owner().SetActive(true);
    // Covers an alert that FreshInstall has just made as well as one that Exit hid earlier.
    if (platform::SceneObject* alert = m_Alert.Get()) alert->SetActive(true);
    if (platform::SceneObject* pedestal = loadCharPos.Get()) pedestal->SetActive(false);
    ShowCharacter();
    Refresh();
    if (AdmobManagar* ads = AdmobManagar::Inst.Get(); ads && ads->bannerView) ads->BannerVisibality(false);
    if (auto* renderer = GetEngine().FindSystem<platform::RenderSystem>()) renderer->Marks().Mark("main menu");
}

void DashboardState::FreshInstall() {
    GS* services = GS::Inst.Get();
    platform::SettingsStore* store = GetEngine().FindSystem<platform::SettingsStore>();
    if (!services || !store) return;
    if (!services->isAppInstall(k_GamesPackage)) {
        int32_t starts = store->GetInt(k_MissingCountKey, 0);
        // The count is read before it is raised: 0 shows the toast, 1 to 4 stay silent, 5 shows it
        // again, so the 1st, 6th and 11th such starts do.
        if (starts % k_ToastEvery == 0) services->ShowToastMsg(k_GamesMissingToast, 2);
        store->SetInt(k_MissingCountKey, starts + 1);
        store->Flush();
        return;
    }
    // A missing key means no choice has been stored yet, which is different from a stored value
    // other than 1: that one leads to neither alert nor sign-in.
    if (!store->HasKey(LeaderboardManager::k_SignInKey)) {
        if (AlertUI* alert = services->alertPrefeb.Get()) m_Alert = &GetEngine().Copy(alert->Owner(), &Owner());
        return;
    }
    if (store->GetInt(LeaderboardManager::k_SignInKey, 0) == 1) services->AuthenticateGPG();
}

void DashboardState::WriteCounters() {
    PlayerData* record = PlayerData::instance();
    if (!record) return;
    if (platform::Text* coins = coinCounter.Get()) coins->SetText(std::to_string(record->coins));
    if (platform::Text* premium = premiumCounter.Get()) premium->SetText(std::to_string(record->premium));
}

void DashboardState::Refresh() {
    WriteCounters();
    PlayerData* record = PlayerData::instance();
    LeaderboardManager* leaderboard = LeaderboardManager::Inst.Get();
    if (record && leaderboard) leaderboard->AuthenticateANDReport(record->coins);
}

void DashboardState::Tick() {
    WriteCounters();
    ShowCharacter();
}

void DashboardState::ShowCharacter() {
    platform::SceneObject* holder = characterObj.Get();
    PlayerData* record = PlayerData::instance();
    if (!holder || !record || record->usedCharacter < 0 || static_cast<size_t>(record->usedCharacter) >= record->characters.size()) return;
    const std::string& name = record->characters[static_cast<size_t>(record->usedCharacter)];
    // Tick comes through here every frame, so the copy is rebuilt only when the name differs. The
    // name is stored last, after the new copy stands, which is why a failed catalogue lookup is
    // retried.
    if (name == m_ShownCharacter) return;
    // Until the catalogue is loaded, the next frame tries again.
    Character* character = CharacterDatabase::GetCharacter(name);
    if (!character) return;
    // A popup open over the menu keeps the character hidden.
    bool shown = holder->ChildCount() == 0 || holder->Child(0).IsActiveSelf();
    platform::Engine& engine = GetEngine();
    // Detaching takes the old copy off the holder at once, so the loop ends and the new copy is
    // the first child, whenever Destroy takes effect. The visibility had to be read before this.
    while (holder->ChildCount() > 0) {
        platform::SceneObject& old = holder->Child(0);
        old.SetActive(false);
        old.SetParent(nullptr, false);
        engine.Destroy(old);
    }
    platform::SceneObject& made = Helpers::ShowCharacter(*character, holder, engine.Layers().NameToLayer("UI"));
    made.SetActive(shown);
    m_ShownCharacter = name;
}

void DashboardState::Exit(AState*) {
    if (platform::Canvas* screen = inventoryCanvas.Get()) screen->Owner().SetActive(false);
    if (platform::SceneObject* alert = m_Alert.Get()) alert->SetActive(false);
    if (platform::SceneObject* pedestal = loadCharPos.Get()) pedestal->SetActive(true);
}

void DashboardState::StartGame() {
    if (GameManager* game = manager.Get()) game->SwitchState("Loadout");
}

void DashboardState::GoToStore() {
    if (GameManager* game = manager.Get()) game->CustomeLoadScene("shop", platform::LoadMode::Additive);
}

void DashboardState::GoToStore(int index) {
    if (StoreUI* store = StoreUI::Inst.Get()) store->OpenList(index);
}

void DashboardState::GoToLeaderboard() {
    if (LeaderboardManager* leaderboard = LeaderboardManager::Inst.Get()) leaderboard->AuthenticateANDShowLeaderboard();
}

void DashboardState::GPlus() {
    if (LeaderboardManager* leaderboard = LeaderboardManager::Inst.Get()) leaderboard->AuthenticateGplusService();
}

void DashboardState::ShareGame() {
    platform::ShareSheet* sheet = platform::ShareSheet::Of(GetEngine());
    GS* services = GS::Inst.Get();
    if (!sheet || !services) return;
    const auto& settings = GetEngine().Settings();
    platform::ShareContent content;
    content.filePath = services->GameIconPath;  // empty: the text goes alone
    content.subject = settings.productName + settings.version;
    // A share that speaks of a score gives the best one; without a best run it claims none.
    const PlayerData* record = PlayerData::instance();
    std::string message = services->shareMessage;
    // The table is kept best first, so its front entry is the best score. The text is known only
    // at run time, so a bad placeholder throws here instead of failing the build.
    if (record && !record->highscores.empty() && !services->shareBestMessage.empty()) {
        try {
            message = fmt::format(fmt::runtime(services->shareBestMessage), record->highscores.front().score);
        } catch (const fmt::format_error&) {
            // A message that can't take the score: the plain one.
        }
    }
    content.text = message + "\n" + services->_androidAppLink;
    sheet->Share(content);
}

void DashboardState::VisitRefs(platform::RefVisitor& visit) {
    // The base class visits the manager reference, which StartGame and GoToStore use; a new Ref
    // member of this class has to be added to the list below.
    AState::VisitRefs(visit);
    visit(inventoryCanvas);
    visit(loadCharPos);
    visit(coinCounter);
    visit(premiumCounter);
    visit(characterObj);
    visit(m_Alert);
}
