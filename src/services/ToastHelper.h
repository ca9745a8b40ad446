#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace ToastPlugin {

// Shows the phone's short toast messages through the platform's toast facility.
class ToastHelper {
public:
    static void ShowToast(const std::string& toastMsg, int duration);
    // The duration is the toast-length code, passed through unchanged.
    static void AndroidToastMsg(const std::string& str, int duration);
    // The running application, or none before it exists.
    static platform::Engine* getActivity();
};

} // namespace ToastPlugin
