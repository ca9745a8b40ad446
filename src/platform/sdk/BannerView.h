#pragma once

#include "sdk/AdEvents.h"

namespace platform {

struct AdRequest;

// The ads network's banner sizes; a smart banner spans the screen's width.
enum class AdSize { Banner, SmartBanner };
// The ads network's banner position codes.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// A banner ad of one ad unit: loading fills it, and it is seen while shown and loaded. Once
// destroyed it does nothing more and sends no event.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    AdEvents events;
};

} // namespace platform
