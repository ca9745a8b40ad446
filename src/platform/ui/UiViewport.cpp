/*
 * Gives the camera on the same object a callback that turns a laid-out UI rectangle into a
 * viewport. The callback is installed on enable and removed on disable.
 */
#include "ui/UiViewport.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "render/Camera.h"
#include "ui/UISystem.h"
#include "ui/UiRect.h"

namespace platform {

bool UiViewport::Viewport(glm::vec4& viewport) const {
    const UiRect* frame = rect.Get();
    const UISystem* ui = GetEngine().FindSystem<UISystem>();
    if (!frame || !ui || !frame->Owner().IsActiveInHierarchy() || !frame->WasLaidOut() || frame->ScreenAlpha() <= 0.0f) return false;
    glm::vec2 screen(ui->ScreenWidth(), ui->ScreenHeight());
    // On a screen 1280 wide, a rectangle from x 320 to 960 gives a start of 0.25 and a width of
    // 0.5.
    glm::vec2 low = frame->ScreenMin() / screen;
    glm::vec2 size = (frame->ScreenMax() - frame->ScreenMin()) / screen;
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    viewport = {low.x, low.y, size.x, size.y};
    return true;
}

void UiViewport::OnEnable() {
    if (Camera* camera = Owner().GetComponent<Camera>()) {
        // The callback holds a reference it checks on each call, so it answers false once this
        // component is gone.
        Ref<UiViewport> self(this);
        camera->viewportSource = [self](glm::vec4& viewport) {
            const UiViewport* source = self.Get();
            return source && source->Viewport(viewport);
        };
    }
}

void UiViewport::OnDisable() {
    if (Camera* camera = Owner().GetComponent<Camera>()) camera->viewportSource = nullptr;
}

} // namespace platform
