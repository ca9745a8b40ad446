#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace platform {
class Text;
class UiRect;
}

namespace content {

// The demo panel's handlers: counts clicks, shows the slider value and the typed name, hides and
// shows the panel by its scale, and blinks the runner through "_BlinkingValue".
class DemoPanel final : public platform::Component {
    PLATFORM_COMPONENT(DemoPanel)
public:
    platform::Ref<platform::Text> clicksText;
    platform::Ref<platform::Text> valueText;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::UiRect> panel;
    float blinkPeriod = 0.25f;  // seconds per blink state

    void OnClick();
    void OnSlide(float value);
    void OnName(const std::string& name);
    void TogglePanel();

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnFrame() override;

private:
    int m_Clicks = 0;
    float m_BlinkClock = 0.0f;
};

} // namespace content
