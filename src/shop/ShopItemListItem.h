#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace platform {
class Button;
class Image;
class Text;
}

// A row of a shop list (or a header of the accessories list), on the row template: the parts the
// lists fill. The parent of `premiumText` is the premium-price group, its grandparent the whole price
// area; the first child of `buyButton` carries the button's caption.
class ShopItemListItem final : public platform::Component {
    PLATFORM_COMPONENT(ShopItemListItem)
public:
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Text> pricetext;    // the coin price
    platform::Ref<platform::Text> premiumText;  // the premium price
    platform::Ref<platform::Button> buyButton;
    platform::Ref<platform::Text> countText;    // a power-up's owned count, or a character's label
    platform::Ref<platform::Text> descriptionText;  // optional: what the good does (a power-up's effect and time)
    glm::vec4 buyClr{1.0f};      // the buy button's colour when the row is built
    glm::vec4 disableClr{1.0f};  // its colour once the good is owned

    void VisitRefs(platform::RefVisitor& visit) override;
};
