/*
 * Answers the demo's controls by writing into labels held as references, and drives a global
 * shader blink from a clock. A missing label is skipped, though the click count still goes up.
 */
#include "content/demo/DemoPanel.h"

#include "platform/core/Transform.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace content {

void DemoPanel::OnClick() {
    ++m_Clicks;
    if (auto* text = clicksText.Get()) text->SetText(fmt::format("Clicks: {}", m_Clicks));
}

void DemoPanel::OnSlide(float value) {
    if (auto* text = valueText.Get()) text->SetText(fmt::format("Volume: {:.0f}%", value * 100.0f));
}

void DemoPanel::OnName(const std::string& name) {
    if (auto* text = nameText.Get()) text->SetText(name.empty() ? "Hello!" : "Hello, " + name + "!");
}

void DemoPanel::TogglePanel() {
    // Flips between scales 0 and 1 without deactivating the object; 0.5 splits the two.
    if (auto* rect = panel.Get()) rect->SetLocalScale(rect->GetTransform().LocalScale().x > 0.5f ? 0.0f : 1.0f);
}

void DemoPanel::OnFrame() {
    m_BlinkClock += DeltaTime();
    // At the default 0.25, a clock of 0.3 is unlit and 0.6 wraps to 0.1, lit.
    bool lit = std::fmod(m_BlinkClock, blinkPeriod * 2.0f) < blinkPeriod;
    platform::ShaderGlobals::SetGlobalFloat("_BlinkingValue", lit ? 1.0f : 0.0f);
}

void DemoPanel::VisitRefs(platform::RefVisitor& visit) {
    visit(clicksText);
    visit(valueText);
    visit(nameText);
    visit(panel);
}

void DemoPanel::Describe(nlohmann::ordered_json& out) const { out["clicks"] = m_Clicks; }

} // namespace content
