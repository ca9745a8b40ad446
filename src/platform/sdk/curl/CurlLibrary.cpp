#include "sdk/curl/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace platform {

namespace {

// The name of libcurl's ABI that the program is built against.
constexpr const char* k_LibraryName = "libcurl.so.4";

template <class Function>
bool Find(void* library, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

struct Opened {
    CurlLibrary functions;
    std::string error;
    bool ok = false;
};

Opened Load() {
    Opened opened;
    void* library = dlopen(k_LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        opened.error = std::string(k_LibraryName) + " could not be opened: " + (why ? why : "not found");
        return opened;
    }
    CurlLibrary& c = opened.functions;
    std::string missing;
    Find(library, "curl_global_init", c.global_init, missing);
    Find(library, "curl_easy_init", c.easy_init, missing);
    Find(library, "curl_easy_setopt", c.easy_setopt, missing);
    Find(library, "curl_easy_getinfo", c.easy_getinfo, missing);
    Find(library, "curl_easy_strerror", c.easy_strerror, missing);
    Find(library, "curl_easy_cleanup", c.easy_cleanup, missing);
    Find(library, "curl_free", c.free, missing);
    Find(library, "curl_url", c.url, missing);
    Find(library, "curl_url_set", c.url_set, missing);
    Find(library, "curl_url_get", c.url_get, missing);
    Find(library, "curl_url_cleanup", c.url_cleanup, missing);
    Find(library, "curl_slist_append", c.slist_append, missing);
    Find(library, "curl_slist_free_all", c.slist_free_all, missing);
    Find(library, "curl_multi_init", c.multi_init, missing);
    Find(library, "curl_multi_add_handle", c.multi_add_handle, missing);
    Find(library, "curl_multi_remove_handle", c.multi_remove_handle, missing);
    Find(library, "curl_multi_perform", c.multi_perform, missing);
    Find(library, "curl_multi_poll", c.multi_poll, missing);
    Find(library, "curl_multi_wakeup", c.multi_wakeup, missing);
    Find(library, "curl_multi_info_read", c.multi_info_read, missing);
    Find(library, "curl_multi_cleanup", c.multi_cleanup, missing);
    if (!missing.empty()) {
        opened.error = std::string(k_LibraryName) + " has no " + missing + " (too old a libcurl)";
        return opened;  // the library stays open: unloading what may have started is not worth it
    }
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        opened.error = "libcurl could not be initialised";
        return opened;
    }
    opened.ok = true;
    return opened;
}

} // namespace

const CurlLibrary* CurlLibrary::Open(std::string& error) {
    static std::once_flag once;
    static Opened opened;
    std::call_once(once, [] { opened = Load(); });
    if (!opened.ok) {
        error = opened.error;
        return nullptr;
    }
    return &opened.functions;
}

} // namespace platform
