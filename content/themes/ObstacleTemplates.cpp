#include "content/themes/ObstacleTemplates.h"

#include "content/themes/MeshBuilder.h"
#include "content/themes/ThemeLook.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "track/AllLaneObstacle.h"
#include "track/SimpleBarricade.h"

#include <string>

namespace content {

namespace {

constexpr int k_ObstacleLayer = 9;
const glm::quat k_Upright{1.0f, 0.0f, 0.0f, 0.0f};

// The model under the obstacle, on a child of its own so that the knock-over plays on it and the
// collider stays where the obstacle stands.
void AddModel(platform::Engine& engine, platform::SceneObject& obstacle, std::shared_ptr<platform::Mesh> mesh,
              platform::Pose fall) {
    static const std::shared_ptr<platform::Material> vertexColours = platform::Material::Create("Obstacle");
    platform::SceneObject& model = engine.CreateObject("Model", obstacle);
    platform::MeshRenderer::Attach(model, std::move(mesh), vertexColours);
    platform::SimpleAnimation& knock = model.AddComponent<platform::SimpleAnimation>();
    knock.length = 0.6f;
    knock.motion = {fall, 1.0f};
    knock.target = model.GetTransform();
}

platform::SceneObject& ObstacleRoot(platform::Engine& engine, const std::string& name, const glm::vec3& size,
                                    const glm::vec3& center) {
    platform::SceneObject& root = engine.TemplateLibrary().CreateObject(name);
    root.SetLayer(k_ObstacleLayer);
    root.AddComponent<platform::BoxCollider>(size, center);
    return root;
}

} // namespace

ObstacleTemplates BuildObstacles(platform::Engine& engine, const char* theme, const ThemeLook& look) {
    static const std::shared_ptr<platform::Mesh> box = platform::MeshFactory::Box();
    ObstacleTemplates made;

    // 0.8 high: the top of a jump clears it.
    platform::SceneObject& barricade =
        ObstacleRoot(engine, std::string(theme) + " Barricade", {0.9f, 0.8f, 0.3f}, {0.0f, 0.4f, 0.0f});
    MeshBuilder barricadeLook;
    for (float side : {-0.36f, 0.36f}) barricadeLook.Add(*box, {side, 0.3f, 0.0f}, {0.1f, 0.6f, 0.12f}, k_Upright, look.post);
    barricadeLook.Add(*box, {0.0f, 0.62f, 0.0f}, {0.9f, 0.26f, 0.16f}, k_Upright, look.barricade);
    barricadeLook.Add(*box, {0.0f, 0.62f, -0.085f}, {0.3f, 0.2f, 0.01f}, k_Upright, look.barricadeStripe);
    AddModel(engine, barricade, barricadeLook.Build(std::string(theme) + " Barricade"), platform::Pose::Fall);
    made.barricade = barricade.AddComponent<SimpleBarricade>();

    // From 0.75 up to 1.35: a standing character hits it, a sliding one passes under.
    platform::SceneObject& bar =
        ObstacleRoot(engine, std::string(theme) + " Bar", {3.2f, 0.6f, 0.3f}, {0.0f, 1.05f, 0.0f});
    MeshBuilder barLook;
    for (float side : {-1.6f, 1.6f}) barLook.Add(*box, {side, 0.7f, 0.0f}, {0.14f, 1.4f, 0.14f}, k_Upright, look.post);
    barLook.Add(*box, {0.0f, 1.05f, 0.0f}, {3.2f, 0.5f, 0.2f}, k_Upright, look.bar);
    barLook.Add(*box, {0.0f, 1.05f, -0.105f}, {2.4f, 0.12f, 0.01f}, k_Upright, look.barricadeStripe);
    AddModel(engine, bar, barLook.Build(std::string(theme) + " Bar"), platform::Pose::Shake);
    made.allLanes = bar.AddComponent<AllLaneObstacle>();
    return made;
}

} // namespace content
