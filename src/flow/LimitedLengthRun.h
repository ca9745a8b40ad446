#pragma once

#include "flow/Modifier.h"

// A run that ends once the character has covered `distance` world units, and goes back to the main
// menu without credit or highscore.
class LimitedLengthRun final : public Modifier {
public:
    explicit LimitedLengthRun(float dist) : distance(dist) {}

    float distance;

    // Takes the last life once the distance is reached; the run state sees the death on its next tick.
    void OnRunTick(GameState& state) override;
    bool OnRunEnd(GameState& state) override;
};
