/*
 * Pins when objects and components wake, run, move in the hierarchy and go away. Most tests hand
 * the fixture's journal to a Probe, change something through the engine or an object, run frames
 * of 1/30 s and compare the recorded order of hooks. Wake and enable can happen inside the call
 * that triggers them, while start, per-frame hooks and the actual removal need a frame to run. Ref
 * handles show whether an object still exists, since a plain reference must not be used once its
 * object is gone.
 */
#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// Records every lifecycle hook it receives into a shared journal as "name:hook".
class Probe final : public Component {
    PLATFORM_COMPONENT(Probe)
public:
    // A null journal makes a silent probe, for tests that need just a component to look up or
    // destroy. The journal is not owned and must outlive the probe.
    Probe(std::vector<std::string>* journal = nullptr, std::string label = "probe")
        : journal(journal), label(std::move(label)) {}
    std::vector<std::string>* journal;
    std::string label;
    int frames = 0;

protected:
    void Note(const char* hook) {
        if (journal) journal->push_back(label + ":" + hook);
    }
    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override {
        ++frames;
        Note("frame");
    }
    void OnDestroy() override { Note("destroy"); }
};

using ObjectLifetimeTest = testing_support::EngineTest;

// Destroy marks the object and leaves it usable: until the frame ends it is found by path, and its
// child and the child's component still answer. The end of the frame takes the whole subtree, so
// both handles turn empty.
TEST_F(ObjectLifetimeTest, DestroyedObjectAnswersUntilTheEndOfTheFrameThenReadsAsNone) {
    SceneObject& object = engine().CreateObject("Doomed");
    SceneObject& child = engine().CreateObject("Child", object);
    Probe& probe = child.AddComponent<Probe>();
    Ref<SceneObject> objectRef(object);
    Ref<Probe> probeRef(probe);

    engine().Destroy(object);
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(objectRef->IsDestroyPending());
    EXPECT_EQ(probeRef->Owner().Name(), "Child");
    EXPECT_EQ(engine().Find("Doomed/Child"), &child);

    Frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(engine().Find("Doomed"), nullptr);
}

TEST_F(ObjectLifetimeTest, DestroyingAComponentKeepsItsObject) {
    SceneObject& object = engine().CreateObject("Keeper");
    Probe& probe = object.AddComponent<Probe>(&journal);
    Ref<Probe> probeRef(probe);
    engine().Destroy(probe);
    Frames(1);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    // Removal runs the disable hook before the destroy hook, so these are the last two entries.
    EXPECT_EQ(journal.back(), "probe:destroy");
    EXPECT_EQ(journal[journal.size() - 2], "probe:disable");
}

TEST_F(ObjectLifetimeTest, DelayedDestroyWaitsForGameTime) {
    SceneObject& object = engine().CreateObject("Spark");
    Ref<SceneObject> ref(object);
    engine().Destroy(object, 0.5f);
    Frames(14);  // 0.467 s
    EXPECT_TRUE(ref);
    // 15 frames would land right on 0.5 s, where rounding could decide; 16 frames make 0.533 s and
    // are clearly past it.
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectLifetimeTest, WakeEnableStartFrameFollowTheLifecycleOrder) {
    SceneObject& object = engine().CreateObject("Actor");
    object.AddComponent<Probe>(&journal);
    // No frame has run yet: AddComponent itself wakes and enables a component on an active object.
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:wake", "probe:enable"}));
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:wake", "probe:enable", "probe:start", "probe:frame",
                                                 "probe:frame"}));
}

// A child can be active by its own flag and still be inactive in the hierarchy, and waking waits
// for the latter. Waking happens once: switching the parent off and on again adds just disable and
// enable. No start appears because no frame runs after the activation.
TEST_F(ObjectLifetimeTest, InactiveParentHoldsBackWakingUntilActivated) {
    SceneObject& parent = engine().CreateObject("Parent");
    parent.SetActive(false);
    SceneObject& child = engine().CreateObject("Child", parent);
    child.AddComponent<Probe>(&journal);
    Frames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.IsActiveSelf());
    EXPECT_FALSE(child.IsActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:wake", "probe:enable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:wake", "probe:enable", "probe:disable", "probe:enable"}));
}

TEST_F(ObjectLifetimeTest, DisabledComponentWakesButDoesNotStartOrUpdate) {
    SceneObject& object = engine().CreateObject("Actor");
    // The object is switched off first because AddComponent on an active object would enable the
    // probe before SetEnabled(false) could take effect.
    object.SetActive(false);
    Probe& probe = object.AddComponent<Probe>(&journal);
    probe.SetEnabled(false);
    object.SetActive(true);
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:wake"}));
    probe.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:wake", "probe:enable", "probe:start", "probe:frame"}));
}

// Switching A off and on must not send it behind B, as a list that appends components when they
// are enabled would do.
TEST_F(ObjectLifetimeTest, PerFrameHooksRunInCreationOrderEvenAfterReenabling) {
    SceneObject& a = engine().CreateObject("A");
    a.AddComponent<Probe>(&journal, "a");
    SceneObject& b = engine().CreateObject("B");
    b.AddComponent<Probe>(&journal, "b");
    Frames(1);
    a.SetActive(false);
    a.SetActive(true);
    // Drops the hooks from setup and toggling so that the comparison covers a single frame.
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:frame", "b:frame"}));
}

// A component created inside another's OnFrame wakes and enables at once but does not join the
// frame in progress. Its start and first frame hooks both come in the next frame.
TEST_F(ObjectLifetimeTest, ComponentEnabledDuringAFrameStartsBeforeItsFirstFrame) {
    struct Spawner final : Component {
        PLATFORM_COMPONENT(Spawner)
    public:
        std::vector<std::string>* journal = nullptr;
        bool spawned = false;

    protected:
        void OnFrame() override {
            if (spawned) return;
            spawned = true;
            GetEngine().CreateObject("Late").AddComponent<Probe>(journal, "late");
        }
    };
    // Setting the pointer after AddComponent is early enough, because OnFrame is its first reader
    // and no frame has run yet.
    engine().CreateObject("Spawner").AddComponent<Spawner>().journal = &journal;
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:wake", "late:enable"}));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:wake", "late:enable", "late:start", "late:frame"}));
}

// A full path finds inactive objects, while the search by name and the search in children skip
// them unless passed true.
TEST_F(ObjectLifetimeTest, FindByPathAndNameAndComponentsInChildren) {
    SceneObject& root = engine().CreateObject("Canvas");
    SceneObject& panel = engine().CreateObject("Panel", root);
    SceneObject& button = engine().CreateObject("Run Button", panel);
    button.AddComponent<Probe>();
    panel.SetActive(false);

    EXPECT_EQ(engine().Find("Canvas/Panel/Run Button"), &button);
    EXPECT_EQ(button.Path(), "Canvas/Panel/Run Button");
    EXPECT_EQ(engine().Find("Canvas/Nothing"), nullptr);
    EXPECT_EQ(engine().FindByName("Run Button"), nullptr);  // inactive
    EXPECT_EQ(engine().FindByName("Run Button", true), &button);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Probe>(true), nullptr);
    // The upward search begins at the object itself, so the button's own Transform is found before
    // the panel's.
    EXPECT_EQ(button.GetComponentInParent<Transform>(), &button.GetTransform());
}

// A, B, C becomes C, A, B when C moves to index 0, and then C, B, A when A goes last.
TEST_F(ObjectLifetimeTest, SiblingOrderMovesChildren) {
    SceneObject& root = engine().CreateObject("List");
    SceneObject& a = engine().CreateObject("A", root);
    SceneObject& b = engine().CreateObject("B", root);
    SceneObject& c = engine().CreateObject("C", root);
    c.SetSiblingIndex(0);
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(&root.Child(0), &c);
    EXPECT_EQ(&root.Child(1), &b);
    EXPECT_EQ(&root.Child(2), &a);
    EXPECT_EQ(a.SiblingIndex(), 2);
}

// Accepting this would close a loop in the hierarchy. The call logs an error and leaves the root
// without a parent.
TEST_F(ObjectLifetimeTest, ParentingToOwnDescendantIsRefused) {
    SceneObject& root = engine().CreateObject("Root");
    SceneObject& child = engine().CreateObject("Child", root);
    root.SetParent(&child);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_TRUE(log().Contains("child of itself", LogLevel::Error));
}

} // namespace
