/*
 * Builds a theme's coin, premium coin and three clouds as templates. The two pickups go through
 * Pickup, which pairs a shared mesh with a material of its own that holds the theme's colour.
 * Clouds work the other way round: Cloud merges coloured spheres into a new mesh for each, and all
 * three share one white material. The pickup meshes are built once, on first use, with their
 * coarser levels already linked by WithLevels.
 */
#include "content/themes/PickupTemplates.h"

#include "content/themes/MeshBuilder.h"
#include "content/themes/ThemeLook.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "track/Coin.h"

#include <string>

namespace content {

namespace {

constexpr int k_CoinLayer = 8;
constexpr float k_PickupHeight = 0.6f;  // the middle of the character's box

// The root stays at ground level, and the trigger and the model are both raised by k_PickupHeight,
// so they must move together. The trigger's radius of 0.35 reaches a little past the meshes, which
// have 0.3 and 0.28.
platform::SceneObject& Pickup(platform::Engine& engine, const std::string& name, bool premium,
                              std::shared_ptr<platform::Mesh> mesh, const glm::vec4& color) {
    platform::SceneObject& root = engine.TemplateLibrary().CreateObject(name);
    root.SetLayer(k_CoinLayer);
    root.AddComponent<Coin>().isPremium = premium;
    root.AddComponent<platform::SphereCollider>(0.35f, glm::vec3(0.0f, k_PickupHeight, 0.0f), true);
    platform::SceneObject& model = engine.CreateObject("Model", root);
    model.GetTransform().SetLocalPosition({0.0f, k_PickupHeight, 0.0f});
    platform::MeshRenderer::Attach(model, std::move(mesh), platform::Material::Create(name, color));
    platform::SimpleAnimation& spin = model.AddComponent<platform::SimpleAnimation>();
    spin.length = premium ? 2.0f : 1.2f;
    spin.loop = true;
    spin.playOnStart = true;
    spin.motion = {platform::Pose::Spin, 1.0f};
    spin.target = model.GetTransform();
    return root;
}

// One mesh with its coarser levels for every theme's pickups of a kind (the colour is the material's):
// `fine` up close, `middle` below 40 pixels across, `far` below 12.
std::shared_ptr<platform::Mesh> WithLevels(std::shared_ptr<platform::Mesh> fine, std::shared_ptr<platform::Mesh> middle,
                                           std::shared_ptr<platform::Mesh> far) {
    // `far` has to be linked first: the next line moves `middle` away and leaves it null. The
    // meshes passed in are changed, so each call needs fresh ones.
    middle->SetCoarser(std::move(far), 12.0f);
    fine->SetCoarser(std::move(middle), 40.0f);
    return fine;
}

// The levels differ only in their number of sides, so the coin keeps its size when it switches. At
// 30 pixels across, the one with 10 sides is drawn.
const std::shared_ptr<platform::Mesh>& CoinMesh() {
    using platform::MeshFactory;
    static const std::shared_ptr<platform::Mesh> coin = WithLevels(
        MeshFactory::Disc(0.3f, 0.08f, 16), MeshFactory::Disc(0.3f, 0.08f, 10), MeshFactory::Disc(0.3f, 0.08f, 6));
    return coin;
}

const std::shared_ptr<platform::Mesh>& PremiumMesh() {
    using platform::MeshFactory;
    static const std::shared_ptr<platform::Mesh> premium = WithLevels(
        MeshFactory::Sphere(0.28f, 10, 6), MeshFactory::Sphere(0.28f, 8, 5), MeshFactory::Sphere(0.28f, 6, 4));
    return premium;
}

platform::SceneObject& Cloud(platform::Engine& engine, const std::string& name, const ThemeLook& look, int puffs,
                             std::shared_ptr<platform::Material> material) {
    // Unlit and far overhead, a puff shows only its outline, a few dozen pixels across.
    static const std::shared_ptr<platform::Mesh> sphere = platform::MeshFactory::Sphere(0.5f, 10, 5);
    MeshBuilder builder;
    for (int i = 0; i < puffs; ++i) {
        // Centres the row on x = 0: three puffs stand at -2.2, 0 and 2.2, four at -3.3, -1.1, 1.1
        // and 3.3. The step of 2.2 is less than the two radii together, 1.7 and 1.3, so neighbours
        // overlap into one shape.
        float x = (static_cast<float>(i) - 0.5f * static_cast<float>(puffs - 1)) * 2.2f;
        float size = i % 2 == 0 ? 3.4f : 2.6f;
        builder.Add(*sphere, {x, (i % 2) * 0.6f, 0.0f}, {size, size * 0.7f, size}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                    look.cloud);
    }
    platform::SceneObject& cloud = engine.TemplateLibrary().CreateObject(name);
    platform::MeshRenderer::Attach(cloud, builder.Build(name), std::move(material));
    return cloud;
}

} // namespace

PickupTemplates BuildPickups(platform::Engine& engine, const char* theme, const glm::vec4& coinColor,
                             const glm::vec4& premiumColor, const ThemeLook& look) {
    PickupTemplates made;
    std::string prefix(theme);
    made.coin = Pickup(engine, prefix + " Coin", false, CoinMesh(), coinColor);
    made.premium = Pickup(engine, prefix + " Premium", true, PremiumMesh(), premiumColor);
    // White leaves the vertex colours as they are. The flags below hold for all three clouds,
    // because they share this material.
    auto cloudMaterial = platform::Material::Create(prefix + " Cloud", glm::vec4(1.0f));
    cloudMaterial->curved = false;
    cloudMaterial->fogged = false;
    cloudMaterial->lit = false;
    for (int puffs : {3, 4, 5}) {
        made.clouds.emplace_back(Cloud(engine, prefix + " Cloud " + std::to_string(puffs), look, puffs, cloudMaterial));
    }
    return made;
}

} // namespace content
