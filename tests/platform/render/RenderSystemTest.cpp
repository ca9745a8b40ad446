/*
 * Checks the render system by building frames from small scenes and reading back the passes,
 * batches, instances and statistics, without looking at pixels. The base fixture gives each test a
 * renderer and one camera, and the tests place objects before that camera. The window tests add a
 * backend that records what it is told to draw, and a painter for overlay rectangles. There the
 * engine's frames run from change to draw to present, so the tests can tell which part of the
 * screen was drawn again, or that no frame was shown.
 */
#include "core/NameHash.h"
#include "core/SceneObject.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshFactory.h"
#include "render/MeshRenderer.h"
#include "render/PixelRect.h"
#include "render/RenderSystem.h"
#include "render/ShaderGlobals.h"
#include "support/EngineTest.h"

namespace {

using namespace platform;

class RenderSystemTest : public testing_support::EngineTest {
protected:
    // The engine owns the renderer and the camera, and the fixture only refers to them. The camera
    // stands at z = -10 looking along +z, so an object at z = 5 is 15 units ahead of it.
    RenderSystemTest() : renderer(engine().AddSystem(std::make_unique<RenderSystem>())) {
        camera = &engine().CreateObject("Camera").AddComponent<Camera>();
        camera->GetTransform().SetPosition({0, 0, -10});
    }
    // Each call makes a new object, so sharing a mesh and a material between calls is what lets
    // the renderer batch them. The returned component leads back to its object through Owner().
    MeshRenderer& Place(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 position, int layer = 0) {
        SceneObject& object = engine().CreateObject("Item");
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        return MeshRenderer::Attach(object, std::move(mesh), std::move(material));
    }
    RenderSystem& renderer;
    Camera* camera;
};

TEST_F(RenderSystemTest, DrawsAreBatchedByMaterialAndMeshWithSolidsFirst) {
    auto box = MeshFactory::Box();
    auto sphere = MeshFactory::Sphere();
    auto red = Material::Create("red", {1, 0, 0, 1});
    auto glass = Material::Create("glass", {1, 1, 1, 0.5f});
    glass->transparent = true;
    // The remainders by 3 and by 2 are independent, so all four pairs of mesh and material occur:
    // 50 red boxes, 50 glass boxes, 100 red spheres and 100 glass spheres. That makes four
    // batches, although their positions are mixed together.
    for (int i = 0; i < 300; ++i) {
        float x = static_cast<float>(i % 10) - 5.0f;
        Place(i % 3 == 0 ? box : sphere, i % 2 == 0 ? red : glass, {x, 0, static_cast<float>(i % 7)});
    }
    renderer.BuildFrame();
    const RenderFrame& frame = renderer.Frame();
    ASSERT_EQ(frame.passes.size(), 1u);
    ASSERT_EQ(frame.batches.size(), 4u);
    uint32_t instances = 0;
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        instances += frame.batches[i].instanceCount;
        // Solids come first: a transparent batch is never followed by a solid one.
        if (i > 0) {
            EXPECT_FALSE(frame.batches[i - 1].material->transparent && !frame.batches[i].material->transparent);
        }
    }
    EXPECT_EQ(instances, 300u);
    EXPECT_EQ(frame.instances.size(), 300u);
    EXPECT_EQ(renderer.LastStats().drawCalls, 4u);
}

TEST_F(RenderSystemTest, CamerasDrawOnlyTheirLayersAndWhatTheySee) {
    auto box = MeshFactory::Box();
    auto material = Material::Create("m");
    Place(box, material, {0, 0, 5});                // ahead, layer 0
    Place(box, material, {0, 0, 5}, 9);             // ahead, layer 9
    Place(box, material, {0, 0, -30});              // behind the camera
    Place(box, material, {500, 0, 5});              // far off to the side
    MeshRenderer& hidden = Place(box, material, {0, 1, 5});
    hidden.SetEnabled(false);
    camera->cullingMask = ~(1u << 9);
    renderer.BuildFrame();
    // Of the five boxes one is drawn and two, behind and off to the side, count as culled. The box
    // on layer 9 and the disabled one are left out before culling and appear in neither number.
    EXPECT_EQ(renderer.LastStats().drawnObjects, 1u);
    EXPECT_EQ(renderer.LastStats().culledObjects, 2u);

    // A second camera for layer 9 only, drawn after the first because of its depth.
    Camera& overlay = engine().CreateObject("Overlay Camera").AddComponent<Camera>();
    overlay.GetTransform().SetPosition({0, 0, -10});
    overlay.cullingMask = 1u << 9;
    overlay.depth = 1.0f;
    overlay.clearMode = ClearMode::DepthOnly;
    // The lower depth draws first. With 2 here against the overlay's 1, the overlay's pass takes
    // index 0, and its DepthOnly clear is how the test recognises it.
    camera->depth = 2.0f;
    renderer.BuildFrame();
    ASSERT_EQ(renderer.Frame().passes.size(), 2u);
    EXPECT_EQ(renderer.Frame().passes[0].clearMode, ClearMode::DepthOnly);
    // One box for each camera: the visible one on layer 0 and the one on layer 9.
    EXPECT_EQ(renderer.LastStats().drawnObjects, 2u);
}

TEST_F(RenderSystemTest, CurvedObjectsBentIntoViewAreNotCulled) {
    // Above the view when flat; the bend brings it down into view far ahead.
    renderer.DriveEffect(ShaderEffect::Bend, "hill");
    auto material = Material::Create("m");
    // The box is 80 up and 110 ahead of the camera. The first build has no value for "hill" yet,
    // so the box stays flat and is culled. Culling therefore has to test the bent position, or the
    // second build would lose an object that the shader brings into view.
    Place(MeshFactory::Box(), material, {0, 80, 100});
    renderer.BuildFrame();
    EXPECT_EQ(renderer.LastStats().drawnObjects, 0u);
    ShaderGlobals::SetGlobalFloat("hill", 0.005f);
    renderer.BuildFrame();
    EXPECT_EQ(renderer.LastStats().drawnObjects, 1u);
    EXPECT_FLOAT_EQ(renderer.Frame().bend, 0.005f);
}

// Setting a global does nothing to a frame by itself. An effect stays at zero until DriveEffect
// ties it to a name, and from then on each BuildFrame reads that name's current value. "hill" is
// set but never tied here, so the bend stays at zero throughout.
TEST_F(RenderSystemTest, EffectsFollowOnlyTheValuesTheyAreGiven) {
    ShaderGlobals::SetGlobalFloat("glow", 0.5f);
    ShaderGlobals::SetGlobalFloat("hill", 0.25f);
    renderer.BuildFrame();
    EXPECT_EQ(renderer.Frame().bend, 0.0f);
    EXPECT_EQ(renderer.Frame().brighten, 0.0f);
    renderer.DriveEffect(ShaderEffect::Brighten, "glow");
    renderer.BuildFrame();
    EXPECT_EQ(renderer.Frame().bend, 0.0f);
    EXPECT_FLOAT_EQ(renderer.Frame().brighten, 0.5f);
}

// A name and its identifier reach the same slot, whichever of the two was used to write it.
// Reading a name that was never set gives zero and is no error.
TEST_F(RenderSystemTest, ShaderGlobalsAnswerByNameOrIdentifier) {
    ShaderGlobals::SetGlobalFloat("glow", 1.0f);
    EXPECT_FLOAT_EQ(ShaderGlobals::GetGlobalFloat(NameHash("glow")), 1.0f);
    ShaderGlobals::SetGlobalFloat(ShaderGlobals::PropertyToId("glow"), 0.25f);
    EXPECT_FLOAT_EQ(ShaderGlobals::GetGlobalFloat("glow"), 0.25f);
    EXPECT_FLOAT_EQ(ShaderGlobals::GetGlobalFloat("_NeverSet"), 0.0f);

    // The table is fixed: past its capacity new names are refused with an error, old ones still change.
    for (int i = 0; i < 100; ++i) ShaderGlobals::SetGlobalFloat("value" + std::to_string(i), 1.0f);
    EXPECT_TRUE(log().Contains("Too many global shader values", LogLevel::Error));
    // "glow" got its slot before the table filled up, so changing it needs no new one.
    ShaderGlobals::SetGlobalFloat("glow", 0.5f);
    EXPECT_FLOAT_EQ(ShaderGlobals::GetGlobalFloat("glow"), 0.5f);
}

} // namespace

namespace {

TEST_F(RenderSystemTest, AnObjectThatCoversFewPixelsDrawsTheCoarserLevelsOfItsMesh) {
    auto fine = MeshFactory::Sphere(0.5f, 24, 12);
    auto medium = MeshFactory::Sphere(0.5f, 12, 6);
    auto coarse = MeshFactory::Sphere(0.5f, 6, 3);
    medium->SetCoarser(coarse, 50.0f);
    fine->SetCoarser(medium, 200.0f);
    auto material = Material::Create("m");
    // The box around the sphere is about 1.73 across: 1080 pixels of 720 at a depth of 1.
    const struct {
        float z;
        const Mesh* drawn;
    } cases[] = {{-8.0f, fine.get()}, {-6.0f, fine.get()}, {0.0f, medium.get()}, {20.0f, coarse.get()}};
    // Depth is z + 10 and the size on screen is about 1080 / depth pixels. At z = -8 that is 540
    // and at -6 it is 270, both above 200, so the fine mesh is drawn. At 0 it is 108, between 50
    // and 200, which gives the medium one. At 20 it is 36, below 50, which gives the coarse one.
    for (const auto& c : cases) {
        SceneObject& object = Place(fine, material, {0, 0, c.z}).Owner();
        renderer.BuildFrame();
        ASSERT_EQ(renderer.Frame().batches.size(), 1u) << c.z;
        EXPECT_EQ(renderer.Frame().batches[0].mesh, c.drawn) << c.z;
        EXPECT_EQ(renderer.LastStats().triangles, c.drawn->Indices().size() / 3) << c.z;
        engine().Destroy(object);
        // Runs a frame after the destruction so that the object is gone before the next case,
        // which expects a single batch.
        Frames(1);
    }

    // A chain that comes back to its start is refused.
    LogCapture log;
    // The link would close the ring fine, medium, coarse, fine, and a walk towards coarser levels
    // could then go round without end. The refused call leaves the coarse mesh as the last level.
    coarse->SetCoarser(fine, 10.0f);
    EXPECT_EQ(coarse->Coarser(), nullptr);
    EXPECT_TRUE(log.Contains("coarser", LogLevel::Error));
}

} // namespace

namespace {

TEST_F(RenderSystemTest, TheBackgroundIsDrawnFirstAndWhatIsTransparentLast) {
    auto box = MeshFactory::Box();
    auto sky = Material::Create("sky");
    sky->background = true;
    auto glass = Material::Create("glass", {1, 1, 1, 0.5f});
    glass->transparent = true;
    // Made last (the largest material id), and farther than the rest: the background still goes first.
    Place(box, glass, {1, 0, 5});
    Place(box, Material::Create("solid"), {-1, 0, 5});
    // A negative scale on one axis turns the winding of the triangles around. The box must still
    // count as a solid, after the background and before the glass.
    Place(box, Material::Create("mirrored"), {2, 0, 5}).GetTransform().SetLocalScale({-1, 1, 1});
    Place(box, sky, {0, 0, 50});
    renderer.BuildFrame();
    std::vector<std::string> order;
    for (const DrawBatch& batch : renderer.Frame().batches) order.push_back(batch.material->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"sky", "solid", "mirrored", "glass"}));
}

TEST_F(RenderSystemTest, TheSkyFirstThenSolidsNearestFirstAndBlendedSurfacesFarthestFirst) {
    auto box = MeshFactory::Box();
    auto sphere = MeshFactory::Sphere();
    auto glass = Material::Create("glass", {1, 1, 1, 0.5f});
    glass->transparent = true;
    auto smoke = Material::Create("smoke", {1, 1, 1, 0.5f});
    smoke->transparent = true;
    auto sky = Material::Create("sky");
    sky->background = true;
    // The camera stands at z = -10 looking along +z.
    Place(box, sky, {0, 0, -5});
    Place(box, Material::Create("far"), {0, 0, 30});
    auto crowd = Material::Create("crowd");
    // The crowd reaches from z = 1 to z = 20, on both sides of the "near" box at 3, and is placed
    // out of order. This shows which instance decides the place of a batch and whether the
    // instances are sorted.
    for (float z : {20.0f, 1.0f, 12.0f}) Place(sphere, crowd, {1, 0, z});
    Place(box, Material::Create("near"), {-1, 0, 3});
    Place(box, glass, {0, 1, 0});
    Place(box, smoke, {0, 1, 25});
    renderer.BuildFrame();
    const RenderFrame& frame = renderer.Frame();
    std::vector<std::string> order;
    for (const DrawBatch& batch : frame.batches) order.push_back(batch.material->Name());
    // A solid batch is placed by its nearest instance: the crowd at 1 comes before "near" at 3 and
    // "far" at 30, even though some of the crowd stands behind "near". Blended surfaces go the
    // other way, smoke at 25 before glass at 0, because each one blends with what is already
    // behind it.
    EXPECT_EQ(order, (std::vector<std::string>{"sky", "crowd", "near", "far", "smoke", "glass"}));
    // Within a batch too: the crowd's nearest first.
    std::vector<float> distances;
    const DrawBatch& crowdBatch = frame.batches[1];
    // Column 3 of an instance's matrix is its translation, so its z is the object's place along
    // the view. The instances of a batch lie next to each other, starting at firstInstance.
    for (uint32_t i = 0; i < crowdBatch.instanceCount; ++i) distances.push_back(frame.instances[crowdBatch.firstInstance + i][3].z);
    EXPECT_EQ(distances, (std::vector<float>{1.0f, 12.0f, 20.0f}));
}

} // namespace

namespace {

// A window that counts the frames it is given to show and keeps the part of the screen each was drawn
// in; its back buffer is as old as it is told.
class RecordingWindow final : public RenderBackend {
public:
    const char* Name() const override { return "recording"; }
    bool HasWindow() const override { return true; }
    bool CanCapture() const override { return false; }
    // Keeps only the rectangle of the latest draw. When a frame is skipped, the rectangle from
    // before stays, so the tests read it together with the count of frames shown.
    void Draw(const RenderFrame& frame, RenderTarget) override { damage = frame.damage; }
    bool ReadPixels(Bitmap&) override { return false; }
    void Present() override { ++shown; }
    int BackBufferAge() override { return age; }

    int shown = 0;
    // Says how many frames ago the back buffer's content was drawn: 1 is the frame before, and 0
    // means that its content is unknown and can't be reused.
    int age = 0;
    // The corner in x and y, then the width and height, in pixels.
    glm::ivec4 damage{0};
};

// Rectangles painted into the overlay, as a UI would.
class RectPainter final : public OverlayPainter {
public:
    struct Piece {
        int layer;
        glm::vec2 min;
        glm::vec2 max;
        bool opaque;
    };
    // Starts a layer for each piece, even when two pieces in a row share one, and adds the quads
    // in list order. The tests list their pieces from the lowest layer up.
    void PaintOverlay(OverlayList& list, int, int) override {
        for (const Piece& piece : pieces) {
            list.StartLayer(piece.layer);
            list.AddRect(nullptr, piece.min, piece.max, {0, 0}, {1, 1}, 0xffffffffu, piece.opaque);
        }
    }
    std::vector<Piece> pieces;
};

class WindowRenderTest : public RenderSystemTest {
protected:
    WindowRenderTest() {
        auto backend = std::make_unique<RecordingWindow>();
        // Taken before the move, since the renderer owns the backend afterwards. The pointer holds
        // for as long as the renderer keeps that backend.
        window = backend.get();
        renderer.SetBackend(std::move(backend));
        renderer.AddOverlayPainter(painter);
        renderer.SetScreenSize(1280, 720);
        // A picture inside the screen: a camera over the UI that sees only its layer.
        SceneObject& lens = engine().CreateObject("Preview");
        lens.GetTransform().SetPosition({100, 0, -10});
        preview = &lens.AddComponent<Camera>();
        preview->overUi = true;
        preview->clearMode = ClearMode::DepthOnly;
        // Fractions of the screen: on 1280 by 720 this is the rectangle at 640, 360 that is 320
        // wide and 180 high.
        preview->viewport = {0.5f, 0.5f, 0.25f, 0.25f};
        preview->cullingMask = 1u << 5;
        // The two masks share no layer, so an object on layer 5 shows only in the picture and all
        // others only in the main view. A change to one can then be told from a change to the
        // other.
        camera->cullingMask = ~(1u << 5);
    }
    // The painter is a member of this class and is destroyed before the base class that holds the
    // engine. Without this call the renderer would be left with a reference to a dead object.
    ~WindowRenderTest() override { renderer.RemoveOverlayPainter(painter); }

    RecordingWindow* window;
    RectPainter painter;
    Camera* preview;
};

TEST_F(WindowRenderTest, WhereTheBackBufferKeepsEarlierFramesOnlyWhatChangedIsDrawnAgain) {
    auto material = Material::Create("m");
    MeshRenderer& world = Place(MeshFactory::Box(), material, {0, 0, 0});
    MeshRenderer& model = Place(MeshFactory::Box(), material, {100, 0, 0}, 5);
    painter.pieces = {{0, {100, 100}, {150, 150}, false}};
    const glm::ivec4 screen{0, 0, 1280, 720};
    const glm::ivec4 picture{640, 360, 320, 180};
    Frames(1);
    EXPECT_EQ(window->damage, screen) << "the first frame";
    window->age = 1;
    // The model draws into a small part of its picture: what changes there is drawn again, no more.
    auto aroundTheModel = [&](const glm::ivec4& drawn, const glm::ivec4& within) {
        // The drawn part must lie inside the picture and cover less than a fifth of its area, but
        // be more than 4 pixels each way, so that an empty rectangle doesn't pass. For the picture
        // of 320 by 180 the limit is 11520 pixels.
        return Contains(within, drawn) && drawn.z * drawn.w * 5 < within.z * within.w && drawn.z > 4 && drawn.w > 4;
    };
    struct Case {
        const char* change;
        std::function<void()> make;
        glm::ivec4 drawn;
        bool aroundTheModel;  // `drawn` is where it lies, not what is drawn
    };
    // The changes add up on one scene, so their order matters. The quad's move spans its old and
    // new place, 100 to 250 across and 100 to 150 the other way, with a pixel more on each side:
    // 99, 99, 152, 52. Moving the picture spans both of its places, 320 to 960 across. A change in
    // the number of quads or in the world under them redraws the whole screen.
    const Case cases[] = {
        {"the picture's model turns", [&] { model.GetTransform().SetEulerAngles({0, 30, 0}); }, picture, true},
        {"a quad moves", [&] { painter.pieces[0] = {0, {200, 100}, {250, 150}, false}; }, {99, 99, 152, 52}, false},
        {"a quad is added", [&] { painter.pieces.push_back({0, {10, 10}, {20, 20}, false}); }, screen, false},
        {"the world under the UI moves", [&] { world.GetTransform().SetPosition({0.5f, 0, 0}); }, screen, false},
        {"the picture moves", [&] { preview->viewport.x = 0.25f; }, {320, 360, 640, 180}, true},
        {"the window forgets", [&] { renderer.Invalidate(); }, screen, false},
    };
    for (const Case& change : cases) {
        int shown = window->shown;
        change.make();
        Frames(1);
        EXPECT_EQ(window->shown, shown + 1) << change.change;
        if (change.aroundTheModel) EXPECT_TRUE(aroundTheModel(window->damage, change.drawn)) << change.change;
        else EXPECT_EQ(window->damage, change.drawn) << change.change;
    }

    // A back buffer two frames old misses the change before the last one too; one older than the
    // changes remembered, or of unknown age, is drawn whole.
    model.GetTransform().SetEulerAngles({0, 60, 0});
    Frames(1);
    // Kept because the next frame, with a buffer two frames old, has to cover this rectangle as
    // well as its own change.
    const glm::ivec4 turned = window->damage;
    EXPECT_TRUE(aroundTheModel(turned, {320, 360, 320, 180}));
    painter.pieces[0] = {0, {100, 100}, {150, 150}, false};
    window->age = 2;
    Frames(1);
    EXPECT_EQ(window->damage, glm::ivec4(99, 99, turned.x + turned.z - 99, turned.y + turned.w - 99))
        << "the quad's old place to the model's far corner";
    for (int age : {0, 6}) {
        window->age = age;
        // The angle includes the age so that each round turns the model anew. Without a change
        // there would be no frame to draw, and the old rectangle would be compared.
        model.GetTransform().SetEulerAngles({0, 90.0f + static_cast<float>(age), 0});
        Frames(1);
        EXPECT_EQ(window->damage, screen) << "age " << age;
    }
}

TEST_F(WindowRenderTest, AnOpaqueQuadOverTheWholeScreenLeavesOutWhatItHides) {
    auto material = Material::Create("m");
    MeshRenderer& world = Place(MeshFactory::Box(), material, {0, 0, 0});
    Place(MeshFactory::Box(), material, {100, 0, 0}, 5);
    // A camera over the UI is drawn after the layers of its order: under the cover at order 0 below it.
    SceneObject& under = engine().CreateObject("Under");
    under.GetTransform().SetPosition({100, 0, -10});
    Camera& hidden = under.AddComponent<Camera>();
    hidden.overUi = true;
    hidden.uiSortOrder = -1;
    const RectPainter::Piece cover{0, {0, 0}, {1280, 720}, true};
    const RectPainter::Piece button{10, {100, 100}, {150, 150}, false};
    // Names the camera behind each pass by its flags: a pass not over the UI is the main camera's,
    // one over the UI with a negative order is the hidden camera's, and the remaining kind is the
    // preview's.
    auto drawn = [&] {
        renderer.BuildFrame();
        std::vector<const Camera*> cameras;
        for (const CameraPass& pass : renderer.Frame().passes) cameras.push_back(pass.overUi ? (pass.uiSortOrder < 0 ? &hidden : preview) : camera);
        return cameras;
    };

    painter.pieces = {cover, button};
    EXPECT_EQ(drawn(), (std::vector<const Camera*>{preview})) << "the picture over the cover's layer is left";
    EXPECT_TRUE(renderer.Frame().covered);
    EXPECT_EQ(renderer.Frame().overlayStart, 0u);
    painter.pieces = {{0, {100, 100}, {150, 150}, false}, {10, {0, 0}, {1280, 720}, true}};
    EXPECT_EQ(drawn(), (std::vector<const Camera*>{})) << "a cover over every layer hides every camera";
    // The six entries of the quad at layer 0 are skipped, and drawing starts at the cover itself.
    // In the case before, the cover was the first quad, so the start was 0.
    EXPECT_EQ(renderer.Frame().overlayStart, 6u) << "and the quad under it";
    for (const RectPainter::Piece& open : {RectPainter::Piece{0, {0, 0}, {1280, 700}, true}, RectPainter::Piece{0, {0, 0}, {1280, 720}, false}}) {
        painter.pieces = {open, button};
        EXPECT_EQ(drawn().size(), 3u) << "a quad short of the screen or see-through hides nothing";
        EXPECT_FALSE(renderer.Frame().covered);
    }

    // Opaque bands across the whole width along the bottom and the top: the world under the UI is
    // seen only between them.
    struct Band {
        std::vector<RectPainter::Piece> pieces;
        glm::ivec4 clip;
    };
    const Band bands[] = {
        {{}, {0, 0, 1280, 720}},
        {{{0, {0, 0}, {1280, 64}, true}}, {0, 64, 1280, 656}},
        {{{0, {0, 0}, {1280, 64}, true}, {0, {0, 64}, {1280, 80.5f}, true}, {0, {0, 680}, {1280, 720}, true}}, {0, 80, 1280, 600}},
        {{{0, {0, 0}, {1000, 64}, true}}, {0, 0, 1280, 720}},   // not the whole width
        {{{0, {0, 0}, {1280, 64}, false}}, {0, 0, 1280, 720}},  // see-through
        {{{0, {0, 10}, {1280, 64}, true}}, {0, 0, 1280, 720}},  // off the edge
    };
    // In the third case the bands 0 to 64 and 64 to 80.5 join into one. The clip begins at 80, not
    // 81, because row 80 is only half covered. The other side begins at 680, which leaves 600
    // rows.
    for (const Band& band : bands) {
        painter.pieces = band.pieces;
        renderer.BuildFrame();
        EXPECT_EQ(renderer.Frame().sceneClip, band.clip) << band.pieces.size() << " pieces";
    }

    // What the cover hides does not make a frame to draw.
    painter.pieces = {cover, button};
    window->age = 1;
    // Lets the cover, which the bands replaced, be shown again before the count is read. The move
    // that follows is then the only thing that could cause another frame.
    Frames(2);
    int shown = window->shown;
    world.GetTransform().SetPosition({0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(window->shown, shown);
}

TEST_F(RenderSystemTest, AFrameThatLooksLikeTheLastOneShownIsNotDrawnAgain) {
    auto backend = std::make_unique<RecordingWindow>();
    int& shown = backend->shown;
    renderer.SetBackend(std::move(backend));
    auto material = Material::Create("m");
    MeshRenderer& box = Place(MeshFactory::Box(), material, {0, 0, 0});
    Frames(3);
    // The first of the three frames is shown, and the other two match it and are counted as
    // unchanged.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(renderer.UnchangedFrames(), 2u);
    // Each of these changes what is seen, and is drawn once.
    const std::function<void()> changes[] = {
        [&] { box.GetTransform().SetPosition({0.5f, 0, 0}); },
        [&] { material->color = {1, 0, 0, 1}; },
        [&] { material->fogged = false; },
        [&] { camera->GetTransform().SetPosition({0, 1, -10}); },
        [&] { renderer.Settings().fog = true; },
        [&] { renderer.SetScreenSize(800, 600); },
        [&] { renderer.Invalidate(); },
    };
    for (const auto& change : changes) {
        int before = shown;
        change();
        // The first frame shows the change and the second finds nothing new, so the count rises by
        // exactly one. Invalidate changes nothing in the scene, yet it too must lead to one frame.
        Frames(2);
        EXPECT_EQ(shown, before + 1);
    }
}

} // namespace
