#include "ui/UiViewport.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "render/Camera.h"
#include "render/RenderSystem.h"
#include "ui/UiRect.h"

namespace platform {

void UiViewport::OnFrame() {
    Camera* camera = Owner().GetComponent<Camera>();
    if (!camera) return;
    const UiRect* frame = rect.Get();
    const RenderSystem* renderer = GetEngine().FindSystem<RenderSystem>();
    bool shown = frame && renderer && frame->Owner().IsActiveInHierarchy() && frame->WasLaidOut() && frame->ScreenAlpha() > 0.0f;
    if (shown) {
        glm::vec2 screen(renderer->ScreenWidth(), renderer->ScreenHeight());
        glm::vec2 low = frame->ScreenMin() / screen;
        glm::vec2 size = (frame->ScreenMax() - frame->ScreenMin()) / screen;
        shown = size.x > 0.0f && size.y > 0.0f;
        camera->viewport = {low.x, low.y, size.x, size.y};
    }
    if (camera->IsEnabled() != shown) camera->SetEnabled(shown);
}

} // namespace platform
