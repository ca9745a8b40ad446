#pragma once

#include "ui/UiEvent.h"

#include <string>

namespace platform {

struct AdRequest;

// What a watched video pays.
struct AdReward {
    double amount = 0.0;
    std::string type;
};

// The ads network's one rewarded-video object: load a video of an ad unit, show it once per load.
// Events come on the main thread: loaded, failed to load (message), opening, started, rewarded,
// closed, left application. A network may deliver the reward after the close.
class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;

    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    UiEvent<> loaded;
    UiEvent<const std::string&> failedToLoad;
    UiEvent<> opening;
    UiEvent<> started;
    UiEvent<const AdReward&> rewarded;
    UiEvent<> closed;
    UiEvent<> leftApplication;
};

} // namespace platform
