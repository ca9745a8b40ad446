/*
 * Completes a request by publishing its result across threads, and lets clients turn down a bad
 * address or an offline device before any work starts.
 */
#include "sdk/WebClient.h"

#include "core/Engine.h"
#include "sdk/NetworkReachability.h"
#include "sdk/SystemBrowser.h"

namespace platform {

void WebRequest::Complete(long status, std::string error) {
    m_Status = status;
    m_Error = std::move(error);
    // The release store comes last and pairs with the acquire in IsDone, so a reader seeing true
    // never meets a half-written error.
    m_Done.store(true, std::memory_order_release);
}

WebClient* WebClient::Of(const Engine& engine) { return engine.FindSystem<WebClient>(); }

bool WebClient::RefusedAtOnce(const Engine& engine, WebRequest& request) {
    if (!SystemBrowser::IsAllowedAddress(request.Url())) {
        request.Complete(0, "only http:// and https:// addresses are requested");
        return true;
    }
    if (!NetworkReachability::IsReachable(engine)) {
        request.Complete(0, "the network is not reachable");
        return true;
    }
    return false;
}

} // namespace platform
