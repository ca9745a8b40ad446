/*
 * Exercises Pooler with copies of a coin template: filling, handing out, growing, taking back and
 * surviving a scene change. The copies live as roots of the active scene, so the tests count them
 * there, and loading another scene destroys those still in the pool.
 */
#include "track/Pooler.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "support/GameTest.h"
#include "track/Coin.h"

#include <set>

using platform::Ref;
using platform::SceneObject;

namespace {

class PoolerTest : public testing_support::GameTest {
protected:
    PoolerTest() {
        engine().RegisterScene("Track", [](platform::Scene&) {});
        engine().RegisterScene("Other", [](platform::Scene&) {});
        Load("Track");
        // Made in the template library rather than the active scene, so it isn't counted among the
        // copies and outlives the load of another scene.
        SceneObject& coin = engine().CreateObject("Coin", &engine().TemplateLibrary());
        coin.AddComponent<Coin>();
        coinTemplate = coin;
    }

    void Load(const char* scene) {
        engine().LoadScene(scene);
        // Carries out the requested load at once, without running a frame.
        engine().ApplySceneRequests();
    }

    // The pool's copies are the roots of the active scene.
    std::vector<SceneObject*> Copies() {
        std::vector<SceneObject*> copies;
        platform::Scene& scene = engine().ActiveScene();
        for (size_t i = 0; i < scene.RootCount(); ++i) copies.push_back(&scene.Root(i));
        return copies;
    }

    Ref<SceneObject> coinTemplate;
};

TEST_F(PoolerTest, ANewPoolHoldsInactiveCopiesAndHandsOutTheLastFirst) {
    Pooler pool(*coinTemplate, 256);
    std::vector<SceneObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 256u);
    for (SceneObject* copy : copies) {
        EXPECT_FALSE(copy->IsActiveSelf());
        EXPECT_NE(copy->GetComponent<Coin>(), nullptr);
    }
    SceneObject* first = pool.Get();
    EXPECT_EQ(first, copies.back());
    EXPECT_TRUE(first->IsActiveInHierarchy());
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(0.0f));
}

TEST_F(PoolerTest, GrowsWithANewActiveCopyOnceEveryCopyIsOut) {
    Pooler pool(*coinTemplate, 256);
    std::set<SceneObject*> handedOut;
    for (int i = 0; i < 256; ++i) handedOut.insert(pool.Get());
    // A set drops repeats, so 256 entries prove that no copy was handed out twice.
    EXPECT_EQ(handedOut.size(), 256u);

    SceneObject* extra = pool.Get({1, 2, 3}, platform::RotationFromEuler({0, 90, 0}));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(handedOut.count(extra), 0u);
    EXPECT_TRUE(extra->IsActiveInHierarchy());
    EXPECT_EQ(extra->GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(Copies().size(), 257u);
}

TEST_F(PoolerTest, FreeDetachesKeepingThePlacementAndTheObjectComesBackNext) {
    // With a single copy, the last Get can return the freed coin only by reusing it.
    Pooler pool(*coinTemplate, 1);
    SceneObject& holder = engine().CreateObject("Holder");
    holder.GetTransform().SetPosition({0, 0, 50});
    SceneObject* coin = pool.Get({2, 0, 60}, glm::quat(1, 0, 0, 0));
    // Keeps the world placement: the coin stays at z 60, which is 10 relative to the holder at 50.
    coin->SetParent(&holder, true);
    // A Ref can be tested after the object is destroyed, which a plain pointer can't.
    Ref<SceneObject> freed(coin);

    pool.Free(*coin);
    // Destroying the holder would take the coin along if Free had left it attached.
    engine().Destroy(holder);
    Frames(1);
    ASSERT_TRUE(freed);
    EXPECT_EQ(freed->Parent(), nullptr);
    EXPECT_FALSE(freed->IsActiveSelf());
    EXPECT_EQ(freed->GetTransform().Position(), glm::vec3(2, 0, 60));
    EXPECT_EQ(pool.Get(), freed.Get());
}

TEST_F(PoolerTest, CopiesGoneWithTheirSceneAreSkipped) {
    Pooler pool(*coinTemplate, 3);
    Load("Other");
    SceneObject* coin = pool.Get();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(&coin->GetScene(), &engine().ActiveScene());
    // The three pooled copies went with the old scene, so Get had to pass over them and make one
    // new copy here.
    EXPECT_EQ(Copies().size(), 1u);
}

} // namespace
