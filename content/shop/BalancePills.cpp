/*
 * Lays out two currency pills under a parent and gives their number texts to a ShopBalance added
 * to that same parent. BuildBalancePills picks the offsets, and Pill builds each panel, icon and
 * label and returns the text. Both numbers read "0" until the texts are written.
 */
#include "content/shop/BalancePills.h"

#include "content/ui/GameIcons.h"
#include "content/ui/UiStyle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "shop/ShopBalance.h"

namespace content {

namespace {

using namespace platform;
namespace palette = ui::palette;

constexpr glm::vec2 k_PillSize{200.0f, 46.0f};  // a balance of nine digits fits

Text& Pill(SceneObject& parent, const char* name, ui::IconShape shape, const glm::vec4& color, glm::vec2 position,
           const glm::vec4& background) {
    SceneObject& pill = ui::Child(parent, name);
    ui::Place(pill, {0.5f, 0.5f}, position, k_PillSize);
    ui::PanelImage(pill, background, 23).raycastTarget = false;
    SceneObject& icon = ui::Icon(pill, "Icon", ui::GameIcons::Icon(shape, color), 32.0f).Owner();
    ui::Place(icon, {0.0f, 0.5f}, {10.0f, 0.0f}, {32.0f, 32.0f});
    Text& number = ui::Label(pill, "Value", "0", ui::type::Body, TextAlignment::MiddleLeft, color);
    number.wrap = false;
    UiRect& rect = *number.Owner().GetComponent<UiRect>();
    rect.Stretch();
    // Takes 28 off each side, and the shift of 21 below turns that into 49 at the left and 7 at
    // the right: the number starts 7 past the icon, which ends at 10 + 32 = 42.
    rect.sizeDelta = {-56.0f, 0.0f};
    rect.SetAnchoredPosition({21.0f, 0.0f});
    return number;
}

} // namespace

void BuildBalancePills(SceneObject& parent, bool stacked, const glm::vec4& pill) {
    ShopBalance& balance = parent.AddComponent<ShopBalance>();
    // Half a pill plus half the gap: 100 + 8 = 108 side by side leaves 16 between them, 23 + 4 =
    // 27 stacked leaves 8. Coins take the left or the top.
    glm::vec2 apart = stacked ? glm::vec2(0.0f, k_PillSize.y * 0.5f + 4.0f) : glm::vec2(k_PillSize.x * 0.5f + 8.0f, 0.0f);
    balance.coinText = Pill(parent, "Coins", ui::IconShape::Coin, palette::Gold, stacked ? apart : -apart, pill);
    balance.premiumText = Pill(parent, "Bucks", ui::IconShape::Diamond, palette::Bucks, stacked ? -apart : apart, pill);
}

} // namespace content
