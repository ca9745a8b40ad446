/*
 * Turns a GET into a browser fetch and returns a shared request object straight away. The answer
 * arrives later, when one of two callbacks passes the finished fetch to a common ending that
 * completes the request and frees what the fetch held. Requests refused up front come back without
 * starting a fetch.
 */
#include "sdk/web/FetchWebClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <string_view>

namespace platform {

namespace {

// The host of an http(s) address: what lies between "//" and the next '/', ':', '?' or '#'.
std::string_view HostOf(std::string_view url) {
    size_t start = url.find("//");
    if (start == std::string_view::npos) return {};
    url.remove_prefix(start + 2);
    return url.substr(0, url.find_first_of("/:?#"));
}

// Only `text` is lowered, so `suffix` must already be lower case: "Foo.INVALID" matches
// ".invalid", but would not match ".INVALID".
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    text.remove_prefix(text.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

std::shared_ptr<WebRequest>& RequestOf(emscripten_fetch_t* fetch) {
    return *static_cast<std::shared_ptr<WebRequest>*>(fetch->userData);
}

// Runs once per fetch, as it frees the holder in userData and closes the fetch. An error given by
// the caller wins over the status: a 404 without one becomes "HTTP 404".
void Done(emscripten_fetch_t* fetch, std::string error) {
    auto* request = &RequestOf(fetch);
    long status = fetch->status;
    if (error.empty() && status >= 400) error = "HTTP " + std::to_string(status);
    (*request)->Complete(status, std::move(error));
    delete request;
    emscripten_fetch_close(fetch);
}

} // namespace

std::shared_ptr<WebRequest> FetchWebClient::Get(const std::string& url) {
    auto request = std::make_shared<WebRequest>(url);
    if (RefusedAtOnce(m_Engine, *request)) return request;
    std::string_view host = HostOf(url);
    if (host == "invalid" || EndsWithNoCase(host, ".invalid")) {
        request->Complete(0, "the host " + std::string(host) + " can't exist (the .invalid names are reserved)");
        return request;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = k_TimeoutMs;
    // This heap copy of the pointer keeps the request alive while the browser works, even if the
    // caller drops its own; Done deletes it.
    attributes.userData = new std::shared_ptr<WebRequest>(request);
    attributes.onsuccess = [](emscripten_fetch_t* fetch) { Done(fetch, {}); };
    attributes.onerror = [](emscripten_fetch_t* fetch) {
        Done(fetch, fetch->statusText[0] ? std::string("the request failed: ") + fetch->statusText : "the request failed");
    };
    emscripten_fetch(&attributes, url.c_str());
    return request;
}

} // namespace platform
