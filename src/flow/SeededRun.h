#pragma once

#include "flow/Modifier.h"

#include <cstdint>

// This week's track: every player gets the same segments while the seed, the week of the year taken
// from the game's clock at construction, stays the same. It ends back at the main menu without
// credit or highscore.
class SeededRun final : public Modifier {
public:
    static constexpr int32_t k_DaysInAWeek = 7;

    SeededRun();
    // The seed for a day of the year (1 to 366): 0 for days 1 to 6, 1 for 7 to 13, up to 52.
    static int32_t SeedForDay(int dayOfYear) { return dayOfYear / k_DaysInAWeek; }
    int32_t seed() const { return m_Seed; }

    void OnRunStart(GameState& state) override;
    bool OnRunEnd(GameState& state) override;

private:
    int32_t m_Seed = 0;
};
