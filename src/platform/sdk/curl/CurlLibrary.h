#pragma once

#include <curl/curl.h>

#include <string>

namespace platform {

// libcurl's functions, opened at run time on the web client's own thread rather than linked: the
// libraries libcurl brings (TLS, Kerberos, LDAP and more: a third of the program's) cost every start
// milliseconds of loading before the window can open, and the first request comes later.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

    // The library, opened and initialised the first time it is asked for (from any thread); none,
    // with the reason in `error`, when it is not installed or lacks a function.
    static const CurlLibrary* Open(std::string& error);
    // Opens the library of that file name and finds every function; false, with the reason in `error`,
    // when the file is not there or lacks one. Initialises nothing.
    bool Load(const char* name, std::string& error);
};

} // namespace platform
