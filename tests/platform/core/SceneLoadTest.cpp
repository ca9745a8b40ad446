/*
 * Checks how scenes are loaded, added and unloaded, and what survives. RegisterScene stores a
 * builder under a name; LoadScene and UnloadScene queue a request, which is carried out at the end
 * of the frame or at once by ApplySceneRequests. The builder then creates the objects, and they
 * wake after it has finished. Objects passed to KeepAcrossLoads move to a separate kept scene that
 * a single load leaves alone.
 */
#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

class SceneLoadTest : public testing_support::EngineTest {
protected:
    SceneLoadTest() {
        engine().RegisterScene("Dashboard", [](Scene& scene) {
            scene.CreateObject("Game Manager");
            scene.CreateObject("Track Manager");
        });
        engine().RegisterScene("shop", [](Scene& scene) { scene.CreateObject("Shop UI"); });
    }
};

TEST_F(SceneLoadTest, SingleLoadDestroysEverythingNotKept) {
    engine().LoadScene("Dashboard");
    Frames(1);
    Ref<SceneObject> manager(engine().Find("Game Manager"));
    SceneObject& music = engine().CreateObject("Music Player");
    engine().KeepAcrossLoads(music);
    SceneObject& loose = engine().CreateObject("Loose");
    Ref<SceneObject> looseRef(loose);

    // Loading the same scene again still replaces its objects: the old handle turns empty while
    // Find returns a newly built "Game Manager".
    engine().LoadScene("Dashboard");
    EXPECT_TRUE(manager);  // applied at the end of the frame
    Frames(1);
    EXPECT_FALSE(manager);
    EXPECT_FALSE(looseRef);
    EXPECT_NE(engine().Find("Game Manager"), nullptr);
    EXPECT_EQ(engine().Find("Music Player"), &music);
    // The kept scene holds the music object but is not listed among the loaded scenes.
    EXPECT_EQ(engine().LoadedSceneNames(), (std::vector<std::string>{"Dashboard"}));
}

TEST_F(SceneLoadTest, AdditiveLoadAndUnload) {
    engine().LoadScene("Dashboard");
    // Both requests are queued in one frame and applied in order. The single load has to come
    // first, as it would clear away the added scene. Adding a scene does not change which one is
    // active.
    engine().LoadScene("shop", LoadMode::Additive);
    Frames(1);
    EXPECT_EQ(engine().LoadedSceneNames(), (std::vector<std::string>{"Dashboard", "shop"}));
    EXPECT_EQ(engine().ActiveScene().Name(), "Dashboard");
    Ref<SceneObject> shop(engine().Find("Shop UI"));
    EXPECT_TRUE(shop);
    EXPECT_TRUE(shop->IsActiveInHierarchy());

    engine().UnloadScene("shop");
    Frames(1);
    EXPECT_FALSE(shop);
    EXPECT_NE(engine().Find("Track Manager"), nullptr);
}

TEST_F(SceneLoadTest, UnknownScenesAreReportedAndChangeNothing) {
    engine().LoadScene("Dashboard");
    Frames(1);
    engine().LoadScene("Nowhere");
    // "shop" is registered but not loaded, so unloading it is an error as well.
    engine().UnloadScene("shop");
    Frames(1);
    EXPECT_TRUE(log().Contains("no scene named \"Nowhere\"", LogLevel::Error));
    EXPECT_TRUE(log().Contains("no loaded scene named \"shop\"", LogLevel::Error));
    EXPECT_EQ(engine().LoadedSceneNames(), (std::vector<std::string>{"Dashboard"}));
}

// Seeker is built first and looks for a later object as it wakes. It can find that object only if
// waking is held back until the builder returns, unlike AddComponent on an active object outside a
// load, which wakes at once.
TEST_F(SceneLoadTest, ObjectsBuiltInASceneWakeOnlyOnceItIsComplete) {
    struct Seeker final : Component {
        PLATFORM_COMPONENT(Seeker)
    public:
        bool foundLaterObject = false;

    protected:
        void OnWake() override { foundLaterObject = GetEngine().Find("Built Later") != nullptr; }
    };
    engine().RegisterScene("Level", [](Scene& scene) {
        scene.CreateObject("Seeker").AddComponent<Seeker>();
        scene.CreateObject("Built Later");
    });
    engine().LoadScene("Level");
    // Applies the load without running a frame.
    engine().ApplySceneRequests();
    EXPECT_TRUE(engine().Find("Seeker")->GetComponent<Seeker>()->foundLaterObject);
}

} // namespace

namespace {

// Keeps its object across loads as soon as it wakes, as the game's long-lived objects do.
struct SelfKeeper final : Component {
    PLATFORM_COMPONENT(SelfKeeper)
protected:
    void OnWake() override { GetEngine().KeepAcrossLoads(Owner()); }
};

struct WakeCounter final : Component {
    PLATFORM_COMPONENT(WakeCounter)
public:
    int wakes = 0;

protected:
    void OnWake() override { ++wakes; }
};

// Waking a SelfKeeper takes its root out of the scene while the roots are being woken. A plain
// index loop would go wrong: once A leaves slot 0, B moves into it, and the step to slot 1 reaches
// Counter, so B is skipped. Two kept roots and exactly one wake of Counter show that no root is
// missed or woken twice.
TEST_F(SceneLoadTest, ARootThatLeavesForTheKeptSceneWhileWakingDoesNotHideTheNextRoot) {
    engine().RegisterScene("Start", [](Scene& scene) {
        scene.CreateObject("Keeper A").AddComponent<SelfKeeper>();
        scene.CreateObject("Keeper B").AddComponent<SelfKeeper>();
        scene.CreateObject("Counter").AddComponent<WakeCounter>();
    });
    engine().LoadScene("Start");
    engine().ApplySceneRequests();
    EXPECT_EQ(engine().KeptScene().RootCount(), 2u);
    SceneObject* counter = engine().Find("Counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->IsActiveInHierarchy());
    EXPECT_EQ(counter->GetComponent<WakeCounter>()->wakes, 1);
}

} // namespace
