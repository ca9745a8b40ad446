#pragma once

#include "platform/core/Ref.h"

namespace platform {
class Engine;
}
class AlertUI;

namespace content {

// The template of the sign-in alert popup in the template library: a dimmed screen with a card that
// asks the player to sign in, and its two buttons "Sign In" ("gsign") and "Not Now" ("gcancel").
// It has a canvas of its own, so it shows wherever the dashboard puts its copy.
platform::Ref<AlertUI> BuildAlertPopupTemplate(platform::Engine& engine);

} // namespace content
