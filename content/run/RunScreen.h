#pragma once

#include "platform/core/Ref.h"

namespace platform {
class Engine;
class Scene;
}
class CharacterInputController;
class GameState;
class PowerupIcon;

namespace content {

// The template of an active power-up's icon on the run screen (a picture over a bar of the time left),
// in the engine's template library. Call once per engine.
platform::Ref<PowerupIcon> BuildPowerupIconTemplate(platform::Engine& engine);

// The run screen of the main scene, wired to the run state: the head-up display (hearts, coins,
// premium, score, distance, multiplier, countdown, active power-ups and the reserve power-up's button),
// the pause control and menu, the second-chance popup, the strip behind the banner and the background
// shown while the run screen is left. Keys: Escape or P pauses, Escape resumes, E uses the reserve
// power-up (the pad: Start, Start, X).
void BuildRunScreen(platform::Scene& scene, GameState& state, CharacterInputController& controller,
                    platform::Ref<PowerupIcon> iconTemplate);

} // namespace content
