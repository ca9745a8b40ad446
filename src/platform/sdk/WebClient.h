#pragma once

#include "core/EngineSystem.h"

#include <atomic>
#include <memory>
#include <string>

namespace platform {

class Engine;

// One web GET: started on the main thread, completed by the client's own thread, read on the main
// thread once IsDone. Completion publishes the status and the error before the done flag.
class WebRequest {
public:
    explicit WebRequest(std::string url) : m_Url(std::move(url)) {}

    const std::string& Url() const { return m_Url; }
    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    // Once done: empty when the server answered with a success (a status below 400), else why not.
    const std::string& Error() const { return m_Error; }
    long StatusCode() const { return m_Status; }

    // For the clients: called once, from any thread.
    void Complete(long status, std::string error);

private:
    std::string m_Url;
    std::string m_Error;
    long m_Status = 0;
    std::atomic<bool> m_Done{false};
};

// Web GETs that never hold up a frame: the work runs off the main thread. Only http:// and https://
// addresses are requested; any other completes at once with an error, and so does every request
// while the device has no network reachability.
class WebClient : public EngineSystem {
public:
    static WebClient* Of(const Engine& engine);

    virtual std::shared_ptr<WebRequest> Get(const std::string& url) = 0;

protected:
    // Completes `request` at once, with the reason, when it is not to be made: not http:// or https://,
    // or no network reachability. True then.
    static bool RefusedAtOnce(const Engine& engine, WebRequest& request);
};

} // namespace platform
