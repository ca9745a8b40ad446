/*
 * Creates the autopilot object in the kept scene and gives it, for each game state, the paths of
 * the buttons to press. The paths are plain strings, so renaming an object on a screen means
 * changing them here too.
 */
#include "content/run/AutopilotRoute.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "qa/Autopilot.h"

namespace content {

void BuildAutopilot(platform::Engine& engine) {
    Autopilot& autopilot = engine.CreateObject("Autopilot", &engine.KeptScene()).AddComponent<Autopilot>();
    const char* missionsDone = "Popups/missionPopup/Panel/closeButton";
    autopilot.route = {
        {"DashboardState", {"States/DashboardState/Alert Popup/Card/Not Now", missionsDone, "Dashboard/Menu/playButton"}},
        {"Loadout", {"Loadout/runButton"}},
        {"Game",
         {"RunScreen/gameOverPopup/Panel/Choices/adsForLifeButton", "RunScreen/gameOverPopup/Panel/Choices/giveUpButton"}},
        {"GameOver", {missionsDone, "GameOver/Choices/runAgainButton"}},
    };
}

} // namespace content
