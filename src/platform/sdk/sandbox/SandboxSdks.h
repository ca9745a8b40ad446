#pragma once

#include <vector>

namespace platform {

class Engine;
class SandboxAds;
class SandboxBilling;
class SandboxGameServices;
class SandboxKeys;
class SandboxNetwork;
class SandboxShareSheet;
class SandboxToasts;

// The sandbox backends of the phone SDKs, installed in an engine as its systems: network
// reachability, ads, billing, game services, toasts and the share sheet. The game finds them through their interfaces only.
struct SandboxSdks {
    SandboxNetwork* network = nullptr;
    SandboxAds* ads = nullptr;
    SandboxBilling* billing = nullptr;
    SandboxGameServices* services = nullptr;
    SandboxToasts* toasts = nullptr;
    SandboxShareSheet* share = nullptr;

    // Adds every sandbox to the engine; billing keeps its store's ledger, the game services their scores
    // and the share sheet its shares in the data folder.
    static SandboxSdks Install(Engine& engine);
    // The sandboxes an engine has (none where it has other backends or none).
    static SandboxSdks Find(const Engine& engine);
    // The scripted families, for `sdk KEY VALUE`.
    std::vector<SandboxKeys*> Families() const;
};

} // namespace platform
