#pragma once

#include "platform/core/Component.h"

#include <memory>

class Pooler;

// On the coin template and the premium pickup template.
class Coin final : public platform::Component {
    PLATFORM_COMPONENT(Coin)
public:
    // The coin pool of the current run; a fresh run replaces it, and the old pool's copies go with their scene.
    static std::unique_ptr<Pooler> coinPool;

    bool isPremium = false;
};
