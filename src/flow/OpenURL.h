#pragma once

#include "platform/core/Component.h"

#include <string>

// A control that opens a web page in the system browser.
class OpenURL final : public platform::Component {
    PLATFORM_COMPONENT(OpenURL)
public:
    std::string websiteAddress;  // an http:// or https:// address

    void OpenURLOnClick();

    void Describe(nlohmann::ordered_json& out) const override;
};
