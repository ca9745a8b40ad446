/*
 * Checks what copying an object hierarchy does with references, life cycle calls and stored
 * properties. A small component holds references of several kinds and counts its wake and enable
 * calls, so the tests can compare original and copy. References to something inside the copied
 * hierarchy must point to its counterpart in the copy, while those leading outside stay as they
 * are. Originals live in the template library, where their components are not woken.
 */
#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

// Holds references to objects and components, inside or outside its own hierarchy.
class Linker final : public Component {
    PLATFORM_COMPONENT(Linker)
public:
    Ref<SceneObject> object;
    Ref<Transform> transform;
    std::vector<Ref<Linker>> linkers;
    int wakes = 0;
    int enables = 0;
    bool activeWhenWoken = false;

    // Passes on every reference the component holds, the list included. A reference field added
    // above belongs here as well.
    void VisitRefs(RefVisitor& visit) override {
        visit(object);
        visit(transform);
        visit(linkers);
    }

protected:
    void OnWake() override {
        ++wakes;
        // Recorded during the call, because the state seen after the copy has finished could be
        // different.
        activeWhenWoken = Owner().IsActiveInHierarchy();
    }
    void OnEnable() override { ++enables; }
};

using CopyTest = testing_support::EngineTest;

TEST_F(CopyTest, ReferencesInsideTheCopyPointIntoTheCopyAndOthersStay) {
    SceneObject& outside = engine().CreateObject("Outside");
    SceneObject& original = engine().TemplateLibrary().CreateObject("Template");
    // Made by the engine but placed under the template, so it belongs to the hierarchy that is
    // copied.
    SceneObject& part = engine().CreateObject("Part", original);
    Linker& rootLinker = original.AddComponent<Linker>();
    Linker& partLinker = part.AddComponent<Linker>();
    rootLinker.object = Ref<SceneObject>(part);
    rootLinker.transform = Ref<Transform>(part.GetTransform());
    // The second entry points back at its own component, which in the copy must become the copy's
    // component and not the template's.
    rootLinker.linkers = {Ref<Linker>(partLinker), Ref<Linker>(rootLinker)};
    partLinker.object = Ref<SceneObject>(outside);

    SceneObject& copy = engine().Copy(original);
    SceneObject& copiedPart = copy.Child(0);
    Linker* copiedRoot = copy.GetComponent<Linker>();
    Linker* copiedPartLinker = copiedPart.GetComponent<Linker>();
    ASSERT_NE(copiedRoot, nullptr);
    ASSERT_NE(copiedPartLinker, nullptr);
    EXPECT_EQ(copiedRoot->object.Get(), &copiedPart);
    EXPECT_EQ(copiedRoot->transform.Get(), &copiedPart.GetTransform());
    EXPECT_EQ(copiedRoot->linkers[0].Get(), copiedPartLinker);
    EXPECT_EQ(copiedRoot->linkers[1].Get(), copiedRoot);
    EXPECT_EQ(copiedPartLinker->object.Get(), &outside);
    // The template itself is untouched and never woken.
    EXPECT_EQ(rootLinker.object.Get(), &part);
    EXPECT_EQ(rootLinker.wakes, 0);
}

TEST_F(CopyTest, CopyWakesAndEnablesDuringTheCopyWhenActive) {
    SceneObject& original = engine().TemplateLibrary().CreateObject("Template");
    original.AddComponent<Linker>();
    // The inactive original shows that a copy takes over its inactivity and so isn't woken until
    // it is activated.
    SceneObject& inactive = engine().TemplateLibrary().CreateObject("Sleeper");
    inactive.AddComponent<Linker>();
    inactive.SetActive(false);

    // glm's quaternion constructor takes w first, so this is no rotation.
    SceneObject& copy = engine().Copy(original, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    Linker* linker = copy.GetComponent<Linker>();
    // No frame has run since the copy, so the wake and enable calls must have come from within
    // Copy itself.
    EXPECT_EQ(linker->wakes, 1);
    EXPECT_EQ(linker->enables, 1);
    EXPECT_TRUE(linker->activeWhenWoken);
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(1, 2, 3));

    SceneObject& sleeping = engine().Copy(inactive);
    EXPECT_EQ(sleeping.GetComponent<Linker>()->wakes, 0);
    sleeping.SetActive(true);
    EXPECT_EQ(sleeping.GetComponent<Linker>()->wakes, 1);
}

TEST_F(CopyTest, CopyKeepsNamesLayersActivityAndLocalPlacement) {
    SceneObject& original = engine().TemplateLibrary().CreateObject("Coin");
    original.SetLayer(8);
    original.GetTransform().SetLocalScale(glm::vec3(2.0f));
    SceneObject& shine = engine().CreateObject("Shine", original);
    shine.GetTransform().SetLocalPosition(glm::vec3(0, 1, 0));
    shine.SetActive(false);
    SceneObject& parent = engine().CreateObject("Segment");
    parent.GetTransform().SetPosition(glm::vec3(0, 0, 10));

    SceneObject& copy = engine().Copy(original, &parent);
    EXPECT_EQ(copy.Name(), "Coin");
    EXPECT_EQ(copy.Layer(), 8);
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(copy.GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_FALSE(copy.Child(0).IsActiveSelf());
    // The shine's local height of 1 is doubled by the coin's scale of 2, and the segment adds its
    // 10 along z: (0, 2, 10).
    EXPECT_EQ(copy.Child(0).GetTransform().Position(), glm::vec3(0, 2, 10));
}

} // namespace
