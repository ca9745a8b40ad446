#pragma once

#include <string_view>

namespace platform {

// Opens web pages in the desktop's browser (through xdg-open, started directly, never through a
// shell). Only plain http:// and https:// addresses are accepted; anything else, and any request in a
// headless run, is logged and ignored.
class SystemBrowser {
public:
    // True when the browser was asked to open the page.
    static bool Open(std::string_view address);
    // An http:// or https:// address with a host and no spaces or control characters.
    static bool IsAllowedAddress(std::string_view address);
};

} // namespace platform
