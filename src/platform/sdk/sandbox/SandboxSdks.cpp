/*
 * Puts the sandbox backends into an engine and finds them again. Install registers each one under
 * its SDK interface, which is the key Find later uses to look it up and cast it back to the
 * sandbox type. The engine owns the systems; a SandboxSdks holds only borrowed pointers and can be
 * made anew whenever it is needed.
 */
#include "sdk/sandbox/SandboxSdks.h"

#include "core/Engine.h"
#include "sdk/sandbox/SandboxAds.h"
#include "sdk/sandbox/SandboxBilling.h"
#include "sdk/sandbox/SandboxGameServices.h"
#include "sdk/sandbox/SandboxNetwork.h"
#include "sdk/sandbox/SandboxShareSheet.h"
#include "sdk/sandbox/SandboxToasts.h"

namespace platform {

SandboxSdks SandboxSdks::Install(Engine& engine) {
    engine.AddSystem<NetworkReachability>(std::make_unique<SandboxNetwork>());
    engine.AddSystem<AdsNetwork>(std::make_unique<SandboxAds>(engine));
    const auto& folder = engine.Settings().dataDirectory;
    // Without a data folder the path stays empty, which the game services take as keeping scores
    // in memory only.
    auto file = [&folder](const char* name) { return folder.empty() ? std::filesystem::path() : folder / "sandbox" / name; };
    engine.AddSystem<BillingService>(std::make_unique<SandboxBilling>(engine, file("billing.json")));
    engine.AddSystem<GameServices>(std::make_unique<SandboxGameServices>(engine, file("game-services.json")));
    engine.AddSystem<ToastService>(std::make_unique<SandboxToasts>(engine));
    engine.AddSystem<ShareSheet>(std::make_unique<SandboxShareSheet>(engine, folder.empty() ? folder : folder / "shared"));
    return Find(engine);
}

// The cast gives null when another backend serves the interface, so callers must check each
// pointer.
SandboxSdks SandboxSdks::Find(const Engine& engine) {
    SandboxSdks sdks;
    sdks.network = dynamic_cast<SandboxNetwork*>(engine.FindSystem<NetworkReachability>());
    sdks.ads = dynamic_cast<SandboxAds*>(engine.FindSystem<AdsNetwork>());
    sdks.billing = dynamic_cast<SandboxBilling*>(engine.FindSystem<BillingService>());
    sdks.services = dynamic_cast<SandboxGameServices*>(engine.FindSystem<GameServices>());
    sdks.toasts = dynamic_cast<SandboxToasts*>(engine.FindSystem<ToastService>());
    sdks.share = dynamic_cast<SandboxShareSheet*>(engine.FindSystem<ShareSheet>());
    return sdks;
}

// Lists only the sandboxes present that take scripted keys; the network is no SandboxKeys.
std::vector<SandboxKeys*> SandboxSdks::Families() const {
    std::vector<SandboxKeys*> families;
    if (ads) families.push_back(ads);
    if (billing) families.push_back(billing);
    if (services) families.push_back(services);
    if (share) families.push_back(share);
    return families;
}

} // namespace platform
