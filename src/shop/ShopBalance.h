#pragma once

#include "platform/core/Component.h"

#include <cstdint>

namespace platform {
class Text;
}

// The player's two balances on the shop's screen, kept up to date as goods are bought.
class ShopBalance final : public platform::Component {
    PLATFORM_COMPONENT(ShopBalance)
public:
    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::Text> premiumText;

    void VisitRefs(platform::RefVisitor& visit) override;

protected:
    void OnFrame() override;
};
