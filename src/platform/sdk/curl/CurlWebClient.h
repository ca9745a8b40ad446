#pragma once

#include "sdk/WebClient.h"
#include "sdk/curl/HostLookup.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

struct CurlLibrary;

// Web GETs on libcurl, all on one thread of the client's own (started with the first request), so
// that many can be in flight at once and none waits on another; host names are looked up on one
// more (HostLookup), never on a thread a request. A GET of an address already being fetched shares
// that fetch's answer: a game asking faster than the network answers (a headless run) keeps one
// connection, not one a request. Each request gives up after its time limits, the wait for its name
// included, and leaves nothing behind; redirects are not followed.
class CurlWebClient final : public WebClient {
public:
    struct Options {
        long connectTimeoutMs = 1000;  // name lookup and connection
        long timeoutMs = 1500;         // the whole request
        HostLookup::Resolver resolver;  // none: the system's
    };

    CurlWebClient(Engine& engine, Options options);
    explicit CurlWebClient(Engine& engine) : CurlWebClient(engine, Options{}) {}
    ~CurlWebClient() override;

    std::shared_ptr<WebRequest> Get(const std::string& url) override;
    // Requests not completed yet.
    size_t InFlight() const;
    // Fetches on their way (at most one an address), and addresses waiting for their host's name.
    size_t Transfers() const;
    size_t WaitingForNames() const;

    void OnShutdown(Engine& engine) override;

private:
    struct Work;
    void Run();
    void Stop();
    // Wakes the thread for new work or for stopping; called with m_Mutex held.
    void WakeLocked();
    // The thread's loop when there is no libcurl: every request fails at once with `why`.
    void Refuse(const std::string& why);

    Engine& m_Engine;
    Options m_Options;
    mutable std::mutex m_Mutex;
    std::vector<std::shared_ptr<WebRequest>> m_Queue;  // waiting for the thread to take them
    size_t m_InFlight = 0;
    size_t m_Transfers = 0;  // as the thread last counted them
    size_t m_Waiting = 0;
    bool m_Stopping = false;
    const CurlLibrary* m_Curl = nullptr;  // set by the thread once it has opened libcurl
    void* m_Multi = nullptr;              // the thread's curl multi handle, for waking it
    std::condition_variable m_Woken;      // wakes a thread that has no multi handle to wake
    std::unique_ptr<HostLookup> m_Lookup;
    std::thread m_Thread;
};

} // namespace platform
