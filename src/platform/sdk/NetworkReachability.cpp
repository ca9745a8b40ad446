/*
 * Answers the reachability question for an engine, with or without such a system.
 */
#include "sdk/NetworkReachability.h"

#include "core/Engine.h"

namespace platform {

Reachability NetworkReachability::Of(const Engine& engine) {
    const NetworkReachability* network = engine.FindSystem<NetworkReachability>();
    // Without a system, callers see an offline device.
    return network ? network->Current() : Reachability::NotReachable;
}

} // namespace platform
