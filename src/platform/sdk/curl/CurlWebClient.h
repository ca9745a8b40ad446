#pragma once

#include "sdk/WebClient.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// Web GETs on libcurl, all on one thread of the client's own (started with the first request), so
// that many can be in flight at once and none waits on another. Each request gives up after its
// time limits; redirects are not followed.
class CurlWebClient final : public WebClient {
public:
    struct Options {
        long connectTimeoutMs = 1000;  // name lookup and connection
        long timeoutMs = 1500;         // the whole request
    };

    CurlWebClient(Engine& engine, Options options);
    explicit CurlWebClient(Engine& engine) : CurlWebClient(engine, Options{}) {}
    ~CurlWebClient() override;

    std::shared_ptr<WebRequest> Get(const std::string& url) override;
    // Requests not completed yet.
    size_t InFlight() const;

    void OnShutdown(Engine& engine) override;

private:
    void Run();
    void Stop();

    Engine& m_Engine;
    Options m_Options;
    mutable std::mutex m_Mutex;
    std::vector<std::shared_ptr<WebRequest>> m_Queue;  // waiting for the thread to take them
    size_t m_InFlight = 0;
    bool m_Stopping = false;
    void* m_Multi = nullptr;  // the thread's curl multi handle, for waking it
    std::thread m_Thread;
};

} // namespace platform
