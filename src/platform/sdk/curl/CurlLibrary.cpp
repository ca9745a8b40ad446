/*
 * Fills a table of function pointers from a shared library at run time and hands out one
 * initialised copy of it to the whole process. The first Open loads the library by name, looks up
 * each function and runs curl's global initialisation; later calls return the same table or the
 * same error. The library stays open after a success, since the pointers lead into it.
 */
#include "sdk/curl/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace platform {

namespace {

// The name of libcurl's ABI that the program is built against.
constexpr const char* k_LibraryName = "libcurl.so.4";

// Keeps the first missing name only, so the lookups can run in a row and be judged once at the
// end. With both curl_multi_poll and curl_multi_wakeup absent, the error names curl_multi_poll.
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

} // namespace

bool CurlLibrary::Load(const char* name, std::string& error) {
    // RTLD_NOW resolves the library's symbols here, so an unusable one fails at this call rather
    // than in a later request.
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = std::string(name) + " could not be opened: " + (why ? why : "not found");
        return false;
    }
    std::string missing;
    Find(library, "curl_global_init", global_init, missing);
    Find(library, "curl_easy_init", easy_init, missing);
    Find(library, "curl_easy_setopt", easy_setopt, missing);
    Find(library, "curl_easy_getinfo", easy_getinfo, missing);
    Find(library, "curl_easy_strerror", easy_strerror, missing);
    Find(library, "curl_easy_cleanup", easy_cleanup, missing);
    Find(library, "curl_free", free, missing);
    Find(library, "curl_url", url, missing);
    Find(library, "curl_url_set", url_set, missing);
    Find(library, "curl_url_get", url_get, missing);
    Find(library, "curl_url_cleanup", url_cleanup, missing);
    Find(library, "curl_slist_append", slist_append, missing);
    Find(library, "curl_slist_free_all", slist_free_all, missing);
    Find(library, "curl_multi_init", multi_init, missing);
    Find(library, "curl_multi_add_handle", multi_add_handle, missing);
    Find(library, "curl_multi_remove_handle", multi_remove_handle, missing);
    Find(library, "curl_multi_perform", multi_perform, missing);
    Find(library, "curl_multi_poll", multi_poll, missing);
    Find(library, "curl_multi_wakeup", multi_wakeup, missing);
    Find(library, "curl_multi_info_read", multi_info_read, missing);
    Find(library, "curl_multi_cleanup", multi_cleanup, missing);
    if (missing.empty()) return true;
    error = std::string(name) + " has no " + missing + " (not libcurl, or too old a one)";
    dlclose(library);
    return false;
}

const CurlLibrary* CurlLibrary::Open(std::string& error) {
    static std::once_flag once;
    static Opened opened;
    // Threads arriving together wait here until the first has finished. A failure counts as done
    // too, so it is remembered and not tried again.
    std::call_once(once, [] {
        if (!opened.functions.Load(k_LibraryName, opened.error)) return;
        if (opened.functions.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            opened.error = "libcurl could not be initialised";
            return;
        }
        // Set last, so a table that is incomplete or not initialised is never handed out.
        opened.ok = true;
    });
    if (!opened.ok) {
        error = opened.error;
        return nullptr;
    }
    return &opened.functions;
}

} // namespace platform
