/*
 * Draws small scenes offscreen and checks single pixels of the resulting pictures. Tests place
 * unlit objects, capture a bitmap or write a PNG and read it back, and ask the camera where a
 * world point should appear, so the projection and the drawing are held against each other. At
 * 320x180 and 10 units ahead, one world unit is about 15.6 pixels. The fixture's black background
 * makes a missing object show up as a dark pixel.
 */
#include "core/SceneObject.h"
#include "render/Bitmap.h"
#include "render/Camera.h"
#include "render/MeshFactory.h"
#include "render/MeshRenderer.h"
#include "render/ParticleRenderer.h"
#include "render/RenderSystem.h"
#include "render/ShaderGlobals.h"
#include "support/EngineTest.h"
#include "support/TempDirectory.h"

namespace {

using namespace platform;

// Pictures from the offscreen OpenGL backend, compared with tolerances (the software rasteriser's
// output may change a little between versions).
class ScreenshotTest : public testing_support::EngineTest {
protected:
    ScreenshotTest() : renderer(engine().AddSystem(std::make_unique<RenderSystem>())) {
        renderer.SetScreenSize(320, 180);
        camera = &engine().CreateObject("Camera").AddComponent<Camera>();
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->clearColor = {0, 0, 0, 1};
    }
    // A skip raised in SetUp keeps the test body from running, so a machine without OpenGL reports
    // skipped tests instead of failures.
    void SetUp() override {
        std::string error;
        if (!renderer.EnsureCapture(error)) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    }
    MeshRenderer& Place(glm::vec3 position, const glm::vec4& color, glm::vec3 size = glm::vec3(1.0f)) {
        SceneObject& object = engine().CreateObject("Box");
        object.GetTransform().SetPosition(position);
        auto material = Material::Create("m", color);
        // Without lighting the material's colour reaches the picture unchanged, and the tests can
        // compare it with plain thresholds.
        material->lit = false;
        return MeshRenderer::Attach(object, MeshFactory::Box(size), material);
    }
    Bitmap Capture() {
        Bitmap bitmap;
        std::string error;
        // ASSERT_TRUE would need a function returning void, so a failed capture is recorded here
        // and the test goes on with whatever the bitmap holds.
        EXPECT_TRUE(renderer.Capture(bitmap, error)) << error;
        return bitmap;
    }
    // Mean screen row (from the bottom) of the pixels brighter than half in red.
    static float RedRow(const Bitmap& bitmap) {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                if (bitmap.AtScreen(x, y).x > 0.5f) {
                    sum += y;
                    ++count;
                }
            }
        }
        // With no red pixel there is no mean; -1 lies outside the rows, so callers can tell an
        // absent object from one on the bottom row.
        return count ? static_cast<float>(sum / count) : -1.0f;
    }

    RenderSystem& renderer;
    Camera* camera;
};

TEST_F(ScreenshotTest, ObjectsAppearWhereTheCameraProjectsThem) {
    Place({2, 1, 0}, {1, 0, 0, 1});
    Bitmap bitmap = Capture();
    ASSERT_EQ(bitmap.width, 320);
    ASSERT_EQ(bitmap.height, 180);
    glm::vec3 centre = camera->WorldToScreenPoint({2, 1, 0});
    EXPECT_GT(bitmap.AtScreen(static_cast<int>(centre.x), static_cast<int>(centre.y)).x, 0.9f);
    EXPECT_LT(bitmap.AtScreen(160, 90).x, 0.1f);
    // The visible front face is 9.5 units away, not 10, which puts its middle near row 106.4
    // against 105.6 for the box's centre. The tolerance of 2 rows leaves room for that.
    EXPECT_NEAR(RedRow(bitmap), centre.y, 2.0f);
}

TEST_F(ScreenshotTest, FogFadesDistantObjectsToTheFogColour) {
    RenderSettings& settings = renderer.Settings();
    settings.fog = true;
    settings.fogColor = {0, 0, 1, 1};
    settings.fogStart = 5;
    settings.fogEnd = 60;
    Place({-1.5f, 0, 0}, {1, 0, 0, 1});   // 10 units away: mostly clear
    Place({30, 0, 200}, {1, 0, 0, 1}, glm::vec3(40));  // past the fog's end
    Bitmap bitmap = Capture();
    // The point lies on the box's front face, 9.5 units away and so only 4.5 into the 55 units
    // between the fog's start and end. The far box is 40 deep, so its front face is at z 180, 190
    // units away and well past the end.
    glm::vec3 nearPoint = camera->WorldToScreenPoint({-1.5f, 0, -0.5f});
    glm::vec4 nearColor = bitmap.AtScreen(static_cast<int>(nearPoint.x), static_cast<int>(nearPoint.y));
    EXPECT_GT(nearColor.x, 0.8f);
    EXPECT_LT(nearColor.z, 0.2f);
    glm::vec3 farPoint = camera->WorldToScreenPoint({30, 0, 180});
    glm::vec4 farColor = bitmap.AtScreen(static_cast<int>(farPoint.x), static_cast<int>(farPoint.y));
    EXPECT_LT(farColor.x, 0.05f);
    EXPECT_GT(farColor.z, 0.95f);
}

TEST_F(ScreenshotTest, TheBendDropsTheWorldAhead) {
    renderer.DriveEffect(ShaderEffect::Bend, "hill");
    Place({0, 0, 30}, {1, 0, 0, 1});
    float flat = RedRow(Capture());
    ShaderGlobals::SetGlobalFloat("hill", 0.004f);
    float bent = RedRow(Capture());
    ASSERT_GE(flat, 0.0f);
    ASSERT_GE(bent, 0.0f);
    // 40 units ahead the world drops 0.004 * 40^2 = 6.4 units: far below the flat position.
    EXPECT_LT(bent, flat - 10.0f);
    // Materials that do not curve stay put.
    engine().FindByName("Box")->GetComponent<MeshRenderer>()->GetMaterial()->curved = false;
    EXPECT_NEAR(RedRow(Capture()), flat, 0.5f);
}

TEST_F(ScreenshotTest, MirroredObjectsShowTheirFrontFaces) {
    // A one-sided plane turned to face the camera, drawn as is and mirrored (as mirrored segments are).
    auto material = Material::Create("m", {1, 0, 0, 1});
    material->lit = false;
    for (float x : {-2.0f, 2.0f}) {
        SceneObject& plane = engine().CreateObject("Plane");
        plane.GetTransform().SetPosition({x, 0, 0});
        plane.GetTransform().SetEulerAngles({-90, 0, 0});
        // A negative scale on one axis reverses the winding of the triangles on screen. Culling
        // has to allow for that, or this plane would be taken for a back face and leave black at
        // its centre.
        if (x > 0) plane.GetTransform().SetLocalScale({-1, 1, 1});
        MeshRenderer::Attach(plane, MeshFactory::Plane(2.0f, 2.0f), material);
    }
    Bitmap bitmap = Capture();
    for (float x : {-2.0f, 2.0f}) {
        glm::vec3 centre = camera->WorldToScreenPoint({x, 0, 0});
        EXPECT_GT(bitmap.AtScreen(static_cast<int>(centre.x), static_cast<int>(centre.y)).x, 0.9f) << "plane at x " << x;
    }
}

TEST_F(ScreenshotTest, BlinkingMaterialsBrightenWithTheirValue) {
    renderer.DriveEffect(ShaderEffect::Brighten, "glow");
    MeshRenderer& blinking = Place({-1, 0, 0}, {0.5f, 0, 0, 1});
    blinking.GetMaterial()->blinks = true;
    Place({1, 0, 0}, {0.5f, 0, 0, 1});
    glm::vec3 left = camera->WorldToScreenPoint({-1, 0, -0.5f});
    glm::vec3 right = camera->WorldToScreenPoint({1, 0, -0.5f});
    ShaderGlobals::SetGlobalFloat("glow", 0.0f);
    Bitmap off = Capture();
    ShaderGlobals::SetGlobalFloat("glow", 1.0f);
    Bitmap on = Capture();
    auto at = [](const Bitmap& bitmap, glm::vec3 p) { return bitmap.AtScreen(static_cast<int>(p.x), static_cast<int>(p.y)); };
    EXPECT_NEAR(at(off, left).y, 0.0f, 0.02f);
    // The base colour has no green, so a green value above 0.6 shows that brightening adds light
    // and does not merely scale the colour. The right box lacks the blinks flag and must look the
    // same in both pictures.
    EXPECT_GT(at(on, left).y, 0.6f);
    EXPECT_NEAR(at(on, right).y, at(off, right).y, 0.02f);
}

TEST_F(ScreenshotTest, ParticlesAreDrawnAsSquaresFacingTheCamera) {
    auto material = Material::Create("spark", {0, 1, 0, 1});
    auto& particles = engine().CreateObject("Sparks").AddComponent<ParticleRenderer>(material);
    particles.Particles().push_back({{-2, 0, 0}, 1.0f, {1, 1, 1, 1}});
    particles.Particles().push_back({{2, 1, 0}, 0.5f, {1, 0, 0, 1}});  // red times green: black
    Bitmap bitmap = Capture();
    glm::vec3 first = camera->WorldToScreenPoint({-2, 0, 0});
    glm::vec3 second = camera->WorldToScreenPoint({2, 1, 0});
    EXPECT_GT(bitmap.AtScreen(static_cast<int>(first.x), static_cast<int>(first.y)).y, 0.9f);
    EXPECT_LT(bitmap.AtScreen(static_cast<int>(second.x), static_cast<int>(second.y)).y, 0.1f);
    // One unit across at 10 units away: about 16 pixels on this 180-pixel-high screen.
    glm::vec3 edge = camera->WorldToScreenPoint({-2.4f, 0, 0});
    // The size is the full width: a square of size 1 at x -2 reaches to -2.5, so -2.4 is inside
    // and -2.7 outside. Were it a half width, the second point would be green too.
    EXPECT_GT(bitmap.AtScreen(static_cast<int>(edge.x), static_cast<int>(first.y)).y, 0.9f);
    glm::vec3 outside = camera->WorldToScreenPoint({-2.7f, 0, 0});
    EXPECT_LT(bitmap.AtScreen(static_cast<int>(outside.x), static_cast<int>(first.y)).y, 0.1f);
}

TEST_F(ScreenshotTest, ScreenshotsAreWrittenAsPng) {
    Place({0, 0, 0}, {0, 1, 0, 1});
    testing_support::TempDirectory directory;
    std::filesystem::path path = directory.Path() / "frame.png";
    std::string error;
    ASSERT_TRUE(renderer.Screenshot(path, error)) << error;
    Bitmap read;
    ASSERT_TRUE(PngFile::Read(path, read, error)) << error;
    EXPECT_EQ(read.width, 320);
    EXPECT_GT(read.AtScreen(160, 90).y, 0.9f);
    // A missing folder is not made (a file standing in its place neither): the error names it.
    for (const std::filesystem::path& folder : {directory.Path() / "shots", path}) {
        // Cleared so that the message compared below comes from this call. The second folder is
        // the picture just written, which exists but is no directory.
        error.clear();
        EXPECT_FALSE(renderer.Screenshot(folder / "inside.png", error));
        EXPECT_EQ(error, "there is no folder " + folder.string());
        EXPECT_FALSE(std::filesystem::is_directory(folder));
    }
}

TEST_F(ScreenshotTest, SeeThroughScreenshotsKeepTheObjectsAndDropTheBackground) {
    camera->clearColor = {0.2f, 0.5f, 0.9f, 1.0f};
    Place({0, 0, 0}, {1, 0.5f, 0, 1});
    testing_support::TempDirectory directory;
    std::filesystem::path path = directory.Path() / "icon.png";
    std::string error;
    ASSERT_TRUE(renderer.Screenshot(path, error, {true, 4})) << error;
    Bitmap read;
    ASSERT_TRUE(PngFile::Read(path, read, error)) << error;
    // The second option divides both sides, 320 / 4 = 80 and 180 / 4 = 45, by merging blocks of
    // 4x4 pixels.
    ASSERT_EQ(read.width, 80);
    ASSERT_EQ(read.height, 45);
    EXPECT_EQ(read.At(0, 0), glm::vec4(0.0f));
    glm::vec4 middle = read.AtScreen(40, 22);
    EXPECT_EQ(middle.w, 1.0f);
    EXPECT_NEAR(middle.x, 1.0f, 0.02f);
    EXPECT_NEAR(middle.y, 0.5f, 0.02f);
    EXPECT_NEAR(middle.z, 0.0f, 0.02f);
    // The box's edges are partly covered after shrinking; the camera's own background is left as it was.
    int partial = 0;
    // Counts alpha bytes, the fourth of each pixel, that are neither clear nor solid. The front
    // face spans rows of about 82 to 98, so the block of rows 80 to 83 is only partly covered and
    // comes out half clear.
    for (size_t i = 3; i < read.pixels.size(); i += 4) partial += read.pixels[i] > 0 && read.pixels[i] < 255;
    EXPECT_GT(partial, 0);
    EXPECT_EQ(camera->clearColor, glm::vec4(0.2f, 0.5f, 0.9f, 1.0f));
    Bitmap opaque;
    ASSERT_TRUE(renderer.Capture(opaque, error)) << error;
    EXPECT_NEAR(opaque.At(0, 0).z, 0.9f, 0.02f);
    // A shrink that leaves nothing is refused.
    EXPECT_FALSE(renderer.Screenshot(path, error, {false, 181}));
    EXPECT_EQ(error, "a shrink of 181 leaves no picture of 320x180 pixels");
}

} // namespace
