#include "flow/DashboardState.h"

#include "character/PlayerData.h"
#include "flow/GameManager.h"
#include "platform/ui/Text.h"
#include "services/LeaderboardManager.h"
#include "shop/StoreUI.h"

void DashboardState::Refresh() {
    PlayerData* record = PlayerData::instance();
    if (!record) return;
    if (platform::Text* coins = coinCounter.Get()) coins->SetText(std::to_string(record->coins));
    if (platform::Text* premium = premiumCounter.Get()) premium->SetText(std::to_string(record->premium));
    if (LeaderboardManager* leaderboard = LeaderboardManager::Inst.Get()) leaderboard->AuthenticateANDReport(record->coins);
}

void DashboardState::GoToStore() {
    if (GameManager* game = manager.Get()) game->CustomeLoadScene("shop", platform::LoadMode::Additive);
}

void DashboardState::GoToStore(int index) {
    if (StoreUI* store = StoreUI::Inst.Get()) store->OpenList(index);
}

void DashboardState::VisitRefs(platform::RefVisitor& visit) {
    AState::VisitRefs(visit);
    visit(coinCounter);
    visit(premiumCounter);
}
