#include "content/shop/ShopContent.h"

#include "character/ConsumableDatabase.h"
#include "content/shop/BalancePills.h"
#include "content/ui/GameIcons.h"
#include "content/ui/UiStyle.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/VerticalLayout.h"
#include "shop/ShopAccessoriesList.h"
#include "shop/ShopCharacterList.h"
#include "shop/ShopItemList.h"
#include "shop/ShopItemListItem.h"
#include "shop/ShopThemeList.h"
#include "shop/ShopUI.h"

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;
namespace type = ui::type;

constexpr int k_ShopOrder = 200;      // over the main scene's screens and its preloader overlay
constexpr float k_HeaderHeight = 120.0f;
constexpr float k_PortraitHeaderHeight = 220.0f;  // the balances and the close cross over the page switch
constexpr float k_FooterHeight = 56.0f;
constexpr float k_RowHeight = 112.0f;
constexpr float k_PortraitRowHeight = 204.0f;  // the name and the button over the effect, the prices under it
constexpr float k_HeaderRowHeight = 60.0f;
constexpr float k_Margin = 40.0f;
constexpr float k_PortraitMargin = 20.0f;
constexpr float k_PillWidth = 140.0f;
constexpr float k_AndWidth = 40.0f;  // the "+" between a premium price and a coin price: the good takes both
constexpr float k_PriceWidth = 2.0f * k_PillWidth + k_AndWidth;
constexpr float k_BuyWidth = 150.0f;
constexpr float k_TextLeft = 124.0f;  // the name and the effect start right of the icon

// The objects the lists make their rows from. A copy holds the same two Refs, so each build of the
// scene shares them.
struct Templates {
    Ref<SceneObject> row;
    Ref<SceneObject> header;
};

UiRect& RectOf(SceneObject& object) { return *object.GetComponent<UiRect>(); }

// Anchored at one point of the parent (both anchors), with the pivot at the same point of itself.
void At(SceneObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { ui::Place(object, anchor, position, size); }

// A pill of `color` holding a currency's icon and a number (the returned text).
Text& PricePill(SceneObject& parent, const char* name, const char* textName, ui::IconShape shape, const glm::vec4& color,
                const glm::vec4& iconColor, float x) {
    SceneObject& pill = ui::Child(parent, name);
    At(pill, {0.0f, 0.5f}, {x, 0.0f}, {k_PillWidth, 52.0f});
    ui::PanelImage(pill, color, 24).raycastTarget = false;
    SceneObject& icon = ui::Icon(pill, "Icon", ui::GameIcons::Icon(shape, iconColor), 32.0f).Owner();
    At(icon, {0.0f, 0.5f}, {10.0f, 0.0f}, {32.0f, 32.0f});
    Text& number = ui::Label(pill, textName, "0", type::Body, TextAlignment::MiddleRight, palette::Ink);
    number.wrap = false;
    number.minFontSize = type::Caption;
    UiRect& rect = RectOf(number.Owner());
    rect.Stretch();
    rect.sizeDelta = {-62.0f, 0.0f};
    rect.SetAnchoredPosition({18.0f, 0.0f});
    return number;
}

// A text stretched across a row between `left` and `right` canvas units from its edges, `height` tall,
// its top `top` under the row's top.
void Across(SceneObject& object, float left, float right, float top, float height, bool portrait) {
    glm::vec2 position{(left - right) / 2.0f, -top};
    if (portrait) {
        ui::PlacePortraitBetween(object, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, position, {-(left + right), height});
        return;
    }
    UiRect& rect = RectOf(object);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {-(left + right), height};
    rect.SetAnchoredPosition(position);
}

// A row: the good's icon (with its count badge), its name and what it does, the price area (premium
// price, "+", coin price) and the buy button with its focus ring. On a landscape screen in one line; on a
// portrait one the name and the button on top, the effect under them and the prices at the bottom.
Ref<SceneObject> BuildRowTemplate(Engine& engine) {
    SceneObject& row = engine.CreateObject("Shop Row", &engine.TemplateLibrary());
    row.SetLayer(ui::k_UiLayer);
    row.AddComponent<UiRect>().SetSize({0.0f, k_RowHeight});
    ui::PlacePortraitBetween(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, k_PortraitRowHeight});
    ui::PanelImage(row, palette::PanelLight, 18);
    ShopItemListItem& item = row.AddComponent<ShopItemListItem>();

    item.icon = ui::Icon(row, "Icon", nullptr, 84.0f);
    At(item.icon->Owner(), {0.0f, 0.5f}, {20.0f, 0.0f}, {84.0f, 84.0f});
    ui::PlacePortrait(item.icon->Owner(), {0.0f, 1.0f}, {16.0f, -16.0f}, {84.0f, 84.0f});
    SceneObject& badge = ui::Child(item.icon->Owner(), "Count");
    At(badge, {1.0f, 0.0f}, {10.0f, -6.0f}, {48.0f, 32.0f});
    ui::PanelImage(badge, palette::Gold, 16).raycastTarget = false;
    Text& count = badge.AddComponent<Text>("0", type::Caption, palette::Ink);
    count.alignment = TextAlignment::MiddleCenter;
    count.raycastTarget = false;
    badge.SetActive(false);  // the power-ups page shows it
    item.countText = count;

    // The name over what the good does: beside the prices on a landscape screen, under the button on a
    // portrait one.
    constexpr float k_RightOfText = k_PriceWidth + k_BuyWidth + 48.0f;
    Text& name = ui::Label(row, "Name", "", type::Body, TextAlignment::MiddleLeft);
    name.minFontSize = type::Caption;
    Across(name.Owner(), k_TextLeft, k_RightOfText, 10.0f, 44.0f, false);
    Across(name.Owner(), k_TextLeft, k_BuyWidth + 32.0f, 18.0f, 44.0f, true);
    item.nameText = name;
    Text& effect = ui::Label(row, "Description", "", type::Caption, TextAlignment::UpperLeft, palette::Muted);
    Across(effect.Owner(), k_TextLeft, k_RightOfText, 56.0f, 50.0f, false);
    Across(effect.Owner(), k_TextLeft, 16.0f, 104.0f, 26.0f * 2.0f, true);
    item.descriptionText = effect;

    // The price area holds the coin price (next to the button, so that coin prices line up) and, as the
    // parent of the premium price, the premium group; its "+" goes with it.
    SceneObject& area = ui::Child(row, "Price Area");
    At(area, {1.0f, 0.5f}, {-(k_BuyWidth + 32.0f), 0.0f}, {k_PriceWidth, 56.0f});
    ui::PlacePortrait(area, {1.0f, 0.0f}, {-16.0f, 14.0f}, {k_PriceWidth, 56.0f});
    item.premiumText = PricePill(area, "Premium", "Premium Price", ui::IconShape::Diamond, palette::Bucks, palette::BucksDeep, 0.0f);
    ui::PlacedLabel(*item.premiumText->Owner().Parent(), "And", "+", type::Heading, {1.0f, 0.5f}, {k_AndWidth, 0.0f},
                    {k_AndWidth, 52.0f}, TextAlignment::MiddleCenter, palette::Paper);
    item.pricetext = PricePill(area, "Coins", "Price", ui::IconShape::Coin, palette::Gold, palette::GoldDeep, k_PillWidth + k_AndWidth);

    Button& buy = ui::MakeButton(row, "Buy", "Buy", {k_BuyWidth, ui::k_Thumb}, glm::vec4(1.0f));
    At(buy.Owner(), {1.0f, 0.5f}, {-16.0f, 0.0f}, {k_BuyWidth, ui::k_Thumb});
    ui::PlacePortrait(buy.Owner(), {1.0f, 1.0f}, {-16.0f, -16.0f}, {k_BuyWidth, ui::k_Thumb});
    item.buyButton = buy;
    item.buyClr = palette::Primary;
    item.disableClr = palette::Secondary;
    return row;
}

// A character's header in the accessories list: its name, no prices and no button.
Ref<SceneObject> BuildHeaderTemplate(Engine& engine) {
    SceneObject& header = engine.CreateObject("Shop Header", &engine.TemplateLibrary());
    header.SetLayer(ui::k_UiLayer);
    header.AddComponent<UiRect>().SetSize({0.0f, k_HeaderRowHeight});
    // The same component as a goods row, with only `nameText` set. Code that fills a header must
    // leave its icon, prices and button alone.
    ShopItemListItem& item = header.AddComponent<ShopItemListItem>();
    Text& name = ui::Label(header, "Name", "", type::Heading, TextAlignment::LowerLeft, palette::Gold);
    RectOf(name.Owner()).Stretch(8.0f);
    item.nameText = name;
    SceneObject& rule = ui::Child(header, "Rule");
    UiRect& ruleRect = RectOf(rule);
    // Anchors at both lower corners make the line as wide as the header, whatever width that gets;
    // `sizeDelta` then adds nothing to the width and sets the height to 3.
    ruleRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    ruleRect.pivot = {0.5f, 0.0f};
    ruleRect.sizeDelta = {0.0f, 3.0f};
    // Halves the opacity only: the other three factors are 1, so the gold itself stays.
    rule.AddComponent<Image>(nullptr, palette::Gold * glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)).raycastTarget = false;
    return header;
}

// A page: a scrolled column of rows with its position bar; inactive unless it is the first.
template <class List>
List& BuildPage(SceneObject& pages, const char* name, const Templates& templates, bool first) {
    SceneObject& page = ui::Child(pages, name);
    RectOf(page).Stretch();
    page.AddComponent<Image>(nullptr, glm::vec4(0.0f));  // catches the wheel and drags between rows
    ScrollView& scroll = page.AddComponent<ScrollView>();
    SceneObject& rows = ui::Child(page, "Rows");
    VerticalLayout& column = rows.AddComponent<VerticalLayout>();
    column.spacing = 12.0f;
    column.padding = {0.0f, 12.0f, 28.0f, 4.0f};  // room at the right for the position bar
    // The object that scrolls is the one the list gets as `listRoot` below, so rows added there
    // move with the page.
    scroll.content = RectOf(rows);
    SceneObject& track = ui::Child(page, "Track");
    UiRect& trackRect = RectOf(track);
    trackRect.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    trackRect.pivot = {1.0f, 0.5f};
    trackRect.sizeDelta = {8.0f, -8.0f};
    ui::PanelImage(track, palette::Panel, 4).raycastTarget = false;
    SceneObject& handle = ui::Child(track, "Handle");
    ui::PanelImage(handle, palette::Muted, 4).raycastTarget = false;
    scroll.handle = RectOf(handle);

    List& list = page.AddComponent<List>();
    list.prefabItem = templates.row;
    list.listRoot = RectOf(rows);
    page.SetActive(first);
    return list;
}

Button& HeaderButton(SceneObject& header, const char* name, ui::IconShape shape, glm::vec2 anchor, glm::vec2 position,
                     std::vector<Key> keys) {
    Button& button = ui::IconButton(header, name, shape, {ui::k_Thumb, ui::k_Thumb});
    At(button.Owner(), anchor, position, {ui::k_Thumb, ui::k_Thumb});
    button.Owner().AddComponent<KeyShortcut>(std::move(keys));
    button.navigable = false;  // its keys are its own: the focus walks the rows
    return button;
}

void BuildBalances(SceneObject& header) {
    SceneObject& balances = ui::Child(header, "Balance");
    At(balances, {0.0f, 0.5f}, {k_Margin, 0.0f}, {200.0f, 100.0f});
    ui::PlacePortrait(balances, {0.0f, 1.0f}, {k_PortraitMargin, -12.0f}, {200.0f, 100.0f});
    BuildBalancePills(balances, true, palette::Panel);
}

void BuildShop(Scene& scene, Ref<ConsumableDatabase> catalogue, const Templates& templates) {
    SceneObject& shop = scene.CreateObject("Shop");
    ui::MakeCanvas(shop, k_ShopOrder);
    shop.AddComponent<Image>(nullptr, palette::Night);  // covers the menu and its loading overlay
    ShopUI& screen = shop.AddComponent<ShopUI>();
    screen.consumableDatabase = catalogue;
    screen.titles = {"Power-ups", "Characters", "Themes", "Accessories"};

    SceneObject& header = ui::Child(shop, "Header");
    UiRect& headerRect = RectOf(header);
    headerRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    headerRect.pivot = {0.5f, 1.0f};
    headerRect.sizeDelta = {0.0f, k_HeaderHeight};
    ui::PlacePortraitBetween(header, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, k_PortraitHeaderHeight});
    Text& title = ui::Label(header, "Title", "Power-ups", type::Title, TextAlignment::MiddleCenter, palette::Gold);
    // A portrait screen has the page switch in a row of its own, under the balances and the cross.
    At(title.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 72.0f});
    ui::PlacePortrait(title.Owner(), {0.5f, 0.0f}, {0.0f, 16.0f}, {360.0f, 72.0f});
    screen.cuurrentTitle = title;
    Button& previous = HeaderButton(header, "prev", ui::IconShape::ArrowLeft, {0.5f, 0.5f}, {-230.0f, 0.0f}, {Key::Left, Key::PadLeft});
    previous.onClick.AddBoundListener(screen, [](ShopUI& target) { target.OnItemSwitchBtn("prev"); });
    ui::PlacePortrait(previous.Owner(), {0.5f, 0.0f}, {-230.0f, 12.0f}, {ui::k_Thumb, ui::k_Thumb});
    Button& next = HeaderButton(header, "next", ui::IconShape::ArrowRight, {0.5f, 0.5f}, {230.0f, 0.0f}, {Key::Right, Key::PadRight});
    next.onClick.AddBoundListener(screen, [](ShopUI& target) { target.OnItemSwitchBtn("next"); });
    ui::PlacePortrait(next.Owner(), {0.5f, 0.0f}, {230.0f, 12.0f}, {ui::k_Thumb, ui::k_Thumb});
    Button& close = HeaderButton(header, "Close", ui::IconShape::Cross, {1.0f, 0.5f}, {-k_Margin, 0.0f}, {Key::Escape, Key::PadB});
    close.onClick.AddListener(screen, &ShopUI::CloseScene);
    ui::PlacePortrait(close.Owner(), {1.0f, 1.0f}, {-k_PortraitMargin, -12.0f}, {ui::k_Thumb, ui::k_Thumb});
    BuildBalances(header);

    SceneObject& pages = ui::Child(shop, "Pages");
    UiRect& pagesRect = RectOf(pages);
    pagesRect.Stretch();
    pagesRect.sizeDelta = {-2.0f * k_Margin, -(k_HeaderHeight + k_FooterHeight)};
    pagesRect.SetAnchoredPosition({0.0f, (k_FooterHeight - k_HeaderHeight) / 2.0f});
    ui::PlacePortraitBetween(pages, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, (k_FooterHeight - k_PortraitHeaderHeight) / 2.0f},
                             {-2.0f * k_PortraitMargin, -(k_PortraitHeaderHeight + k_FooterHeight)});
    screen.itemList = BuildPage<ShopItemList>(pages, "Items", templates, true);
    screen.characterList = BuildPage<ShopCharacterList>(pages, "Characters", templates, false);
    screen.themeList = BuildPage<ShopThemeList>(pages, "Themes", templates, false);
    ShopAccessoriesList& accessories = BuildPage<ShopAccessoriesList>(pages, "Accessories", templates, false);
    accessories.headerPrefab = templates.header;
    screen.accessoriesList = accessories;

    Text& hint = ui::Label(shop, "Hint", "Left / Right: pages     Up / Down: choose     Enter: buy     Esc: close", type::Caption,
                           TextAlignment::MiddleCenter, palette::Muted);
    UiRect& hintRect = RectOf(hint.Owner());
    hintRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    hintRect.pivot = {0.5f, 0.0f};
    hintRect.sizeDelta = {0.0f, k_FooterHeight};

    // Shown to nobody: its handler does nothing.
    Button& cheat = ui::MakeButton(shop, "Cheat", "Cheat", {120.0f, 48.0f}, palette::Secondary);
    cheat.onClick.AddListener(screen, &ShopUI::CheatCoin);
    cheat.Owner().SetActive(false);
    screen.cheatButton = cheat;
}

} // namespace

void RegisterShop(Engine& engine, Ref<ConsumableDatabase> catalogue) {
    Templates templates{BuildRowTemplate(engine), BuildHeaderTemplate(engine)};
    // Captured by value, because the builder may run long after this function's locals are gone.
    engine.RegisterScene(ShopUI::k_SceneName,
                         [catalogue, templates](Scene& scene) { BuildShop(scene, catalogue, templates); });
}

} // namespace content
