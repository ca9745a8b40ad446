/*
 * Runs the shop scene: it prepares the data at start, keeps one page open at a time and leaves the
 * shop again. Page changes go from OnItemSwitchBtn through PageCycle to OpenLists, which closes
 * the page held in m_OpenList before opening the next.
 */
#include "shop/ShopUI.h"

#include "character/ConsumableDatabase.h"
#include "character/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/GS.h"
#include "session/MenuHooks.h"
#include "shop/PageCycle.h"
#include "shop/ShopList.h"

#include <nlohmann/json.hpp>

void ShopUI::OnStart() {
    // The record and the power-up catalogue come before the first page, because opening it builds
    // rows from both.
    PlayerData::Create();
    if (ConsumableDatabase* database = consumableDatabase.Get()) database->Load();
    if (platform::Button* cheat = cheatButton.Get()) cheat->SetInteractable(true);
    currentPage = 0;
    if (platform::Text* title = cuurrentTitle.Get(); title && !titles.empty()) title->SetText(titles[0]);
    // Must be set here so that the first page switch finds this list and closes it.
    m_OpenList = itemList;
    if (ShopList* list = m_OpenList.Get()) list->Open();
}

void ShopUI::OnItemSwitchBtn(const std::string& str) {
    // With four titles, "next" on page 3 gives 0. An empty title list stops here, before the title
    // is indexed.
    if (!PageCycle::Step(str, static_cast<int32_t>(titles.size()), currentPage)) return;
    if (platform::Text* title = cuurrentTitle.Get()) title->SetText(titles[static_cast<size_t>(currentPage)]);
    OpenLists(currentPage);
}

void ShopUI::OpenLists(int index) {
    if (ShopList* open = m_OpenList.Get()) open->Close();
    const platform::Ref<ShopList>* lists[] = {&itemList, &characterList, &themeList, &accessoriesList};
    // The 4 is the size of the array above and must change with it.
    if (index < 0 || index >= 4) return;
    m_OpenList = *lists[index];
    if (ShopList* list = m_OpenList.Get()) list->Open();
}

void ShopUI::LoadScene(const std::string& scene) { GetEngine().LoadScene(scene, platform::LoadMode::Single); }

void ShopUI::CloseScene() {
    // This object's own scene is unloading, so the steps after this use no member of it.
    GetEngine().UnloadScene(k_SceneName);
    MenuHooks::ShowLoadingOverlay(false);
    MenuHooks::RefreshDashboard();
    if (GS* services = GS::Inst.Get()) services->ShowInterstialADD();
}

void ShopUI::CheatCoin() {}

void ShopUI::OnCompleteRewardAmount() {
    if (!PlayerData::instance()) PlayerData::Create();
    PlayerData& record = *PlayerData::instance();
    PlayerData::Credit(record.coins, 100);
    record.Save();
}

void ShopUI::VisitRefs(platform::RefVisitor& visit) {
    visit(consumableDatabase);
    visit(itemList);
    visit(characterList);
    visit(accessoriesList);
    visit(themeList);
    visit(cheatButton);
    visit(cuurrentTitle);
    visit(m_OpenList);
}

void ShopUI::Describe(nlohmann::ordered_json& out) const {
    out["currentPage"] = currentPage;
    // A page number outside the titles gives an empty title instead of an out-of-range read.
    out["title"] = currentPage >= 0 && currentPage < static_cast<int32_t>(titles.size()) ? titles[currentPage] : "";
}
