/*
 * Opens the stored address unchanged in the system browser and includes it in the component's
 * description.
 */
#include "flow/OpenURL.h"

#include "platform/sdk/SystemBrowser.h"

#include <nlohmann/json.hpp>

void OpenURL::OpenURLOnClick() { platform::SystemBrowser::Open(websiteAddress); }

void OpenURL::Describe(nlohmann::ordered_json& out) const { out["websiteAddress"] = websiteAddress; }
