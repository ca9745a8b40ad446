#include "flow/Preloader.h"

#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace {

constexpr float k_FrameSeconds = 0.5f;

} // namespace

void Preloader::OnFrame() {
    platform::Text* text = loadingTxt.Get();
    if (!text || loading.empty()) return;
    _time += DeltaTime();
    if (_time > k_FrameSeconds) {
        _time = 0.0f;
        // After the last frame comes the first; a shorter list set in the scene wraps sooner.
        index = index + 1 >= static_cast<int>(loading.size()) ? 0 : index + 1;
        text->SetText(loading[static_cast<size_t>(index)]);
    }
}

void Preloader::Describe(nlohmann::ordered_json& out) const { out["index"] = index; }
