#pragma once

#include "ui/UiEvent.h"

#include <string>

namespace platform {

// The events of a banner or an interstitial, delivered on the main thread in the order a phone's
// ads network gives them: loaded or failed to load (with the network's message); opening when the
// ad covers the game, closed when it is gone; left application when a click opened another app.
struct AdEvents {
    UiEvent<> loaded;
    UiEvent<const std::string&> failedToLoad;
    UiEvent<> opening;
    UiEvent<> closed;
    UiEvent<> leftApplication;
};

} // namespace platform
