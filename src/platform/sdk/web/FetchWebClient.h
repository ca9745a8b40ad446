#pragma once

#include "sdk/WebClient.h"

namespace platform {

// Web GETs in the browser, through its own requests (emscripten's fetch): they run while the page
// waits for its next frame and complete on the main thread, so none holds up a frame and no thread
// is needed. Each gives up after its time limit. A host under the reserved .invalid name never
// resolves, so it is refused at once instead of asked for (the browser would log every try).
class FetchWebClient final : public WebClient {
public:
    static constexpr unsigned k_TimeoutMs = 1500;  // the whole request

    explicit FetchWebClient(Engine& engine) : m_Engine(engine) {}

    std::shared_ptr<WebRequest> Get(const std::string& url) override;

private:
    Engine& m_Engine;
};

} // namespace platform
