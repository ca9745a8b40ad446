#pragma once

#include "platform/core/Ref.h"

#include <memory>

namespace platform {
class AudioMixer;
class Scene;
class SceneObject;
class UiViewport;
}
class DashboardState;
class GameOverState;
class Leaderboard;
class LoadoutState;
class MissionUI;

namespace content {

// The canvases of the menus: the screens, and the popups over them (over the screens' 3D characters).
constexpr int k_MenuOrder = 20;
constexpr int k_MenuPopupOrder = 30;

// Where the menus' 3D characters stand, far from the track and drawn only by their own cameras (on the
// UI layer, over the screens): the loadout's pedestal (`charPosition`, under `loadCharPos`) and the
// main menu's spot (`characterObj`). Each camera draws into the rectangle its screen gives it.
struct PreviewStage {
    platform::Ref<platform::SceneObject> loadCharPos;
    platform::Ref<platform::SceneObject> charPosition;
    platform::Ref<platform::SceneObject> characterObj;
    platform::Ref<platform::UiViewport> loadoutView;
    platform::Ref<platform::UiViewport> dashboardView;
};
PreviewStage BuildPreviewStage(platform::Scene& scene);

// A screen of the menus: a canvas of the menus' order on a full-screen background, titled `title`.
platform::SceneObject& BuildMenuCanvas(platform::Scene& scene, const char* name, const char* title);
// The canvas of the menus' popups, "Popups".
platform::SceneObject& BuildPopupCanvas(platform::Scene& scene);
// The mission popup on the popups' canvas; the templates of its rows and tiles go into the engine's
// template library.
MissionUI& BuildMissionPopup(platform::SceneObject& popups, platform::Ref<platform::SceneObject> characterObj);

// The main menu, and on the popups' canvas its settings, the deletion's confirmation and the highscores.
void BuildDashboardScreen(platform::Scene& scene, platform::SceneObject& popups, DashboardState& dashboard, LoadoutState& loadout,
                          MissionUI& missions, const PreviewStage& stage, std::shared_ptr<platform::AudioMixer> mixer);
// The loadout: the character on its pedestal, the selectors, the kind of run and the run control.
void BuildLoadoutScreen(platform::Scene& scene, LoadoutState& loadout, const PreviewStage& stage);
// The game over: the mini leaderboard with the name field and the four ways on.
void BuildGameOverScreen(platform::Scene& scene, GameOverState& gameOver, MissionUI& missions);

// The rows of `board`: `rows` ordinary rows and the player's row (with its name field), in a column
// `width` wide under `parent` (its child "entriesRoot", returned for the caller to place).
platform::SceneObject& BuildHighscoreRows(Leaderboard& board, platform::SceneObject& parent, int rows, float width);
// The height of such a column.
float HighscoreRowsHeight(int rows);

} // namespace content
