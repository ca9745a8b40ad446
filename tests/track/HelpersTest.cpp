/*
 * Sets up renderers at several depths under one root, runs Helpers::SetRendererLayerRecursive on
 * that root, and reads back which objects changed layer.
 */
#include "platform/core/SceneObject.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "support/EngineTest.h"
#include "track/Helpers.h"

using namespace platform;

namespace {

using HelpersTest = testing_support::EngineTest;

TEST_F(HelpersTest, EveryRendererUnderTheRootMovesToTheLayerAndNothingElseDoes) {
    auto mesh = MeshFactory::Box();
    auto material = Material::Create("Fur");
    SceneObject& root = engine().CreateObject("Character");
    MeshRenderer::Attach(root, mesh, material);
    SceneObject& pose = engine().CreateObject("Pose", root);  // no renderer
    SceneObject& hat = engine().CreateObject("Hat", pose);
    MeshRenderer::Attach(hat, mesh, material);
    // Inactive, so the walk must also reach renderers that a search of active objects alone would
    // pass over.
    hat.SetActive(false);
    SceneObject& sparkles = engine().CreateObject("Sparkles", pose);
    sparkles.AddComponent<ParticleRenderer>(material);
    SceneObject& bystander = engine().CreateObject("Bystander");
    MeshRenderer::Attach(bystander, mesh, material);
    // Neither the default 0 nor the requested 12, so the check below tells "left alone" from
    // "reset", while hat and sparkles prove the walk still went through it.
    pose.SetLayer(3);

    Helpers::SetRendererLayerRecursive(root, 12);
    EXPECT_EQ(root.Layer(), 12);
    EXPECT_EQ(pose.Layer(), 3);
    EXPECT_EQ(hat.Layer(), 12);
    EXPECT_EQ(sparkles.Layer(), 12);
    EXPECT_EQ(bystander.Layer(), 0);
}

} // namespace
