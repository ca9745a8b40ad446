#pragma once

#include "core/EngineSystem.h"

namespace platform {

class Engine;

// How the device reaches the network now.
enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// The device's network reachability: whether some network can be reached, not whether a given
// server answers (a web request finds that out).
class NetworkReachability : public EngineSystem {
public:
    virtual Reachability Current() const = 0;

    // The engine's reachability; NotReachable when it has none.
    static Reachability Of(const Engine& engine);
    static bool IsReachable(const Engine& engine) { return Of(engine) != Reachability::NotReachable; }
};

} // namespace platform
