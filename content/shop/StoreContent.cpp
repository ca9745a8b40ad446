/*
 * Builds the in-game store popup and lists the same packs with the sandbox billing service.
 * BuildStore makes the canvas and its StoreUI first, then hangs the card, the header buttons and
 * two pages of four packs under it, so that the buttons can be bound to that StoreUI. A press on a
 * pack hands its index to StoreUI, which takes over from there. RegisterStoreProducts does not
 * touch the popup; it shares the pack table, the price list and the number formatting with it, so
 * an index means the same pack in both.
 */
#include "content/shop/StoreContent.h"

#include "content/shop/BalancePills.h"
#include "content/ui/GameIcons.h"
#include "content/ui/UiStyle.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/sandbox/SandboxBilling.h"
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "shop/InAppPurchase.h"
#include "shop/StoreUI.h"

#include <fmt/core.h>

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;
namespace type = ui::type;

constexpr int k_StoreOrder = 50;  // over the menus, under the preloader that covers a purchase
constexpr glm::vec2 k_CardSize{980.0f, 560.0f};
constexpr glm::vec2 k_PortraitCardSize{620.0f, 1000.0f};  // the packs two by two
constexpr glm::vec2 k_PackSize{206.0f, 340.0f};
constexpr float k_PackGap = 24.0f;

// What each pack costs, in pack order, as the store's console lists it.
constexpr const char* k_PackPrices[InAppPurchase::k_PackCount] = {"$0.99", "$1.99", "$3.49", "$6.99",
                                                                  "$0.99", "$1.99", "$3.49", "$7.99"};

// 20000 -> "20,000".
std::string Grouped(int64_t value) {
    // A comma goes in wherever the digits still to come are a multiple of three: 20000 has five
    // digits, so it falls before index 2, with three left. The test on i keeps a six-digit number
    // from starting with a comma. The value must not be negative, as a minus sign would be counted
    // as a digit.
    std::string digits = std::to_string(value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// The coin amount alone decides the kind: a pack with no coins is treated as a Bucks pack, and its
// premium amount is the one shown.
bool IsCoins(const InAppPurchase::Pack& pack) { return pack.coins > 0; }

std::string Title(const InAppPurchase::Pack& pack) {
    return IsCoins(pack) ? Grouped(pack.coins) + " Coins" : Grouped(pack.premium) + " Bucks";
}

// A pack: a card that buys it when pressed, its icon, amount, currency and price.
void BuildPack(SceneObject& page, StoreUI& store, int index) {
    // The index picks both the pack and its price, so it must lie between 0 and k_PackCount - 1.
    const InAppPurchase::Pack& pack = InAppPurchase::k_Packs[index];
    const glm::vec4& accent = IsCoins(pack) ? palette::Gold : palette::Bucks;
    std::string name = fmt::format("Pack {}", index);
    SceneObject& card = ui::Child(page, name.c_str(), k_PackSize);
    Image& image = ui::PanelImage(card, palette::PanelLight, 18);
    Button& button = card.AddComponent<Button>();
    button.targetGraphic = &image;
    // The index is captured by value because the press comes long after this function has
    // returned.
    button.onClick.AddBoundListener(store, [index](StoreUI& target) { target.OnStoreBtnClick(index); });

    // Bigger packs show a bigger pile.
    int shown = index % 4 + 1;
    ui::IconShape shape = IsCoins(pack) ? ui::IconShape::Coin : ui::IconShape::Diamond;
    for (int i = 0; i < shown; ++i) {
        // Centres the pile on the card with 30 units between icons: three icons sit at -30, 0 and
        // 30, four at -45, -15, 15 and 45. Icons are wider than the step, so they overlap, and
        // every second one hangs 6 units lower.
        float offset = (static_cast<float>(i) - (shown - 1) * 0.5f) * 30.0f;
        SceneObject& icon = ui::Icon(card, "Icon", ui::GameIcons::Icon(shape, accent), 84.0f).Owner();
        ui::Place(icon, {0.5f, 1.0f}, {offset, -40.0f - 6.0f * static_cast<float>(i % 2)}, {84.0f, 84.0f});
    }
    std::string amount = Grouped(IsCoins(pack) ? pack.coins : pack.premium);
    Text& amountText = ui::Label(card, "Amount", amount.c_str(), type::Heading, TextAlignment::MiddleCenter, accent);
    ui::Place(amountText.Owner(), {0.5f, 0.5f}, {0.0f, -10.0f}, {k_PackSize.x - 16.0f, 48.0f});
    Text& kind = ui::Label(card, "Currency", IsCoins(pack) ? "Coins" : "Bucks", type::Caption, TextAlignment::MiddleCenter,
                           palette::Muted);
    ui::Place(kind.Owner(), {0.5f, 0.5f}, {0.0f, -50.0f}, {k_PackSize.x - 16.0f, 30.0f});

    SceneObject& price = ui::Child(card, "Price");
    ui::Place(price, {0.5f, 0.0f}, {0.0f, 20.0f}, {k_PackSize.x - 40.0f, 60.0f});
    ui::PanelImage(price, palette::Primary, 12).raycastTarget = false;
    ui::Label(price, "Label", k_PackPrices[index], type::Body);
}

SceneObject& BuildPage(SceneObject& pages, StoreUI& store, const char* name, int firstPack) {
    SceneObject& page = ui::Child(pages, name);
    // One row of four is 4 * 206 + 3 * 24 = 896 wide, inside the 980 card. Its top is 48 + 340 =
    // 388 above the card's bottom, which leaves 172 of the 560 for the header and the balances.
    ui::Place(page, {0.5f, 0.0f}, {0.0f, 48.0f}, {4 * k_PackSize.x + 3 * k_PackGap, k_PackSize.y});
    ui::PlacePortrait(page, {0.5f, 0.0f}, {0.0f, 48.0f}, {2 * k_PackSize.x + k_PackGap, 2 * k_PackSize.y + k_PackGap});
    HorizontalLayout& row = page.AddComponent<HorizontalLayout>();
    row.spacing = k_PackGap;
    // Wrapping gives the portrait grid without a second layout: that page is 436 wide, which holds
    // two packs and their gap, so the third starts a new row.
    row.wraps = true;
    row.childAlignment = TextAlignment::MiddleCenter;
    // Takes four packs in table order, so firstPack + 3 must still be a valid index.
    for (int i = firstPack; i < firstPack + 4; ++i) BuildPack(page, store, i);
    return page;
}

Button& HeaderButton(SceneObject& card, const char* name, ui::IconShape shape, glm::vec2 anchor, glm::vec2 position,
                     std::vector<Key> keys) {
    Button& button = ui::IconButton(card, name, shape, {ui::k_Thumb, ui::k_Thumb});
    ui::Place(button.Owner(), anchor, position, {ui::k_Thumb, ui::k_Thumb});
    button.Owner().AddComponent<KeyShortcut>(std::move(keys));
    button.navigable = false;  // its keys are its own: the focus walks the packs
    return button;
}

} // namespace

void BuildStore(Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Store Canvas");
    ui::MakeCanvas(canvas, k_StoreOrder);
    SceneObject& popup = ui::Child(canvas, "Store");
    popup.GetComponent<UiRect>()->Stretch();
    popup.AddComponent<Image>(nullptr, palette::Shade);  // the menu under it waits
    StoreUI& store = popup.AddComponent<StoreUI>();

    SceneObject& card = ui::Child(popup, "Card");
    ui::Place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, k_CardSize);
    ui::PlacePortrait(card, {0.5f, 0.5f}, {0.0f, 0.0f}, k_PortraitCardSize);
    ui::PanelImage(card, palette::Panel, 24);
    Text& title = ui::Label(card, "Title", "Coins", type::Title, TextAlignment::MiddleCenter, palette::Gold);
    ui::Place(title.Owner(), {0.5f, 1.0f}, {0.0f, -24.0f}, {300.0f, 72.0f});
    // StoreUI gets the label itself; its starting text, "Coins", has to match the page that is
    // active at first.
    store.cuurrentTitle = title;

    Button& previous =
        HeaderButton(card, "prev", ui::IconShape::ArrowLeft, {0.5f, 1.0f}, {-210.0f, -20.0f}, {Key::Left, Key::PadLeft});
    previous.onClick.AddBoundListener(store, [](StoreUI& target) { target.OnItemSwitchBtn("prev"); });
    Button& next = HeaderButton(card, "next", ui::IconShape::ArrowRight, {0.5f, 1.0f}, {210.0f, -20.0f}, {Key::Right, Key::PadRight});
    next.onClick.AddBoundListener(store, [](StoreUI& target) { target.OnItemSwitchBtn("next"); });
    HeaderButton(card, "Close", ui::IconShape::Cross, {1.0f, 1.0f}, {-12.0f, -12.0f}, {Key::Escape, Key::PadB})
        .onClick.AddListener(store, &StoreUI::OnCloseBtnClick);
    // A narrow card keeps the arrows clear of the close cross.
    ui::PlacePortrait(previous.Owner(), {0.0f, 1.0f}, {12.0f, -12.0f}, {ui::k_Thumb, ui::k_Thumb});
    // Steps left past the close button: its 12 margin, its width and another 12 as the gap between
    // the two.
    ui::PlacePortrait(next.Owner(), {1.0f, 1.0f}, {-12.0f - ui::k_Thumb - 12.0f, -12.0f}, {ui::k_Thumb, ui::k_Thumb});

    // Left and Right walk the packs of the page shown, and past its ends to the other page.
    SceneObject& pages = ui::Child(card, "Pages");
    pages.GetComponent<UiRect>()->Stretch();
    store.coinList = BuildPage(pages, store, "Coin Packs", 0);
    SceneObject& bucks = BuildPage(pages, store, "Bucks Packs", 4);
    // Both pages fill the same place on the card, so just one may be active at the start, and
    // _currentList has to name that one.
    bucks.SetActive(false);
    store.bucksList = bucks;
    store._currentList = store.coinList;

    SceneObject& balances = ui::Child(card, "Balance");
    // The pills end 116 + 46 = 162 under the card's top, 10 above the landscape row of packs.
    ui::Place(balances, {0.5f, 1.0f}, {0.0f, -116.0f}, {416.0f, 46.0f});
    BuildBalancePills(balances, false, palette::Night);
}

void RegisterStoreProducts(Engine& engine) {
    // Without a sandbox billing service there is nothing to fill, and the function returns
    // quietly.
    SandboxBilling* billing = SandboxSdks::Find(engine).billing;
    if (!billing) return;
    // The price array is sized by k_PackCount, so a pack added without a price would compile and
    // leave a null pointer here and on its card.
    for (int i = 0; i < InAppPurchase::k_PackCount; ++i) {
        const InAppPurchase::Pack& pack = InAppPurchase::k_Packs[i];
        billing->AddProduct({pack.productId, Title(pack), k_PackPrices[i]});
    }
}

} // namespace content
