#pragma once

#include "flow/Modifier.h"

// A run with one life: any life above one (the start's, an extra-life power-up's) is taken away at
// the end of the same tick, so one hit ends it. It ends back at the main menu without credit or
// highscore.
class SingleLifeRun final : public Modifier {
public:
    void OnRunTick(GameState& state) override;
    bool OnRunEnd(GameState& state) override;
};
