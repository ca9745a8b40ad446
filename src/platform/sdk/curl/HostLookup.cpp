/*
 * Answers host name questions from a cache that one detached thread fills. Find does not wait for
 * a lookup: it returns what is cached, or queues the name and returns an answer not yet known. Run
 * takes names in the order asked, stores each result with its expiry and calls wake, after which
 * the caller asks Find again. Both sides work on one Shared block under its mutex.
 */
#include "sdk/curl/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

struct HostLookup::Shared {
    std::mutex mutex;
    std::condition_variable asked;
    std::function<void()> wake;  // cleared by Stop
    Resolver resolver;
    struct Entry {
        Answer answer;
        Clock::time_point until{};  // when it is to be asked again; unset while asked
    };
    // An entry whose answer is not known is queued or being resolved, which keeps Find from
    // queueing the same name twice.
    std::map<std::string, Entry> names;
    std::deque<std::string> queue;
    bool stopping = false;
};

HostLookup::HostLookup(std::function<void()> wake, Resolver resolver) : m_Shared(std::make_shared<Shared>()) {
    m_Shared->wake = std::move(wake);
    m_Shared->resolver = resolver ? std::move(resolver) : Resolver(SystemResolve);
}

HostLookup::~HostLookup() { Stop(); }

HostLookup::Answer HostLookup::Find(const std::string& host, Clock::time_point now) {
    std::lock_guard<std::mutex> lock(m_Shared->mutex);
    if (m_Shared->stopping) return {true, {}, "the web client has stopped"};
    auto found = m_Shared->names.find(host);
    if (found != m_Shared->names.end()) {
        Shared::Entry& entry = found->second;
        // The expiry counts only once an answer is known. An address stored at second 100 is
        // served until second 160, a failure until second 105; the next Find after that queues the
        // name again.
        if (!entry.answer.known || now < entry.until) return entry.answer;
        entry.answer = {};  // too old: asked again
    } else {
        // Names are few (the probe's, the studio's); one that is never asked again is kept anyway.
        m_Shared->names[host] = {};
    }
    m_Shared->queue.push_back(host);
    if (!m_Started) {
        m_Started = true;
        // The thread gets its own reference to the shared block, so a resolver that returns after
        // this object is gone still finds it alive.
        std::thread(Run, m_Shared).detach();
    }
    m_Shared->asked.notify_one();
    return {};
}

void HostLookup::Stop() {
    std::lock_guard<std::mutex> lock(m_Shared->mutex);
    m_Shared->stopping = true;
    // Run calls wake with this mutex held, so once Stop returns no call is running and none can
    // follow. For the same reason wake must not call Find or Stop, which would lock the mutex
    // again.
    m_Shared->wake = nullptr;
    m_Shared->asked.notify_one();
}

void HostLookup::Run(std::shared_ptr<Shared> shared) {
    std::unique_lock<std::mutex> lock(shared->mutex);
    for (;;) {
        shared->asked.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
        if (shared->stopping) return;
        std::string host = shared->queue.front();
        shared->queue.pop_front();
        // Resolving can block for long; the lock is released so that Find and Stop need not wait
        // for it.
        lock.unlock();
        Answer answer;
        answer.known = true;
        answer.addresses = shared->resolver(host, answer.error);
        if (answer.addresses.empty() && answer.error.empty()) answer.error = "no address";
        lock.lock();
        if (shared->stopping) return;
        Shared::Entry& entry = shared->names[host];
        // The expiry is worked out before the next line moves the answer away, as it depends on
        // whether addresses were found.
        entry.until = Clock::now() + (answer.addresses.empty() ? k_KeepMissing : k_KeepFound);
        entry.answer = std::move(answer);
        if (shared->wake) shared->wake();
    }
}

std::vector<std::string> HostLookup::SystemResolve(const std::string& host, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, getaddrinfo may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int result = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (result != 0) {
        error = "could not resolve host " + host + ": " + gai_strerror(result);
        return {};
    }
    std::vector<std::string> addresses;
    for (addrinfo* at = found; at; at = at->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* address = at->ai_family == AF_INET6 ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(at->ai_addr)->sin6_addr)
                                                        : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(at->ai_addr)->sin_addr);
        if ((at->ai_family == AF_INET || at->ai_family == AF_INET6) && inet_ntop(at->ai_family, address, text, sizeof text)) {
            std::string one = text;
            bool seen = false;
            for (const std::string& known : addresses) seen = seen || known == one;
            if (!seen) addresses.push_back(one);
        }
    }
    freeaddrinfo(found);
    if (addresses.empty()) error = "could not resolve host " + host + ": no address";
    return addresses;
}

} // namespace platform
