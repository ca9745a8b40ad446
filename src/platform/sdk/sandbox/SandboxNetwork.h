#pragma once

#include "sdk/NetworkReachability.h"

namespace platform {

// Reachability that a script or a test switches: online (the local area network) or offline.
// Online by default.
class SandboxNetwork final : public NetworkReachability {
public:
    Reachability Current() const override { return m_Online ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable; }
    bool IsOnline() const { return m_Online; }
    void SetOnline(bool online);

private:
    bool m_Online = true;
};

} // namespace platform
