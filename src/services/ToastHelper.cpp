/*
 * Passes a short message to the running application's toast service; without an application or
 * such a service, the text goes to the log as a warning.
 */
#include "services/ToastHelper.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/ToastService.h"

namespace ToastPlugin {

void ToastHelper::ShowToast(const std::string& toastMsg, int duration) { AndroidToastMsg(toastMsg, duration); }

void ToastHelper::AndroidToastMsg(const std::string& str, int duration) {
    platform::Engine* activity = getActivity();
    platform::ToastService* toasts = activity ? platform::ToastService::Of(*activity) : nullptr;
    if (!toasts) {
        platform::Log::Warning("No toast facility: \"{}\" is not shown", str);
        return;
    }
    toasts->Show(str, duration);
}

// Asked anew for each toast, so no engine pointer is kept.
platform::Engine* ToastHelper::getActivity() { return platform::Engine::TryCurrent(); }

} // namespace ToastPlugin
