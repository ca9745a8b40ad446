#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Button;
class Text;
}
class ConsumableDatabase;
class ShopList;

// The shop scene's screen: one page per kind of goods (power-ups, characters, themes, accessories, as
// OpenLists numbers them), a title, and "next"/"prev" cycling the pages. The scene is loaded on top of
// the main scene and unloads itself to close.
class ShopUI final : public platform::Component {
    PLATFORM_COMPONENT(ShopUI)
public:
    platform::Ref<ConsumableDatabase> consumableDatabase;
    platform::Ref<ShopList> itemList;
    platform::Ref<ShopList> characterList;
    platform::Ref<ShopList> accessoriesList;
    platform::Ref<ShopList> themeList;
    platform::Ref<platform::Button> cheatButton;
    // By page; the scene sets titles in the order OpenLists opens the pages.
    std::vector<std::string> titles{"Items", "Characters", "Accessories", "Themes"};
    platform::Ref<platform::Text> cuurrentTitle;
    int32_t currentPage = 0;
    platform::Ref<ShopList> m_OpenList;

    // "next" or "prev": the next or previous page, wrapping around; anything else does nothing.
    void OnItemSwitchBtn(const std::string& str);
    // Opens page 0 (power-ups), 1 (characters), 2 (themes) or 3 (accessories); any other index closes
    // the open page and opens nothing.
    void OpenLists(int index);
    // Replaces every scene by `scene`.
    void LoadScene(const std::string& scene);
    // Leaves the shop: the scene unloads, the preloader overlay hides, a dashboard on top is refreshed
    // and the counted interstitial is asked for.
    void CloseScene();
    void CheatCoin();
    // 100 coins, saved.
    void OnCompleteRewardAmount();

    static constexpr const char* k_SceneName = "shop";

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnStart() override;
};
