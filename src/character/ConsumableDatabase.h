#pragma once

#include "character/Consumable.h"
#include "platform/core/Component.h"
#include "session/GameSession.h"

#include <map>
#include <memory>
#include <vector>

// The power-up catalogue: one template per kind. It sits on an object of the template library, so it is
// never active; the game manager loads it when the main scene starts.
class ConsumableDatabase final : public platform::Component {
    PLATFORM_COMPONENT(ConsumableDatabase)
public:
    std::vector<platform::Ref<Consumable>> consumbales;  // content

    // Fills the class-wide dictionary from `consumbales`; the first load of the game session wins.
    void Load();
    // The template of a kind, or none.
    static Consumable* GetConsumbale(ConsumableType type);
    // The kinds the loaded catalogue holds, in the order of their values: what the shop sells and the
    // loadout offers. None before the first load.
    static std::vector<ConsumableType> ConsumableTypes();

    void VisitRefs(platform::RefVisitor& visit) override { visit(consumbales); }

private:
    static SessionPtr<std::map<ConsumableType, platform::Ref<Consumable>>> _consumablesDict;
};
