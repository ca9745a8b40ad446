#include "UiTest.h"

#include "render/Bitmap.h"
#include "render/Camera.h"
#include "render/MeshFactory.h"
#include "render/MeshRenderer.h"
#include "render/FrameDamage.h"
#include "render/PixelRect.h"
#include "render/RenderSystem.h"
#include "ui/CanvasGroup.h"
#include "ui/SpriteFactory.h"
#include "ui/Text.h"
#include "ui/UiViewport.h"

namespace {

using namespace platform;

// The UI as the offscreen OpenGL backend paints it (no camera: a black screen under the canvas).
class UiScreenshotTest : public testing_support::UiTest {
protected:
    UiScreenshotTest() : renderer(engine().AddSystem(std::make_unique<RenderSystem>())) {
        renderer.SetScreenSize(1280, 720);
        ui->AttachTo(renderer);
    }
    // The renderer was added after the UI system, so it goes first: the UI lets go of it before.
    ~UiScreenshotTest() override { ui->Detach(); }
    void SetUp() override {
        std::string error;
        if (!renderer.EnsureCapture(error)) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    }
    Bitmap Capture() {
        Bitmap bitmap;
        std::string error;
        EXPECT_TRUE(renderer.Capture(bitmap, error)) << error;
        return bitmap;
    }
    // Pixels whose red is above half, inside and outside a screen box.
    static std::pair<int, int> RedPixels(const Bitmap& bitmap, glm::vec2 min, glm::vec2 max) {
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                if (bitmap.AtScreen(x, y).x <= 0.5f) continue;
                bool in = x >= min.x && x < max.x && y >= min.y && y < max.y;
                (in ? inside : outside) += 1;
            }
        }
        return {inside, outside};
    }
    RenderSystem& renderer;
};

TEST_F(UiScreenshotTest, ADisabledButtonLooksDifferent) {
    Button& button = MakeButton(*canvas, "Button", {300, 300}, {200, 80});
    button.Owner().GetComponent<Image>()->SetColor({0.2f, 0.6f, 1.0f, 1.0f});
    glm::vec4 enabled = Capture().AtScreen(300, 300);
    EXPECT_NEAR(enabled.z, 1.0f, 0.02f);
    button.SetInteractable(false);
    glm::vec4 disabled = Capture().AtScreen(300, 300);
    // The disabled tint greys and half-hides the button over the black screen.
    EXPECT_NEAR(disabled.z, 0.78f * 0.5f, 0.03f);
    EXPECT_LT(disabled.y, enabled.y - 0.2f);
    // Pressed: the pressed tint while the pointer holds it down.
    button.SetInteractable(true);
    ui->PointerDown({300, 300});
    EXPECT_NEAR(Capture().AtScreen(300, 300).z, 0.78f, 0.03f);
    ui->PointerUp({300, 300});
    EXPECT_NEAR(Capture().AtScreen(300, 300).z, 1.0f, 0.02f);
}

// A caption dims with its button while it takes no input, and shines again after.
TEST_F(UiScreenshotTest, ADisabledButtonsCaptionDimsWithIt) {
    Button& button = MakeButton(*canvas, "Button", {300, 300}, {200, 80});
    button.Owner().GetComponent<Image>()->SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    SceneObject& caption = Box(button.Owner(), "Caption", {230, 300}, {40, 40});
    button.captionGraphic = &caption.AddComponent<Image>();
    button.tints.disabledCaption = {1.0f, 1.0f, 1.0f, 0.4f};
    EXPECT_NEAR(Capture().AtScreen(230, 300).x, 1.0f, 0.02f);
    button.SetInteractable(false);
    EXPECT_NEAR(Capture().AtScreen(230, 300).x, 0.4f, 0.03f);
    button.SetInteractable(true);
    EXPECT_NEAR(Capture().AtScreen(230, 300).x, 1.0f, 0.02f);
}

TEST_F(UiScreenshotTest, TextIsDrawnInsideItsRectangle) {
    SceneObject& box = Box(*canvas, "Label", {700, 200}, {300, 120});
    Text& text = box.AddComponent<Text>("Hello MMM\nsecond line", 36.0f, glm::vec4(1, 0, 0, 1));
    text.alignment = TextAlignment::MiddleCenter;
    auto [inside, outside] = RedPixels(Capture(), {550, 140}, {850, 260});
    EXPECT_GT(inside, 1500);
    EXPECT_EQ(outside, 0);
    // Moving the rectangle moves the text.
    box.GetComponent<UiRect>()->SetAnchoredPosition({300, 500});
    auto [before, after] = RedPixels(Capture(), {150, 440}, {450, 560});
    EXPECT_GT(before, 1500);
    EXPECT_EQ(after, 0);
}

TEST_F(UiScreenshotTest, GroupOpacityMultipliesAndAFadedGroupHidesItsTree) {
    SceneObject& panel = Box(*canvas, "Panel", {640, 360}, {400, 300});
    panel.AddComponent<Image>(SpriteFactory::RoundedPanel(20), glm::vec4(1, 0, 0, 1)).mode = Image::Mode::Sliced;
    CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
    SceneObject& inner = Box(panel, "Inner", {640, 360}, {100, 100});
    inner.AddComponent<Image>(nullptr, glm::vec4(0, 1, 0, 1));
    CanvasGroup& nested = inner.AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    nested.SetAlpha(0.5f);
    Bitmap half = Capture();
    EXPECT_NEAR(half.AtScreen(500, 300).x, 0.5f, 0.03f);
    EXPECT_NEAR(half.AtScreen(640, 360).y, 0.25f, 0.03f);
    // The rounded corner of the sliced panel is clear at its very tip.
    EXPECT_LT(half.AtScreen(441, 211).x, 0.1f);
    outer.SetAlpha(0.0f);
    auto [inside, outside] = RedPixels(Capture(), {0, 0}, {1280, 720});
    EXPECT_EQ(inside + outside, 0);
}

// A 3D picture inside a screen: a camera that draws over the UI, into the rectangle of a panel only.
TEST_F(UiScreenshotTest, ACameraOverTheUiDrawsInsideItsRectangleOnTopOfThePanels) {
    SceneObject& panel = Box(*canvas, "Panel", {640, 360}, {1280, 720});
    panel.AddComponent<Image>(nullptr, glm::vec4(0, 0, 1, 1));
    SceneObject& frame = Box(panel, "Frame", {900, 300}, {200, 300});

    SceneObject& model = engine().CreateObject("Model");
    model.GetTransform().SetPosition({0, 0, 40});
    auto material = Material::Create("red", {1, 0, 0, 1});
    material->lit = false;
    MeshRenderer::Attach(model, MeshFactory::Box(glm::vec3(30.0f)), material);  // fills the view
    SceneObject& lens = engine().CreateObject("Preview Camera");
    Camera& camera = lens.AddComponent<Camera>();
    camera.overUi = true;
    camera.clearMode = ClearMode::DepthOnly;
    lens.AddComponent<UiViewport>().rect = frame.GetComponent<UiRect>();

    auto [inside, outside] = RedPixels(Capture(), {800, 150}, {1000, 450});
    EXPECT_EQ(inside, 200 * 300) << "over the blue panel, all of the frame";
    EXPECT_EQ(outside, 0);
    EXPECT_NEAR(Capture().AtScreen(100, 100).z, 1.0f, 0.02f) << "the panel elsewhere";

    frame.SetActive(false);
    auto [hidden, elsewhere] = RedPixels(Capture(), {800, 150}, {1000, 450});
    EXPECT_EQ(hidden + elsewhere, 0) << "no frame, no picture";
}

// The main menu's make: an opaque background, a turning picture in a panel, a popup's veil over both.
// Drawn again only where it changed, over the frame before, each frame looks as if drawn whole.
TEST_F(UiScreenshotTest, AFrameDrawnAgainWhereItChangedLooksLikeOneDrawnWhole) {
    Box(*canvas, "Background", {640, 360}, {1280, 720}).AddComponent<Image>(nullptr, glm::vec4(0.1f, 0.1f, 0.3f, 1.0f));
    Image& panel = Box(*canvas, "Panel", {700, 400}, {400, 400}).AddComponent<Image>(nullptr, glm::vec4(0.2f, 0.3f, 0.5f, 1.0f));
    SceneObject& frame = Box(*canvas, "Frame", {700, 400}, {300, 300});
    SceneObject& popups = engine().CreateObject("Popups");
    popups.AddComponent<UiRect>();
    popups.AddComponent<Canvas>().sortOrder = 10;
    SceneObject& veil = Box(popups, "Veil", {640, 360}, {1280, 720});
    veil.AddComponent<Image>(nullptr, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
    SceneObject& badge = Box(popups, "Badge", {200, 200}, {40, 40});
    badge.AddComponent<Image>(nullptr, glm::vec4(1.0f, 0.8f, 0.0f, 1.0f));

    SceneObject& model = engine().CreateObject("Model");
    model.SetLayer(5);
    model.GetTransform().SetPosition({0, 0, 6});
    auto material = Material::Create("orange", {1.0f, 0.5f, 0.1f, 1.0f});
    MeshRenderer::Attach(model, MeshFactory::Box(glm::vec3(2.0f)), material);
    SceneObject& lens = engine().CreateObject("Preview Camera");
    Camera& camera = lens.AddComponent<Camera>();
    camera.overUi = true;
    camera.clearMode = ClearMode::DepthOnly;
    camera.cullingMask = 1u << 5;
    lens.AddComponent<UiViewport>().rect = frame.GetComponent<UiRect>();

    RenderBackend& backend = renderer.Backend();
    FrameDamage damage;
    // Each frame is drawn into what the one before left (the panel under the picture put back from
    // its copy when only the picture changed), then compared with the same frame drawn whole, which
    // the target keeps for the next.
    auto drawAgain = [&](const glm::ivec4& expected, bool onlyThePicture) {
        renderer.BuildFrame();
        std::optional<glm::ivec4> rect = damage.Compare(renderer.Frame(), 1);
        ASSERT_TRUE(rect);
        EXPECT_EQ(damage.OnlyOverUiChanged(), onlyThePicture);
        if (onlyThePicture) {
            // Around the box in the picture, not the whole picture.
            EXPECT_TRUE(Contains(expected, *rect) && rect->z * rect->w < expected.z * expected.w / 2);
        } else {
            EXPECT_EQ(*rect, expected);
        }
        RenderFrame partial = renderer.Frame();
        partial.damage = *rect;
        partial.underUiKept = damage.OnlyOverUiChanged();
        backend.Draw(partial, RenderTarget::Offscreen);
        damage.Shown(partial);
        Bitmap drawn;
        ASSERT_TRUE(backend.ReadPixels(drawn));
        Bitmap whole = Capture();
        EXPECT_TRUE(drawn.pixels == whole.pixels);
    };
    drawAgain({0, 0, 1280, 720}, false);
    for (float angle : {20.0f, 45.0f, 70.0f}) {
        model.GetTransform().SetEulerAngles({angle * 0.5f, angle, 0.0f});
        drawAgain({550, 250, 300, 300}, true);
    }
    badge.GetComponent<UiRect>()->SetAnchoredPosition({260, 200});
    drawAgain({179, 179, 102, 42}, false);
    model.GetTransform().SetEulerAngles({10.0f, 100.0f, 0.0f});
    drawAgain({550, 250, 300, 300}, true);

    // The panel under the picture comes from the copy indeed: told that only the picture changed
    // when the panel did too, the frame shows the panel as it was.
    Bitmap before = Capture();
    panel.SetColor({0.9f, 0.1f, 0.1f, 1.0f});
    renderer.BuildFrame();
    RenderFrame told = renderer.Frame();
    told.damage = {550, 250, 300, 300};
    told.underUiKept = true;
    backend.Draw(told, RenderTarget::Offscreen);
    Bitmap drawn;
    ASSERT_TRUE(backend.ReadPixels(drawn));
    Bitmap whole = Capture();
    // Inside the picture, clear of the box turning in its middle: the old panel under the veil.
    EXPECT_EQ(drawn.AtScreen(560, 540), before.AtScreen(560, 540));
    EXPECT_NE(drawn.AtScreen(560, 540), whole.AtScreen(560, 540));
    EXPECT_EQ(drawn.AtScreen(300, 300), whole.AtScreen(300, 300)) << "off the panel nothing changed";
}

} // namespace
