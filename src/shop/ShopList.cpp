/*
 * Carries the work the shop's pages share: building rows, checking their buttons and taking
 * payment. A page's Populate calls ClearRows, then AddRow, Fill and FinishRow for a good, and
 * FinishRow stores a callback that Refresh runs later. The checks and the purchases both work on
 * the one player record that Record returns.
 */
#include "shop/ShopList.h"

#include "character/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "shop/ShopItemListItem.h"

#include <algorithm>

namespace {

const glm::vec4 k_Affordable{0.0f, 0.0f, 0.0f, 1.0f};  // black
const glm::vec4 k_TooDear{1.0f, 1.0f, 1.0f, 1.0f};     // white

// One currency's check: a price above the balance disables the button and whitens its price.
void CheckPrice(ShopItemListItem& row, int64_t balance, int32_t price, const platform::Ref<platform::Text>& text) {
    // A balance equal to the price is enough: 100 coins pay for a price of 100, 99 do not.
    bool affordable = balance >= static_cast<int64_t>(price);
    // The button is only switched off here, never on, so a pass in one currency can't undo a
    // failure in the other.
    if (!affordable) {
        if (platform::Button* button = row.buyButton.Get()) button->SetInteractable(false);
    }
    if (platform::Text* label = text.Get()) label->SetColor(affordable ? k_Affordable : k_TooDear);
}

} // namespace

PlayerData& ShopList::Record() {
    if (!PlayerData::instance()) PlayerData::Create();
    return *PlayerData::instance();
}

void ShopList::Open() {
    Populate();
    Owner().SetActive(true);
}

void ShopList::Close() {
    Owner().SetActive(false);
    m_RefreshCallback.clear();
}

void ShopList::Refresh() {
    // An entry must not add to or clear the list while this loop runs, since that would invalidate
    // the iteration.
    for (const RefreshCallback& entry : m_RefreshCallback) entry();
}

void ShopList::ClearRows() {
    m_RefreshCallback.clear();
    platform::UiRect* root = listRoot.Get();
    if (!root) return;
    platform::SceneObject& rows = root->Owner();
    for (size_t i = 0; i < rows.ChildCount(); ++i) {
        platform::SceneObject& row = rows.Child(i);
        // Without this the old rows would still show beside the ones Populate adds in the same
        // frame.
        row.SetActive(false);
        GetEngine().Destroy(row);
    }
}

ShopItemListItem* ShopList::AddRow(const platform::Ref<platform::SceneObject>& prefab, const std::string& name) {
    platform::SceneObject* original = prefab.Get();
    platform::UiRect* root = listRoot.Get();
    // Either one missing would affect the later rows too, so the pages stop building when they get
    // null.
    if (!original || !root) {
        platform::Log::Write(platform::LogLevel::Error, "A shop list needs a row template and a root for its rows", &Owner());
        return nullptr;
    }
    platform::SceneObject& copy = GetEngine().Copy(*original, &root->Owner());
    copy.SetName(name);
    copy.SetActive(true);
    ShopItemListItem* row = copy.GetComponent<ShopItemListItem>();
    if (!row) platform::Log::Write(platform::LogLevel::Error, "A shop row template has no ShopItemListItem", original);
    return row;
}

void ShopList::Fill(ShopItemListItem& row, const std::shared_ptr<platform::Sprite>& icon, const std::string& name, int32_t cost) {
    if (platform::Image* image = row.icon.Get()) image->SetSprite(icon);
    if (platform::Text* text = row.nameText.Get()) text->SetText(name);
    if (platform::Text* price = row.pricetext.Get()) price->SetText(std::to_string(cost));
}

void ShopList::FinishRow(ShopItemListItem& row, int32_t premiumCost, std::function<void()> buy, RefreshCallback refresh) {
    platform::Button* button = row.buyButton.Get();
    if (button) {
        // The buy colour is set before the first refresh below, so that an owned good can replace
        // it with its disabled colour.
        if (platform::Image* image = button->Owner().GetComponent<platform::Image>()) image->SetColor(row.buyClr);
    }
    if (platform::Text* premium = row.premiumText.Get()) {
        // A premium cost of 5 shows the group with "5"; a cost of 0 hides the group and leaves the
        // coin price alone.
        bool priced = premiumCost >= 1;
        if (platform::SceneObject* group = premium->Owner().Parent()) group->SetActive(priced);
        if (priced) premium->SetText(std::to_string(premiumCost));
    }
    if (button) button->onClick.AddBoundListener(*this, [buy = std::move(buy)](ShopList&) { buy(); });
    m_RefreshCallback.push_back(refresh);
    // The first check runs at once, so a new row has the right button state before any Refresh.
    refresh();
}

void ShopList::CheckPrices(ShopItemListItem& row, int32_t cost, int32_t premiumCost) {
    PlayerData& record = Record();
    // Both prices must be met. With 500 coins and 2 premium against costs of 300 and 5, the coin
    // price turns black, the premium price white, and the button is off.
    CheckPrice(row, record.coins, cost, row.pricetext);
    CheckPrice(row, record.premium, premiumCost, row.premiumText);
}

void ShopList::CheckOwned(ShopItemListItem& row, const std::vector<std::string>& owned, const std::string& key) {
    // A good that is not owned keeps what the price check set.
    if (std::find(owned.begin(), owned.end(), key) == owned.end()) return;
    platform::Button* button = row.buyButton.Get();
    if (button) {
        button->SetInteractable(false);
        if (platform::Image* image = button->Owner().GetComponent<platform::Image>()) image->SetColor(row.disableClr);
        if (button->Owner().ChildCount() > 0) {
            if (platform::Text* caption = button->Owner().Child(0).GetComponent<platform::Text>()) caption->SetText("Owned");
        }
    }
    platform::Text* premium = row.premiumText.Get();
    // Goes from the premium text up to its group and then to the whole price area; if a level is
    // missing, the area stays as it is.
    platform::SceneObject* group = premium ? premium->Owner().Parent() : nullptr;
    if (platform::SceneObject* area = group ? group->Parent() : nullptr) area->SetActive(false);
}

// Nothing is saved here, so that the caller can record the good first and the charge and the good
// go into the same save.
PlayerData& ShopList::Charge(int32_t cost, int32_t premiumCost) {
    PlayerData& record = Record();
    record.coins -= cost;
    record.premium -= premiumCost;
    return record;
}

void ShopList::BuyOwned(int32_t cost, int32_t premiumCost, void (PlayerData::*own)(std::string), const std::string& key) {
    PlayerData& record = Charge(cost, premiumCost);
    (record.*own)(key);
    record.Save();
    // This runs inside the clicked button's own listener, so it relies on Destroy removing the old
    // row later and not at once.
    Populate();
}

void ShopList::VisitRefs(platform::RefVisitor& visit) {
    visit(prefabItem);
    visit(listRoot);
}
