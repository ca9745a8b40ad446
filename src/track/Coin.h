#pragma once

#include "platform/core/Component.h"
#include "session/GameSession.h"
#include "track/Pooler.h"

// On the coin template and the premium pickup template.
class Coin final : public platform::Component {
    PLATFORM_COMPONENT(Coin)
public:
    // The coin pool of the current run; a fresh run replaces it, and the old pool's copies go with their scene.
    static SessionPtr<Pooler> coinPool;

    bool isPremium = false;
};
