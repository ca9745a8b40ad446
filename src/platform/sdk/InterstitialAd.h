#pragma once

#include "sdk/AdEvents.h"

namespace platform {

struct AdRequest;

// A full-screen ad of one ad unit, shown once per load. Once destroyed it does nothing more and
// sends no event.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    AdEvents events;
};

} // namespace platform
