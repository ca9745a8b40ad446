#include "sdk/SystemBrowser.h"

#include "core/Engine.h"
#include "core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cctype>
#include <cerrno>
#include <string>

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// In the browser the address opens in a tab of its own, with no hold on the game's page.
EM_JS(int, vr_open_tab, (const char* address), {
    const tab = window.open(UTF8ToString(address), "_blank");
    if (tab) tab.opener = null;
    return tab ? 1 : 0;
});

bool Launch(const char*, const std::string& address) { return vr_open_tab(address.c_str()) != 0; }
#else
// Starts `program address` detached: a first child starts the second and leaves at once, so the
// game waits only for that first child and leaves no zombie behind. The children keep the game's
// standard output (the automation channel) clean by writing to /dev/null.
bool Launch(const char* program, const std::string& address) {
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0) return false;
    char* const arguments[] = {const_cast<char*>(program), const_cast<char*>(address.c_str()), nullptr};
    pid_t first = ::fork();
    if (first < 0) {
        ::close(devNull);
        return false;
    }
    if (first == 0) {
        pid_t second = ::fork();
        if (second == 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
            ::setsid();
            ::execvp(program, arguments);
            ::_exit(127);
        }
        ::_exit(second < 0 ? 1 : 0);
    }
    ::close(devNull);
    int status = 0;
    while (::waitpid(first, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

} // namespace

bool SystemBrowser::IsAllowedAddress(std::string_view address) {
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (char c : address) {
        auto byte = static_cast<unsigned char>(c);
        // 0x20 is the space, with the control characters below it, and 0x7f is delete. Bytes above
        // that pass.
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool SystemBrowser::Open(std::string_view address) {
    std::string text(address);
    if (!IsAllowedAddress(address)) {
        Log::Error("Not opening \"{}\": only http:// and https:// addresses are opened", text);
        return false;
    }
    Engine* engine = Engine::TryCurrent();
    if (!engine || engine->Settings().headless) {
        Log::Info("Headless: not opening {} in a browser", text);
        return false;
    }
    if (!Launch("xdg-open", text)) {
        Log::Error("The browser could not be started for {}", text);
        return false;
    }
    Log::Info("Opening {} in the browser", text);
    return true;
}

} // namespace platform
