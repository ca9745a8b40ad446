/*
 * Builds the run scene, takes the shadow mesh from the player's controller and judges its shape by
 * the distance of its vertices from the mesh origin and by their alpha.
 */
#include "character/CharacterInputController.h"
#include "content/run/RunObjects.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshHolder.h"
#include "support/GameTest.h"

#include <cmath>

using namespace platform;

namespace {

class RunObjectsTest : public testing_support::GameTest {};

// The character's shadow is a soft round blob, no square: its outline is a circle that fades to
// nothing, darkest under the feet.
TEST_F(RunObjectsTest, TheShadowIsASoftRoundBlob) {
    engine().RegisterScene("Run", [](Scene& scene) { content::BuildRunObjects(scene, {}); });
    engine().LoadScene("Run");
    engine().ApplySceneRequests();
    const auto& controller = *engine().FindByName("Player", true)->GetComponent<CharacterInputController>();
    const Mesh& shadow = *controller.blobShadow->GetComponent<MeshHolder>()->GetMesh();
    float rim = 0.0f;
    for (const MeshVertex& vertex : shadow.Vertices()) rim = std::max(rim, glm::length(vertex.position));
    // A rim well above zero keeps the two tolerances below apart; in a mesh shrunk to a point,
    // each vertex would count as both rim and centre.
    ASSERT_GT(rim, 0.2f);
    int onRim = 0;
    for (const MeshVertex& vertex : shadow.Vertices()) {
        float distance = glm::length(vertex.position);
        float alpha = UnpackColor(vertex.color).w;
        if (distance > rim - 1e-4f) {
            ++onRim;
            EXPECT_EQ(alpha, 0.0f);
        }
        if (distance < 1e-4f) {
            EXPECT_EQ(alpha, 1.0f);
        }
    }
    // The count tells a circle from a square: only the four corners of a square lie at the
    // greatest distance.
    EXPECT_GE(onRim, 16);
}

} // namespace
