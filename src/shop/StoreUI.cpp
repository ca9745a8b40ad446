/*
 * Runs the store panel. Its visibility is not kept in a field: IsShown reads it back from the
 * transform's scale. OpenList sets the page, title and list before scaling the panel up, while the
 * switch button changes the same three without touching visibility. Pack clicks are passed on to
 * the purchase service if there is one.
 */
#include "shop/StoreUI.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "services/GS.h"
#include "shop/InAppPurchase.h"
#include "shop/PageCycle.h"

#include <nlohmann/json.hpp>

SessionRef<StoreUI> StoreUI::Inst;

void StoreUI::OnWake() {
    Inst = this;
    SetShown(false);
}

void StoreUI::OnStart() {
    currentPage = 0;
    ShowTitle();
}

void StoreUI::SetShown(bool shown) { GetTransform().SetLocalScale(glm::vec3(shown ? 1.0f : 0.0f)); }

// The exact comparison works because SetShown writes exactly 0 or 1.
bool StoreUI::IsShown() const { return GetTransform().LocalScale().x != 0.0f; }

void StoreUI::ShowTitle() {
    platform::Text* title = cuurrentTitle.Get();
    if (title && currentPage >= 0 && currentPage < static_cast<int32_t>(titles.size())) title->SetText(titles[currentPage]);
}

void StoreUI::OpenList(int listNo) {
    // Checked before anything changes, so a refused page leaves the store as it was.
    if (listNo < 0 || listNo >= static_cast<int>(titles.size())) {
        platform::Log::Error("The store has no page {}", listNo);
        return;
    }
    currentPage = listNo;
    ShowTitle();
    OpenLists(currentPage);
    SetShown(true);
}

void StoreUI::OpenLists(int index) {
    // The old page is switched off before the new one is switched on; in the other order,
    // reopening the current page would leave it hidden.
    if (platform::SceneObject* shown = _currentList.Get()) shown->SetActive(false);
    if (index == 0) {
        _currentList = coinList;
    } else if (index == 1) {
        _currentList = bucksList;
    }
    if (platform::SceneObject* shown = _currentList.Get()) shown->SetActive(true);
}

void StoreUI::OnItemSwitchBtn(const std::string& str) {
    if (!PageCycle::Step(str, static_cast<int32_t>(titles.size()), currentPage)) return;
    ShowTitle();
    OpenLists(currentPage);
}

void StoreUI::OnStoreBtnClick(int index) {
    if (InAppPurchase* purchases = InAppPurchase::Inst.Get()) purchases->PurchasePack(index);
}

void StoreUI::OnCloseBtnClick() {
    SetShown(false);
    if (GS* services = GS::Inst.Get()) services->ShowInterstialADD();
}

void StoreUI::VisitRefs(platform::RefVisitor& visit) {
    visit(cuurrentTitle);
    visit(_currentList);
    visit(coinList);
    visit(bucksList);
}

void StoreUI::Describe(nlohmann::ordered_json& out) const {
    out["shown"] = IsShown();
    out["currentPage"] = currentPage;
}
