#include "flow/SplashUI.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"

namespace {

// Seconds of real time the splash stays, drawn uniformly; real time runs also while the game is paused.
constexpr float k_MinimumWait = 1.0f;
constexpr float k_MaximumWait = 2.5f;

} // namespace

void SplashUI::OnStart() { StartRoutine(ShowSplash(platform::Ref<SplashUI>(this))); }

platform::Routine SplashUI::ShowSplash(platform::Ref<SplashUI> self) {
    SplashUI* splash = self.Get();
    if (!splash) co_return;
    platform::Engine& engine = splash->GetEngine();
    // The music player keeps itself across loads when it wakes.
    if (platform::SceneObject* prefab = splash->musicPlayerPrefeb.Get()) {
        engine.Copy(*prefab);
    } else {
        platform::Log::Write(platform::LogLevel::Error, "The splash has no music player template", &splash->Owner());
    }
    co_await platform::RealSeconds{engine.Random().Range(k_MinimumWait, k_MaximumWait)};
    // From here the main menu should be up at once: the time until it shows is measured.
    if (auto* renderer = engine.FindSystem<platform::RenderSystem>()) renderer->Marks().Mark("splash wait over");
    engine.LoadScene("Dashboard", platform::LoadMode::Single);
}
