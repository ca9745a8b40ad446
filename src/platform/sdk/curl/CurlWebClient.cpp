#include "sdk/curl/CurlWebClient.h"

#include "core/Engine.h"

#include <curl/curl.h>

#include <map>

namespace platform {

namespace {

// The body is not needed: only whether an answer came.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

void InitialiseCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

CURL* MakeEasy(const WebRequest& request, const CurlWebClient::Options& options) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, request.Url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Vontels Runner");
#if LIBCURL_VERSION_NUM >= 0x075700
    // A name lookup still running at shutdown is left behind instead of waited for.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    return easy;
}

void Finish(CURL* easy, CURLcode result, WebRequest& request) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK) {
        request.Complete(status, curl_easy_strerror(result));
    } else if (status >= 400) {
        request.Complete(status, "HTTP " + std::to_string(status));
    } else {
        request.Complete(status, {});
    }
}

} // namespace

CurlWebClient::CurlWebClient(Engine& engine, Options options) : m_Engine(engine), m_Options(options) {
    InitialiseCurlOnce();
}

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
    if (!m_Thread.joinable()) {
        m_Multi = curl_multi_init();
        m_Thread = std::thread([this] { Run(); });
    } else {
        curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
    }
    return request;
}

size_t CurlWebClient::InFlight() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_InFlight;
}

void CurlWebClient::Run() {
    CURLM* multi = static_cast<CURLM*>(m_Multi);
    std::map<CURL*, std::shared_ptr<WebRequest>> running;
    std::vector<std::shared_ptr<WebRequest>> taken;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Stopping) break;
            taken.swap(m_Queue);
        }
        for (auto& request : taken) {
            CURL* easy = MakeEasy(*request, m_Options);
            if (!easy || curl_multi_add_handle(multi, easy) != CURLM_OK) {
                if (easy) curl_easy_cleanup(easy);
                request->Complete(0, "the request could not be started");
                std::lock_guard<std::mutex> lock(m_Mutex);
                --m_InFlight;
                continue;
            }
            running[easy] = request;
        }
        taken.clear();
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            auto found = running.find(easy);
            if (found != running.end()) {
                Finish(easy, message->data.result, *found->second);
                running.erase(found);
                std::lock_guard<std::mutex> lock(m_Mutex);
                --m_InFlight;
            }
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    for (auto& [easy, request] : running) {
        request->Complete(0, "the web client has stopped");
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
}

void CurlWebClient::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Stopping) return;
        m_Stopping = true;
        if (m_Multi) curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
    }
    if (m_Thread.joinable()) m_Thread.join();
    if (m_Multi) curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
    m_Multi = nullptr;
    for (auto& request : m_Queue) request->Complete(0, "the web client has stopped");
    m_Queue.clear();
}

} // namespace platform
