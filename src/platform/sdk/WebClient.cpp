/*
 * Hands a finished request's result to its reader.
 */
#include "sdk/WebClient.h"

#include "core/Engine.h"

namespace platform {

void WebRequest::Complete(long status, std::string error) {
    m_Status = status;
    m_Error = std::move(error);
    // Stored last: IsDone's acquire load then makes both fields visible.
    m_Done.store(true, std::memory_order_release);
}

WebClient* WebClient::Of(const Engine& engine) { return engine.FindSystem<WebClient>(); }

} // namespace platform
