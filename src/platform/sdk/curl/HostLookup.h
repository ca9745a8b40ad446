#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Looks host names up for the web client on one thread of its own, one name at a time, and keeps
// what it found for a while (a minute; a name that could not be found, five seconds). A lookup the
// system never answers holds that one thread only: however many requests wait for names, no other
// thread is started. What it finds is told through `wake`, from its thread.
class HostLookup {
public:
    using Clock = std::chrono::steady_clock;
    // The addresses of `host` as text ("192.0.2.1", "2001:db8::1"); none, with why, when it has none.
    // Blocks as long as the name takes.
    using Resolver = std::function<std::vector<std::string>(const std::string& host, std::string& error)>;

    static constexpr std::chrono::seconds k_KeepFound{60};
    static constexpr std::chrono::seconds k_KeepMissing{5};

    // What is known of a name.
    struct Answer {
        bool known = false;  // false: still being looked up
        std::vector<std::string> addresses;  // empty with `error` when it could not be found
        std::string error;
    };

    // `resolver`: none for the system's (getaddrinfo).
    HostLookup(std::function<void()> wake, Resolver resolver = nullptr);
    ~HostLookup();
    HostLookup(const HostLookup&) = delete;
    HostLookup& operator=(const HostLookup&) = delete;

    // What is known of `host` at `now`; when nothing is (or it is too old), it is asked for, once.
    Answer Find(const std::string& host, Clock::time_point now = Clock::now());
    // No more lookups and no more waking. A lookup still running is left to end by itself: nothing
    // waits for it.
    void Stop();

    static std::vector<std::string> SystemResolve(const std::string& host, std::string& error);

private:
    struct Shared;
    static void Run(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> m_Shared;  // also the thread's, which may outlive this
    bool m_Started = false;
};

} // namespace platform
