#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sprite;
class UiRect;
}
class PlayerData;
class ShopItemListItem;

// A page of the shop: a list of goods whose rows are built from a row template each time the page
// opens. Each row's buy button is checked against the player's balances (and, for goods that can be
// owned, ownership) when the row is built and again on every Refresh.
class ShopList : public platform::Component {
public:
    // Re-checks one row's buy button.
    using RefreshCallback = std::function<void()>;

    platform::Ref<platform::SceneObject> prefabItem;  // the row template; carries a ShopItemListItem
    platform::Ref<platform::UiRect> listRoot;         // the rows' parent
    std::vector<RefreshCallback> m_RefreshCallback;   // one entry per row, in the order they were built

    // Rebuilds the rows, then shows the list.
    void Open();
    // Hides the list and forgets its refresh entries; the rows stay until the next rebuild.
    void Close();
    // Re-checks every row's buy button.
    void Refresh();
    // Rebuilds every row from the player record and the catalogue.
    virtual void Populate() = 0;

    void VisitRefs(platform::RefVisitor& visit) override;

protected:
    // Empties the refresh entries and removes the rows (gone by the end of the frame, and out of sight
    // at once).
    void ClearRows();
    // A copy of `prefab` under the list's root, named `name` (the good's key, so that each row has a
    // path of its own), and its row parts; none (logged) without them.
    ShopItemListItem* AddRow(const platform::Ref<platform::SceneObject>& prefab, const std::string& name);
    // Fills the parts every row has alike.
    static void Fill(ShopItemListItem& row, const std::shared_ptr<platform::Sprite>& icon, const std::string& name,
                     int32_t cost);
    // Colours the buy button, shows the premium price when there is one, binds the buy to the button
    // and the refresh to the list's entries, and checks the button once.
    void FinishRow(ShopItemListItem& row, int32_t premiumCost, std::function<void()> buy, RefreshCallback refresh);
    // FinishRow for a good that `good` (a Ref or a weak_ptr) holds: the buy calls `buy(good)` and the
    // refresh `check(row, good)` while the good and the row exist.
    template <class Handle, class Buy, class Check>
    void FinishGoodRow(ShopItemListItem& row, int32_t premiumCost, Handle good, Buy buy, Check check) {
        platform::Ref<ShopItemListItem> rowRef(&row);
        FinishRow(
            row, premiumCost,
            [good, buy] {
                if (auto alive = Alive(good)) buy(*alive);
            },
            [rowRef, good, check] {
                if (auto alive = Alive(good); alive && rowRef) check(*rowRef, *alive);
            });
    }

    // The button checks, in their order: the coins, the premium, then ownership.
    static void CheckPrices(ShopItemListItem& row, int32_t cost, int32_t premiumCost);
    // When `key` is in `owned`: the button is disabled in its owned colour and says "Owned", and the
    // price area is hidden.
    static void CheckOwned(ShopItemListItem& row, const std::vector<std::string>& owned, const std::string& key);
    // The player record, read now when no scene has made it yet.
    static PlayerData& Record();
    // Takes both prices off the player's balances (the disabled button is the only guard) and returns
    // the record, for the purchase to be recorded in and saved.
    static PlayerData& Charge(int32_t cost, int32_t premiumCost);
    // Buys a good that is owned once bought: both prices taken, `key` recorded by `own` (AddCharacter,
    // AddTheme), the record saved and the page rebuilt, so that the row shows "Owned".
    void BuyOwned(int32_t cost, int32_t premiumCost, void (PlayerData::*own)(std::string), const std::string& key);

private:
    template <class T>
    static T* Alive(const platform::Ref<T>& good) {
        return good.Get();
    }
    template <class T>
    static std::shared_ptr<T> Alive(const std::weak_ptr<T>& good) {
        return good.lock();
    }
};
