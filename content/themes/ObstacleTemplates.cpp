/*
 * Builds the five obstacle templates of one theme out of simple shapes. BuildObstacles runs one
 * function per kind, and each takes the same path: ObstacleRoot makes the object with its collider
 * and sound source, a MeshBuilder merges coloured parts into one mesh, AddModel or AddKnockedModel
 * hangs that mesh on a child, and Finish adds the gameplay component. The basic shapes and the one
 * material are function statics shared by the themes, since the colours are in the vertices.
 * Collider and mesh are sized separately, so changing one calls for changing the other.
 */
#include "content/themes/ObstacleTemplates.h"

#include "content/audio/ObstacleSounds.h"
#include "content/audio/Mastering.h"
#include "content/audio/SoundObjects.h"
#include "content/themes/MeshBuilder.h"
#include "content/themes/ThemeLook.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "track/AllLaneObstacle.h"
#include "track/Missile.h"
#include "track/PatrollingObstacle.h"
#include "track/SimpleBarricade.h"

#include <glm/gtc/constants.hpp>

#include <string>

namespace content {

namespace {

constexpr int k_ObstacleLayer = 9;
// GLM's constructor takes w first, so this is the identity: a part keeps its own axes.
const glm::quat k_Upright{1.0f, 0.0f, 0.0f, 0.0f};

// The model under the obstacle, on a child of its own so that its animation moves the model and the
// collider stays where the obstacle stands.
platform::SceneObject& AddModel(platform::Engine& engine, platform::SceneObject& obstacle,
                                std::shared_ptr<platform::Mesh> mesh) {
    static const std::shared_ptr<platform::Material> vertexColours = platform::Material::Create("Obstacle");
    platform::SceneObject& model = engine.CreateObject("Model", obstacle);
    platform::MeshRenderer::Attach(model, std::move(mesh), vertexColours);
    return model;
}

// A model that plays `fall` when hit.
void AddKnockedModel(platform::Engine& engine, platform::SceneObject& obstacle, std::shared_ptr<platform::Mesh> mesh,
                     platform::Pose fall) {
    platform::SceneObject& model = AddModel(engine, obstacle, std::move(mesh));
    platform::SimpleAnimation& knock = model.AddComponent<platform::SimpleAnimation>();
    knock.length = 0.6f;
    knock.motion = {fall, 1.0f};
    knock.target = model.GetTransform();
}

// `size` and `center` are in the root's own frame with the ground at y = 0, so a box that stands
// on the ground needs half its height as center.y: 0.8 high goes with 0.4.
platform::SceneObject& ObstacleRoot(platform::Engine& engine, const std::string& name, const glm::vec3& size,
                                    const glm::vec3& center) {
    platform::SceneObject& root = engine.TemplateLibrary().CreateObject(name);
    root.SetLayer(k_ObstacleLayer);
    root.AddComponent<platform::BoxCollider>(size, center);
    // A patrol's hum or a missile's flight is heard as it comes near, not from every one on the track
    // ahead at once; what it says when hit, it says at the character.
    AddEffectSource(root).SetAudibleRange(mastering::k_HumFullAt, mastering::k_HumHeardFrom);
    return root;
}

// The last step of each builder. It returns the concrete type, not Obstacle, so that Patrol and
// Rocket can still set the animator and the moving sound of their own kind.
template <class Kind>
Kind& Finish(platform::SceneObject& root, std::shared_ptr<const platform::AudioClip> hit) {
    Kind& obstacle = root.AddComponent<Kind>();
    obstacle.impactedSound = std::move(hit);
    return obstacle;
}

// Patrols with one bob of its clip a cycle ("SpeedRatio"), topples on "Dead".
std::shared_ptr<const platform::AnimatorController> PatrolAnimation() {
    auto controller = std::make_shared<platform::AnimatorController>("Patrol");
    controller->AddFloat("SpeedRatio", 1.0f);
    controller->AddTrigger("Dead");
    controller->AddState("Patrol", 1.0f).WithPose(platform::Pose::Bob, 0.4f).WithSpeedParameter("SpeedRatio");
    controller->AddState("Dead", 0.6f, false).WithPose(platform::Pose::Fall);
    controller->AddAnyStateTransition("Dead").When("Dead");
    return controller;
}

// Hovers until "Run", wobbles in flight, spins away on "Death".
std::shared_ptr<const platform::AnimatorController> MissileAnimation() {
    auto controller = std::make_shared<platform::AnimatorController>("Missile");
    controller->AddTrigger("Run");
    controller->AddTrigger("Death");
    controller->AddState("Idle", 1.6f).WithPose(platform::Pose::Bob, 0.15f);
    controller->AddState("Fly", 0.3f).WithPose(platform::Pose::Bob, 0.3f);
    controller->AddState("Death", 0.8f).WithPose(platform::Pose::Spin);
    controller->AddTransition("Idle", "Fly").When("Run");
    // Starts from whichever state is current, so that "Death" works while the missile still hovers
    // as well as in flight. Fly has no transition back to Idle.
    controller->AddAnyStateTransition("Death").When("Death");
    return controller;
}

platform::Ref<Obstacle> Barricade(platform::Engine& engine, const std::string& name, const ThemeLook& look) {
    static const std::shared_ptr<platform::Mesh> box = platform::MeshFactory::Box();
    const ObstacleSounds& sounds = ObstacleSoundSet();
    platform::SceneObject& root = ObstacleRoot(engine, name, {0.9f, 0.8f, 0.3f}, {0.0f, 0.4f, 0.0f});
    MeshBuilder model;
    for (float side : {-0.36f, 0.36f}) model.Add(*box, {side, 0.3f, 0.0f}, {0.1f, 0.6f, 0.12f}, k_Upright, look.post);
    // The board spans y 0.49 to 0.75 and the posts end at 0.6, inside it, so no gap shows where
    // they meet.
    model.Add(*box, {0.0f, 0.62f, 0.0f}, {0.9f, 0.26f, 0.16f}, k_Upright, look.barricade);
    // The track runs along +z, so the runner sees the board's face at z = -0.08. A stripe 0.01
    // thick centred at -0.085 lies on that face; a deeper board would swallow it unless the stripe
    // moves too.
    model.Add(*box, {0.0f, 0.62f, -0.085f}, {0.3f, 0.2f, 0.01f}, k_Upright, look.barricadeStripe);
    AddKnockedModel(engine, root, model.Build(name), platform::Pose::Fall);
    return Finish<SimpleBarricade>(root, sounds.knock);
}

platform::Ref<Obstacle> Bar(platform::Engine& engine, const std::string& name, const ThemeLook& look) {
    static const std::shared_ptr<platform::Mesh> box = platform::MeshFactory::Box();
    const ObstacleSounds& sounds = ObstacleSoundSet();
    platform::SceneObject& root = ObstacleRoot(engine, name, {3.2f, 0.6f, 0.3f}, {0.0f, 1.05f, 0.0f});
    MeshBuilder model;
    for (float side : {-1.6f, 1.6f}) model.Add(*box, {side, 0.7f, 0.0f}, {0.14f, 1.4f, 0.14f}, k_Upright, look.post);
    model.Add(*box, {0.0f, 1.05f, 0.0f}, {3.2f, 0.5f, 0.2f}, k_Upright, look.bar);
    model.Add(*box, {0.0f, 1.05f, -0.105f}, {2.4f, 0.12f, 0.01f}, k_Upright, look.barricadeStripe);
    AddKnockedModel(engine, root, model.Build(name), platform::Pose::Shake);
    return Finish<AllLaneObstacle>(root, sounds.clang);
}

// The box reaches a little into the ground, where the barrier mission looks for what was jumped.
platform::Ref<Obstacle> Hurdle(platform::Engine& engine, const std::string& name, const ThemeLook& look) {
    static const std::shared_ptr<platform::Mesh> box = platform::MeshFactory::Box();
    const ObstacleSounds& sounds = ObstacleSoundSet();
    // A height of 0.5 about a centre of 0.15 spans y -0.1 to 0.4. Resting the box on the ground
    // instead would raise its top to 0.5 and lose the part below ground.
    platform::SceneObject& root = ObstacleRoot(engine, name, {3.2f, 0.5f, 0.15f}, {0.0f, 0.15f, 0.0f});
    MeshBuilder model;
    for (float side : {-1.5f, -0.5f, 0.5f, 1.5f}) model.Add(*box, {side, 0.15f, 0.0f}, {0.08f, 0.3f, 0.08f}, k_Upright, look.post);
    model.Add(*box, {0.0f, 0.32f, 0.0f}, {3.2f, 0.14f, 0.12f}, k_Upright, look.hurdle);
    for (float side : {-1.0f, 0.0f, 1.0f}) {
        model.Add(*box, {side, 0.32f, -0.065f}, {0.35f, 0.1f, 0.01f}, k_Upright, look.barricadeStripe);
    }
    AddKnockedModel(engine, root, model.Build(name), platform::Pose::Fall);
    return Finish<AllLaneObstacle>(root, sounds.knock);
}

platform::Ref<Obstacle> Patrol(platform::Engine& engine, const std::string& name, const ThemeLook& look) {
    static const std::shared_ptr<platform::Mesh> box = platform::MeshFactory::Box();
    static const std::shared_ptr<platform::Mesh> wheel = platform::MeshFactory::Cylinder(0.5f, 1.0f, 12);
    static const std::shared_ptr<platform::Mesh> eye = platform::MeshFactory::Sphere(0.5f, 10, 6);
    const ObstacleSounds& sounds = ObstacleSoundSet();
    platform::SceneObject& root = ObstacleRoot(engine, name, {0.6f, 0.35f, 0.2f}, {0.0f, 0.175f, 0.0f});
    MeshBuilder model;
    model.Add(*box, {0.0f, 0.2f, 0.0f}, {0.5f, 0.22f, 0.2f}, k_Upright, look.patrol);
    // A part is scaled in its own frame before it is turned, so the y of a wheel's size is its
    // width: 0.2 across, 0.06 wide. The quarter turn about z then lays its axis along x, and a
    // radius of 0.1 at height 0.1 just touches the ground.
    const glm::quat sideways = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));
    for (float side : {-0.24f, 0.24f}) model.Add(*wheel, {side, 0.1f, 0.0f}, {0.2f, 0.06f, 0.2f}, sideways, look.post);
    for (float side : {-0.1f, 0.1f}) model.Add(*eye, {side, 0.24f, -0.1f}, glm::vec3(0.08f), k_Upright, look.barricadeStripe);
    platform::SceneObject& body = AddModel(engine, root, model.Build(name));
    platform::Animator& animator = root.AddComponent<platform::Animator>(PatrolAnimation());
    animator.poseTarget = body.GetTransform();
    // `animator` is used again after Finish has added another component, so components have to
    // keep their address as the object grows.
    PatrollingObstacle& patrol = Finish<PatrollingObstacle>(root, sounds.crunch);
    patrol.animator = animator;
    patrol.patrollingSound = sounds.patrol;
    return patrol;
}

// Built facing along the track; spawning turns it round to face the runner.
platform::Ref<Obstacle> Rocket(platform::Engine& engine, const std::string& name, const ThemeLook& look) {
    static const std::shared_ptr<platform::Mesh> body = platform::MeshFactory::Cylinder(0.5f, 1.0f, 14);
    static const std::shared_ptr<platform::Mesh> nose = platform::MeshFactory::Sphere(0.5f, 14, 8);
    static const std::shared_ptr<platform::Mesh> box = platform::MeshFactory::Box();
    const ObstacleSounds& sounds = ObstacleSoundSet();
    // Spans y 0.7 to 1.2, so it meets a standing runner, while a slide at 0.6 passes 0.1 below it.
    platform::SceneObject& root = ObstacleRoot(engine, name, {0.5f, 0.5f, 0.8f}, {0.0f, 0.95f, 0.0f});
    MeshBuilder model;
    // A quarter turn about x carries the cylinder's y axis onto z, so the 0.6 in the hull's size
    // becomes its length, from z = -0.3 to 0.3.
    const glm::quat along = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
    model.Add(*body, {0.0f, 0.95f, 0.0f}, {0.3f, 0.6f, 0.3f}, along, look.missile);
    model.Add(*nose, {0.0f, 0.95f, 0.3f}, {0.3f, 0.3f, 0.36f}, k_Upright, look.barricadeStripe);
    // Two passes give four fins. Each is 0.14 across and centred 0.2 from the axis, so it starts
    // at 0.13, inside the hull's radius of 0.15, and leaves no gap.
    for (float side : {-1.0f, 1.0f}) {
        model.Add(*box, {side * 0.2f, 0.95f, -0.26f}, {0.14f, 0.04f, 0.18f}, k_Upright, look.missile);
        model.Add(*box, {0.0f, 0.95f + side * 0.2f, -0.26f}, {0.04f, 0.14f, 0.18f}, k_Upright, look.missile);
    }
    platform::SceneObject& shell = AddModel(engine, root, model.Build(name));
    platform::Animator& animator = root.AddComponent<platform::Animator>(MissileAnimation());
    animator.poseTarget = shell.GetTransform();
    Missile& missile = Finish<Missile>(root, sounds.blast);
    missile.animator = animator;
    missile.movingSound = sounds.flight;
    return missile;
}

} // namespace

ObstacleTemplates BuildObstacles(platform::Engine& engine, const char* theme, const ThemeLook& look) {
    std::string prefix = std::string(theme) + " ";
    // The order must follow the fields of ObstacleTemplates. They share one type, so two swapped
    // entries would still compile and put, say, a hurdle where the bar belongs.
    return {Barricade(engine, prefix + "Barricade", look), Bar(engine, prefix + "Bar", look),
            Hurdle(engine, prefix + "Hurdle", look), Patrol(engine, prefix + "Patrol", look),
            Rocket(engine, prefix + "Missile", look)};
}

} // namespace content
