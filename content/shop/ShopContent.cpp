/*
 * Builds the shop scene's objects in code and wires them to the shop's components. Registration
 * makes a row and a header template once; each time the scene is built, BuildShop puts up the
 * canvas, the header with its buttons, four pages and the hint line. Every page is a ScrollView
 * with a list component that receives the row template and the column to put rows in. ShopUI is
 * added before the rest, because the buttons bind to it and its fields are filled with the pages
 * as they are made.
 */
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
constexpr float k_FooterHeight = 56.0f;
constexpr float k_RowHeight = 104.0f;
constexpr float k_HeaderRowHeight = 60.0f;
constexpr float k_Margin = 40.0f;
constexpr float k_PillWidth = 148.0f;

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
    At(pill, {0.0f, 0.5f}, {x, 0.0f}, {k_PillWidth, 48.0f});
    ui::PanelImage(pill, color, 24).raycastTarget = false;
    SceneObject& icon = ui::Icon(pill, "Icon", ui::GameIcons::Icon(shape, iconColor), 32.0f).Owner();
    At(icon, {0.0f, 0.5f}, {10.0f, 0.0f}, {32.0f, 32.0f});
    Text& number = ui::Label(pill, textName, "0", type::Body, TextAlignment::MiddleRight, palette::Ink);
    number.wrap = false;
    UiRect& rect = RectOf(number.Owner());
    rect.Stretch();
    // Takes 31 off each side, then the shift of 18 makes it 49 at the left, past the icon's end at
    // 42, and 13 at the right, where the right-aligned digits end.
    rect.sizeDelta = {-62.0f, 0.0f};
    rect.SetAnchoredPosition({18.0f, 0.0f});
    return number;
}

// A row: the good's icon (with its count badge), its name, the price area (coin price, premium
// price) and the buy button with its focus ring.
Ref<SceneObject> BuildRowTemplate(Engine& engine) {
    // Made under the template library and not under a scene, because the row is built at
    // registration, before the shop scene is even registered.
    SceneObject& row = engine.CreateObject("Shop Row", &engine.TemplateLibrary());
    row.SetLayer(ui::k_UiLayer);
    row.AddComponent<UiRect>().SetSize({0.0f, k_RowHeight});
    ui::PanelImage(row, palette::PanelLight, 18);
    ShopItemListItem& item = row.AddComponent<ShopItemListItem>();

    item.icon = ui::Icon(row, "Icon", nullptr, 84.0f);
    At(item.icon->Owner(), {0.0f, 0.5f}, {20.0f, 0.0f}, {84.0f, 84.0f});
    SceneObject& badge = ui::Child(item.icon->Owner(), "Count");
    // Anchored to the icon's lower right corner and pushed out by 10 and 6, so it overlaps the
    // picture's edge.
    At(badge, {1.0f, 0.0f}, {10.0f, -6.0f}, {48.0f, 32.0f});
    ui::PanelImage(badge, palette::Gold, 16).raycastTarget = false;
    Text& count = badge.AddComponent<Text>("0", type::Caption, palette::Ink);
    count.alignment = TextAlignment::MiddleCenter;
    count.raycastTarget = false;
    badge.SetActive(false);  // the power-ups page shows it
    item.countText = count;

    Text& name = ui::Label(row, "Name", "", type::Body, TextAlignment::MiddleLeft);
    UiRect& nameRect = RectOf(name.Owner());
    nameRect.Stretch();
    // Keeps 130 free at the left and 520 at the right. The icon ends at 20 + 84 = 104, and the
    // price area begins 190 + 308 = 498 from the right edge, so a name has 26 and 22 to spare. The
    // position below is (130 - 520) / 2 = -195, because a centred rect shifts by half of what its
    // margins differ.
    nameRect.sizeDelta = {-(130.0f + 520.0f), 0.0f};
    nameRect.SetAnchoredPosition({(130.0f - 520.0f) / 2.0f, 0.0f});
    item.nameText = name;

    // The price area holds the coin price (next to the button, so that coin prices line up) and, as the
    // parent of the premium price, the premium group.
    SceneObject& area = ui::Child(row, "Price Area");
    // The button takes 20 + 150 = 170 from the right edge, so 190 leaves a gap of 20. The width is
    // two pills and a gap of 12: 2 * 148 + 12 = 308.
    At(area, {1.0f, 0.5f}, {-190.0f, 0.0f}, {2.0f * k_PillWidth + 12.0f, 56.0f});
    item.premiumText = PricePill(area, "Premium", "Premium Price", ui::IconShape::Diamond, palette::Bucks, palette::BucksDeep, 0.0f);
    item.pricetext = PricePill(area, "Coins", "Price", ui::IconShape::Coin, palette::Gold, palette::GoldDeep, k_PillWidth + 12.0f);

    Button& buy = ui::MakeButton(row, "Buy", "Buy", {150.0f, 64.0f}, glm::vec4(1.0f));
    At(buy.Owner(), {1.0f, 0.5f}, {-20.0f, 0.0f}, {150.0f, 64.0f});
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

// Leaves the click handler to the caller, which chains it onto the returned button.
Button& HeaderButton(SceneObject& header, const char* name, ui::IconShape shape, glm::vec2 anchor, glm::vec2 position,
                     std::vector<Key> keys) {
    Button& button = ui::IconButton(header, name, shape, {76.0f, 76.0f});
    At(button.Owner(), anchor, position, {76.0f, 76.0f});
    button.Owner().AddComponent<KeyShortcut>(std::move(keys));
    button.navigable = false;  // its keys are its own: the focus walks the rows
    return button;
}

void BuildBalances(SceneObject& header) {
    SceneObject& balances = ui::Child(header, "Balance");
    // Exactly the two stacked pills: 46 + 8 + 46 = 100 high and 200 wide.
    At(balances, {0.0f, 0.5f}, {k_Margin, 0.0f}, {200.0f, 100.0f});
    BuildBalancePills(balances, true, palette::Panel);
}

void BuildShop(Scene& scene, Ref<ConsumableDatabase> catalogue, const Templates& templates) {
    SceneObject& shop = scene.CreateObject("Shop");
    ui::MakeCanvas(shop, k_ShopOrder);
    shop.AddComponent<Image>(nullptr, palette::Night);  // covers the menu and its loading overlay
    ShopUI& screen = shop.AddComponent<ShopUI>();
    screen.consumableDatabase = catalogue;
    // In the order the pages are built below. The first one matches the heading's starting text
    // and the page that starts active, so these three change together.
    screen.titles = {"Power-ups", "Characters", "Themes", "Accessories"};

    SceneObject& header = ui::Child(shop, "Header");
    UiRect& headerRect = RectOf(header);
    headerRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    headerRect.pivot = {0.5f, 1.0f};
    headerRect.sizeDelta = {0.0f, k_HeaderHeight};
    Text& title = ui::Label(header, "Title", "Power-ups", type::Title, TextAlignment::MiddleCenter, palette::Gold);
    At(title.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 72.0f});
    screen.cuurrentTitle = title;
    // The arrows sit 220 either side of the centre: half a button is 38, so each begins at 182,
    // just outside the title's half width of 180.
    HeaderButton(header, "prev", ui::IconShape::ArrowLeft, {0.5f, 0.5f}, {-220.0f, 0.0f}, {Key::Left, Key::PadLeft})
        .onClick.AddBoundListener(screen, [](ShopUI& target) { target.OnItemSwitchBtn("prev"); });
    HeaderButton(header, "next", ui::IconShape::ArrowRight, {0.5f, 0.5f}, {220.0f, 0.0f}, {Key::Right, Key::PadRight})
        .onClick.AddBoundListener(screen, [](ShopUI& target) { target.OnItemSwitchBtn("next"); });
    HeaderButton(header, "Close", ui::IconShape::Cross, {1.0f, 0.5f}, {-k_Margin, 0.0f}, {Key::Escape, Key::PadB})
        .onClick.AddListener(screen, &ShopUI::CloseScene);
    BuildBalances(header);

    SceneObject& pages = ui::Child(shop, "Pages");
    UiRect& pagesRect = RectOf(pages);
    pagesRect.Stretch();
    // The height loses 120 + 56 = 176, or 88 at each end. Moving the rect by (56 - 120) / 2 = -32
    // turns that into 120 for the header and 56 for the footer.
    pagesRect.sizeDelta = {-2.0f * k_Margin, -(k_HeaderHeight + k_FooterHeight)};
    pagesRect.SetAnchoredPosition({0.0f, (k_FooterHeight - k_HeaderHeight) / 2.0f});
    screen.itemList = BuildPage<ShopItemList>(pages, "Items", templates, true);
    screen.characterList = BuildPage<ShopCharacterList>(pages, "Characters", templates, false);
    screen.themeList = BuildPage<ShopThemeList>(pages, "Themes", templates, false);
    ShopAccessoriesList& accessories = BuildPage<ShopAccessoriesList>(pages, "Accessories", templates, false);
    // Only this page puts headers between its rows, so it needs the second template besides the
    // one BuildPage gave it.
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
