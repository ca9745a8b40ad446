/*
 * Runs web GETs on one worker thread that drives curl's multi interface, started by the first
 * request that is accepted. Get puts a request in a queue under the mutex and wakes the thread;
 * the thread takes the queue, has host names looked up, starts transfers and completes the
 * requests with their outcome. Requests for an address already being fetched share that fetch. The
 * mutex guards the queue, the counters and the multi handle's pointer, while the transfers and
 * name waits belong to the thread alone. Stop ends the lookup and the thread before the multi
 * handle is cleaned up.
 */
#include "sdk/curl/CurlWebClient.h"

#include "core/Engine.h"
#include "sdk/curl/CurlLibrary.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace platform {

namespace {

// The body is not needed: only whether an answer came.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

CURL* MakeEasy(const CurlLibrary& curl, const std::string& url, const CurlWebClient::Options& options) {
    CURL* easy = curl.easy_init();
    if (!easy) return nullptr;
    curl.easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is the final answer: a 302 is below 400 and so counts as a success.
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which would not be safe in a program with
    // several threads.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    // Without a write function curl would print the body to standard output.
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl.easy_setopt(easy, CURLOPT_USERAGENT, "Vontels Runner");
#if LIBCURL_VERSION_NUM >= 0x075700
    // A name lookup still running at shutdown is left behind instead of waited for.
    curl.easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    return easy;
}

// The status and error a finished transfer gives its requests.
std::pair<long, std::string> Outcome(const CurlLibrary& curl, CURL* easy, CURLcode result) {
    long status = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // The transfer's own failure goes first: a connection lost after a 200 header gives status 200
    // with an error text. With no answer at all the status stays 0.
    if (result != CURLE_OK) return {status, curl.easy_strerror(result)};
    if (status >= 400) return {status, "HTTP " + std::to_string(status)};
    return {status, {}};
}

// The host and port of `url` (the port as the scheme has it by default when not given); false when
// it can't be read.
bool HostAndPort(const CurlLibrary& curl, const std::string& url, std::string& host, std::string& port) {
    CURLU* parts = curl.url();
    if (!parts) return false;
    char* hostPart = nullptr;
    char* portPart = nullptr;
    bool read = curl.url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                curl.url_get(parts, CURLUPART_HOST, &hostPart, 0) == CURLUE_OK &&
                curl.url_get(parts, CURLUPART_PORT, &portPart, CURLU_DEFAULT_PORT) == CURLUE_OK;
    if (read) {
        host = hostPart;
        port = portPart;
    }
    curl.free(hostPart);
    curl.free(portPart);
    curl.url_cleanup(parts);
    return read && !host.empty();
}

// A host given as an address needs no lookup ("192.0.2.1", "[2001:db8::1]").
bool IsAddress(const std::string& host) {
    unsigned char bytes[16];
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        // The URL parser leaves the brackets on an IPv6 host but inet_pton takes none, so
        // "[2001:db8::1]" is tested as "2001:db8::1".
        return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), bytes) == 1;
    }
    return inet_pton(AF_INET, host.c_str(), bytes) == 1;
}

} // namespace

// What the client's thread holds: the fetches on their way, by curl handle and by address, and the
// requests waiting for their host's name.
struct CurlWebClient::Work {
    using Clock = std::chrono::steady_clock;
    struct Transfer {
        std::string url;
        std::vector<std::shared_ptr<WebRequest>> requests;  // all share its answer
        curl_slist* resolve = nullptr;                      // the addresses it was given for its host
    };
    struct Waiting {
        std::string url;
        std::vector<std::shared_ptr<WebRequest>> requests;  // of this address, all waiting for one name
        std::string host;
        std::string port;
        Clock::time_point deadline;
    };
    // These two maps mirror each other: an entry is added to both when a transfer starts and
    // erased from both when it finishes.
    std::map<CURL*, Transfer> transfers;
    std::map<std::string, CURL*> byUrl;
    std::vector<Waiting> waiting;
};

CurlWebClient::CurlWebClient(Engine& engine, Options options) : m_Engine(engine), m_Options(std::move(options)) {}

CurlWebClient::~CurlWebClient() { Stop(); }

void CurlWebClient::OnShutdown(Engine&) { Stop(); }

std::shared_ptr<WebRequest> CurlWebClient::Get(const std::string& url) {
    auto request = std::make_shared<WebRequest>(url);
    if (RefusedAtOnce(m_Engine, *request)) return request;
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Stopping) {
        request->Complete(0, "the web client has stopped");
        return request;
    }
    m_Queue.push_back(request);
    ++m_InFlight;
    // The lookup is made before the thread because Run uses it. A new thread needs no wake, as it
    // reads the queue before it first sleeps.
    if (!m_Thread.joinable()) {
        m_Lookup = std::make_unique<HostLookup>(
            [this] {
                std::lock_guard<std::mutex> woken(m_Mutex);
                WakeLocked();
            },
            m_Options.resolver);
        m_Thread = std::thread([this] { Run(); });
    } else {
        WakeLocked();
    }
    return request;
}

// The caller holds m_Mutex, so the multi handle can't be cleaned up during the call. Until that
// handle exists, the condition variable is what Refuse sleeps on.
void CurlWebClient::WakeLocked() {
    if (m_Multi) {
        m_Curl->multi_wakeup(static_cast<CURLM*>(m_Multi));
    } else {
        m_Woken.notify_one();
    }
}

// Stands in for the main loop when curl can't be used: it answers each queued request with the
// reason until Stop is called, so no request is left pending.
void CurlWebClient::Refuse(const std::string& why) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        m_Woken.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
        if (m_Stopping) return;
        std::vector<std::shared_ptr<WebRequest>> taken;
        taken.swap(m_Queue);
        m_InFlight -= taken.size();
        lock.unlock();
        for (auto& request : taken) request->Complete(0, why);
        lock.lock();
    }
}

size_t CurlWebClient::InFlight() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_InFlight;
}

size_t CurlWebClient::Transfers() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Transfers;
}

size_t CurlWebClient::WaitingForNames() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Waiting;
}

void CurlWebClient::Run() {
    using Clock = Work::Clock;
    std::string why;
    const CurlLibrary* library = CurlLibrary::Open(why);
    CURLM* multi = library ? library->multi_init() : nullptr;
    if (!multi) {
        Refuse("there is no web client: " + (why.empty() ? std::string("libcurl made no transfer handle") : why));
        return;
    }
    const CurlLibrary& curl = *library;
    {
        // A wake sent before this point may reach nobody, but its request is already in the queue
        // and the loop's first turn takes it.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Curl = library;
        m_Multi = multi;
    }
    Work work;
    std::vector<std::shared_ptr<WebRequest>> taken;
    // Takes m_Mutex itself, so it must not be called with the lock held. The count falls after the
    // answer is given, so a request counts as in flight until then.
    auto complete = [&](WebRequest& request, long status, std::string error) {
        request.Complete(status, std::move(error));
        std::lock_guard<std::mutex> lock(m_Mutex);
        --m_InFlight;
    };
    auto completeAll = [&](std::vector<std::shared_ptr<WebRequest>>& requests, long status, const std::string& error) {
        for (auto& request : requests) complete(*request, status, error);
    };
    // Joins a fetch of the same address on its way, or requests of it waiting for their name; false
    // when there are none.
    auto join = [&](const std::shared_ptr<WebRequest>& request) {
        if (auto found = work.byUrl.find(request->Url()); found != work.byUrl.end()) {
            work.transfers[found->second].requests.push_back(request);
            return true;
        }
        for (Work::Waiting& waiting : work.waiting) {
            if (waiting.url != request->Url()) continue;
            waiting.requests.push_back(request);
            return true;
        }
        return false;
    };
    // Takes over the resolve list: it is freed here on failure, otherwise when the transfer ends.
    // Curl refers to the list without copying it, so it has to live as long as the transfer.
    auto start = [&](const std::string& url, std::vector<std::shared_ptr<WebRequest>> requests, curl_slist* resolve) {
        CURL* easy = MakeEasy(curl, url, m_Options);
        if (easy && resolve) curl.easy_setopt(easy, CURLOPT_RESOLVE, resolve);
        if (!easy || curl.multi_add_handle(multi, easy) != CURLM_OK) {
            if (easy) curl.easy_cleanup(easy);
            curl.slist_free_all(resolve);
            completeAll(requests, 0, "the request could not be started");
            return;
        }
        work.transfers[easy] = {url, std::move(requests), resolve};
        work.byUrl[url] = easy;
    };
    auto admit = [&](const std::shared_ptr<WebRequest>& request) {
        if (join(request)) return;
        std::string host;
        std::string port;
        if (!HostAndPort(curl, request->Url(), host, port)) {
            complete(*request, 0, "the address could not be read");
        } else if (IsAddress(host)) {
            start(request->Url(), {request}, nullptr);
        } else {
            // The wait for a name gets a limit as long as the connect timeout; curl's own timeouts
            // begin later, with the transfer.
            work.waiting.push_back(
                {request->Url(), {request}, host, port, Clock::now() + std::chrono::milliseconds(m_Options.connectTimeoutMs)});
        }
    };
    // Requests whose name is known go on, or fail with it; those that waited too long give up.
    auto settle = [&](Clock::time_point now) {
        // The predicate does the work as well as the choosing: true means the entry was started or
        // completed and can go, false keeps it for a later turn.
        auto stays = std::remove_if(work.waiting.begin(), work.waiting.end(), [&](Work::Waiting& waiting) {
            HostLookup::Answer answer = m_Lookup->Find(waiting.host, now);
            if (answer.known && !answer.addresses.empty()) {
                std::string entry = waiting.host + ":" + waiting.port + ":";
                for (size_t i = 0; i < answer.addresses.size(); ++i) {
                    const std::string& address = answer.addresses[i];
                    entry += (i ? "," : "") + (address.find(':') != std::string::npos ? "[" + address + "]" : address);
                }
                start(waiting.url, std::move(waiting.requests), curl.slist_append(nullptr, entry.c_str()));
            } else if (answer.known) {
                completeAll(waiting.requests, 0, answer.error);
            } else if (now >= waiting.deadline) {
                completeAll(waiting.requests, 0, "the host name " + waiting.host + " was not found in time");
            } else {
                return false;
            }
            return true;
        });
        work.waiting.erase(stays, work.waiting.end());
    };
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Stopping) break;
            taken.swap(m_Queue);
        }
        for (auto& request : taken) admit(request);
        // The next swap puts this vector in the queue's place, so requests left in it would be
        // queued a second time.
        taken.clear();
        Clock::time_point now = Clock::now();
        settle(now);
        int active = 0;
        curl.multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl.multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Read now, because the message is no longer valid once the handle is removed from the
            // multi handle.
            CURL* easy = message->easy_handle;
            auto found = work.transfers.find(easy);
            if (found != work.transfers.end()) {
                auto [status, failure] = Outcome(curl, easy, message->data.result);
                completeAll(found->second.requests, status, failure);
                curl.slist_free_all(found->second.resolve);
                // From here a new request for this address starts a fresh fetch; finished answers
                // are not kept.
                work.byUrl.erase(found->second.url);
                work.transfers.erase(found);
            }
            curl.multi_remove_handle(multi, easy);
            curl.easy_cleanup(easy);
        }
        {
            // Copies the sizes out for Transfers and WaitingForNames, since other threads may not
            // touch the thread's own containers.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Transfers = work.transfers.size();
            m_Waiting = work.waiting.size();
        }
        // Awake for the nearest wait for a name to run out, if it comes before the usual tenth of a second.
        auto sleep = std::chrono::milliseconds(100);
        for (const Work::Waiting& waiting : work.waiting) {
            // The cast rounds down, so the extra millisecond puts the wake past the deadline: 30.7
            // ms left gives 31, 250 ms left keeps the sleep at 100, and an overdue wait gives 1.
            auto until = std::chrono::duration_cast<std::chrono::milliseconds>(waiting.deadline - now) + std::chrono::milliseconds(1);
            sleep = std::clamp(until, std::chrono::milliseconds(1), sleep);
        }
        // Returns early on transfer activity or on a wake from Get, the lookup or Stop.
        curl.multi_poll(multi, nullptr, 0, static_cast<int>(sleep.count()), nullptr);
    }
    // Each easy handle leaves the multi handle here, on its own thread, before Stop cleans that
    // up.
    for (auto& [easy, transfer] : work.transfers) {
        completeAll(transfer.requests, 0, "the web client has stopped");
        curl.slist_free_all(transfer.resolve);
        curl.multi_remove_handle(multi, easy);
        curl.easy_cleanup(easy);
    }
    for (Work::Waiting& waiting : work.waiting) completeAll(waiting.requests, 0, "the web client has stopped");
}

void CurlWebClient::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Shutdown and the destructor both come here, and the second call finds nothing to do.
        if (m_Stopping) return;
        m_Stopping = true;
        WakeLocked();
    }
    // No wakes after this: the multi handle goes away below.
    if (m_Lookup) m_Lookup->Stop();
    // The join happens without the mutex, which the thread needs to finish its last requests.
    if (m_Thread.joinable()) m_Thread.join();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Multi) m_Curl->multi_cleanup(static_cast<CURLM*>(m_Multi));
        m_Multi = nullptr;
    }
    // Needs no lock: the thread has ended and Get queues nothing once m_Stopping is set. These
    // requests arrived after the thread's last look at the queue.
    for (auto& request : m_Queue) request->Complete(0, "the web client has stopped");
    m_Queue.clear();
}

} // namespace platform
