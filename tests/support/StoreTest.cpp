/*
 * Builds a small running game around the store and gives tests ways to act on it and read its
 * state. Start makes the services and purchases objects, registers products and the scene, loads
 * that scene through BuildMain and then lets billing settle. The accessors reach the live game
 * through its singletons, while the saved amounts are read back from the settings file.
 */
#include "support/StoreTest.h"

#include "character/ConsumableDatabase.h"
#include "content/services/BuildSettings.h"
#include "content/shop/StoreContent.h"
#include "content/ui/UiStyle.h"
#include "flow/DashboardState.h"
#include "flow/GameManager.h"
#include "flow/GameOverState.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/sandbox/SandboxBilling.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/InAppPurchase.h"
#include "shop/StoreUI.h"

namespace testing_support {

StoreTest::StoreTest() {
    catalogue = &engine().CreateObject("Catalogue", &engine().TemplateLibrary()).AddComponent<ConsumableDatabase>();
}

void StoreTest::BuildMain(platform::Scene& scene) {
    platform::SceneObject& states = scene.CreateObject("States");
    DashboardState& dashboard = states.AddComponent<DashboardState>();
    GameOverState& gameOver = states.AddComponent<GameOverState>();
    platform::SceneObject& canvas = scene.CreateObject("Dashboard Canvas");
    content::ui::MakeCanvas(canvas, 0);
    coinCounter = content::ui::Label(canvas, "coinCounter", "", content::ui::type::Heading);
    premiumCounter = content::ui::Label(canvas, "premiumCounter", "", content::ui::type::Heading);
    dashboard.coinCounter = coinCounter;
    dashboard.premiumCounter = premiumCounter;

    platform::SceneObject& preloader = scene.CreateObject("Preloader");
    // Starts hidden, so OverlayShown answers false until something switches the overlay on.
    preloader.SetActive(false);
    content::BuildStore(scene);

    // The reference may be empty by the time a scene is built; a new catalogue without entries
    // then takes its place, so the manager is given one either way.
    if (!catalogue) catalogue = &scene.GetEngine().CreateObject("Catalogue", &scene.GetEngine().TemplateLibrary()).AddComponent<ConsumableDatabase>();
    GameManager& manager = scene.CreateObject("GameManager").AddComponent<GameManager>();
    manager.preLoader = preloader;
    manager.states = {platform::Ref<AState>(&dashboard), platform::Ref<AState>(&gameOver)};
    manager.m_ConsumableDatabase = catalogue;
}

void StoreTest::Start() {
    MakeServices();
    platform::SceneObject& object = engine().CreateObject("Purchases");
    object.SetActive(false);
    InAppPurchase& made = object.AddComponent<InAppPurchase>();
    made.googlePlayStoreName = content::build::k_GooglePlayStoreName;
    made.appStoreName = content::build::k_AppStoreName;
    made.billingPublicKey = content::build::k_BillingPublicKey;
    object.SetActive(true);
    // The object is made before the scene load below and has to survive it.
    engine().KeepAcrossLoads(object);
    content::RegisterStoreProducts(engine());
    // The builder captures the fixture, so each load of the scene fills the counter references
    // anew.
    engine().RegisterScene("Dashboard", [this](platform::Scene& scene) { BuildMain(scene); });
    engine().LoadScene("Dashboard");
    // Carries out the requested load now, so the main scene is there before Settle counts its
    // frames.
    engine().ApplySceneRequests();
    Settle();
}

void StoreTest::StartAgain() {
    Restart();
    Start();
}

// Leaves room for eight answers one after another, plus two frames: with a latency of 3 that is 26
// frames.
void StoreTest::Settle() { Frames(8 * sdks.billing->GetBehaviour().latencyFrames + 2); }

// Usable only once the main scene is loaded, since BuildMain creates the manager and the pointer
// is dereferenced directly. The dashboard and overlay accessors depend on it too.
GameManager& StoreTest::manager() { return *GameManager::instance(); }

DashboardState& StoreTest::dashboard() { return *static_cast<DashboardState*>(manager().FindState("DashboardState")); }

InAppPurchase& StoreTest::purchases() { return *InAppPurchase::Inst.Get(); }

StoreUI& StoreTest::storeUI() { return *StoreUI::Inst.Get(); }

bool StoreTest::OverlayShown() { return manager().preLoader->IsActiveSelf(); }

std::vector<std::string> StoreTest::Toasts() const {
    std::vector<std::string> toasts;
    for (const platform::LogLine& line : m_Log.Lines()) {
        // Searching backwards from position 0 matches only at the start of the line. The prefix is
        // 7 characters, so "Toast: Saved" gives "Saved".
        if (line.message.rfind("Toast: ", 0) == 0) toasts.push_back(line.message.substr(7));
    }
    return toasts;
}

int64_t StoreTest::SavedCoins() {
    // A separate store opened on the file sees only what has been written to disk. A missing entry
    // counts as 0.
    platform::SettingsStore reread(m_Data.Path() / "settings.json");
    return std::stoll(reread.GetString("coins", "0"));
}

int64_t StoreTest::SavedPremium() {
    platform::SettingsStore reread(m_Data.Path() / "settings.json");
    return std::stoll(reread.GetString("premium", "0"));
}

void StoreTest::PressStore(const std::string& path) {
    platform::SceneObject* object = engine().Find("Store Canvas/Store/Card/" + path);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(object) << path;
    std::string reason;
    EXPECT_TRUE(object->GetComponent<platform::Button>()->Press(&reason)) << path << ": " << reason;
}

} // namespace testing_support
