#pragma once

#include "platform/core/Component.h"

#include <string>

class GameManager;

// A screen of the game: the game manager keeps them on a stack, ticks the top one and moves between them
// by name. `from` and `to` are valid for the call only; none when there is no such state.
class AState : public platform::Component {
public:
    platform::Ref<GameManager> manager;  // set when the game manager registers the state

    virtual void Enter(AState* from) = 0;
    virtual void Exit(AState* to) = 0;
    virtual void Tick() = 0;
    // The registration name; constant for a state.
    virtual std::string GetName() = 0;

    void VisitRefs(platform::RefVisitor& visit) override { visit(manager); }
};
