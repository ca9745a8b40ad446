#pragma once

#include "character/Consumable.h"

#include <string>

namespace testing_support {

// Base of the tests' own power-ups: a kind and its behaviour are the test's; the shop's name and
// prices are fixed.
class TestConsumable : public Consumable {
public:
    std::string GetConsumableName() override { return "Test"; }
    int32_t GetPrice() override { return 1; }
    int32_t GetPremiumCost() override { return 0; }
};

} // namespace testing_support
