#pragma once

#include "track/MultiplierModifier.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// An ordered chain of multiplier handlers with the usual multicast rules: a handler added twice runs
// twice, and removing a handler takes out its last occurrence only. Empty means none.
class MultiplierChain {
public:
    MultiplierChain& operator+=(const MultiplierModifier& handler);
    MultiplierChain& operator-=(const MultiplierModifier& handler);

    bool empty() const { return m_Handlers.empty(); }
    size_t size() const { return m_Handlers.size(); }
    void clear() { m_Handlers.clear(); }
    // Runs the handlers in chain order, each on the previous one's result.
    int32_t operator()(int32_t multiplier) const;

private:
    std::vector<MultiplierModifier> m_Handlers;
};
