#include "track/MultiplierChain.h"

#include <algorithm>

MultiplierChain& MultiplierChain::operator+=(const MultiplierModifier& handler) {
    m_Handlers.push_back(handler);
    return *this;
}

MultiplierChain& MultiplierChain::operator-=(const MultiplierModifier& handler) {
    auto last = std::find(m_Handlers.rbegin(), m_Handlers.rend(), handler);
    if (last != m_Handlers.rend()) m_Handlers.erase(std::next(last).base());
    return *this;
}

int32_t MultiplierChain::operator()(int32_t multiplier) const {
    // By index and by copy: a handler may change the chain while it runs.
    for (size_t i = 0; i < m_Handlers.size(); ++i) {
        MultiplierModifier handler = m_Handlers[i];
        multiplier = handler(multiplier);
    }
    return multiplier;
}
