/*
 * Switches the scripted reachability; setting the current state again logs nothing.
 */
#include "sdk/sandbox/SandboxNetwork.h"

#include "core/Log.h"

namespace platform {

void SandboxNetwork::SetOnline(bool online) {
    if (online == m_Online) return;
    m_Online = online;
    Log::Info("Sandbox network: {}", online ? "online" : "offline");
}

} // namespace platform
