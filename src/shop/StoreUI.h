#pragma once

#include "platform/core/Component.h"
#include "session/GameSession.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
class Text;
}

// The real-money store, a panel of the main scene: two pages of pack buttons, coins and premium
// ("Bucks"), between which "next" and "prev" cycle. Hidden by scaling its object to zero and shown by
// scaling it to one; it stays in the scene for the scene's lifetime.
class StoreUI final : public platform::Component {
    PLATFORM_COMPONENT(StoreUI)
public:
    static SessionRef<StoreUI> Inst;  // set when it wakes

    platform::Ref<platform::Text> cuurrentTitle;
    int32_t currentPage = 0;
    std::vector<std::string> titles{"Coins", "Bucks"};
    platform::Ref<platform::SceneObject> _currentList;  // the page shown; its first value comes from the scene
    platform::Ref<platform::SceneObject> coinList;      // page 0: the four coin packs
    platform::Ref<platform::SceneObject> bucksList;     // page 1: the four premium packs

    // Opens the store on page `listNo` and shows it. A page outside the titles is refused with a log line.
    void OpenList(int listNo);
    // Shows page `index`; any other index than 0 and 1 shows the page that was shown.
    void OpenLists(int index);
    // "next" or "prev": the next or previous page, wrapping around; anything else does nothing.
    void OnItemSwitchBtn(const std::string& str);
    // A pack button: buys pack `index` of the product table.
    void OnStoreBtnClick(int index);
    void OnCloseBtnClick();

    bool IsShown() const;

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnWake() override;
    void OnStart() override;

private:
    void SetShown(bool shown);
    void ShowTitle();
};
