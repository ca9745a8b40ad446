/*
 * Stands between the game and a real web client, so that answers surface only in OnInputPoll. Get
 * pairs the request the game holds with the real one, and the poll copies finished results across.
 * Requests are known by their number in the run, which is how a given answer finds its request.
 */
#include "sdk/RecordableWebClient.h"

#include "core/Log.h"

#include <algorithm>

namespace platform {

RecordableWebClient::RecordableWebClient(std::unique_ptr<WebClient> real) : m_Real(std::move(real)) {
    m_Waiting.reserve(8);
}

RecordableWebClient::~RecordableWebClient() = default;

std::shared_ptr<WebRequest> RecordableWebClient::Get(const std::string& url) {
    auto shown = std::make_shared<WebRequest>(url);
    // The number rises even without a real client, so recorded and replayed runs number their
    // requests alike.
    m_Waiting.push_back({m_Next++, shown, m_Real ? m_Real->Get(url) : nullptr});
    return shown;
}

void RecordableWebClient::Answer(uint64_t request, long status, std::string error) {
    m_Given.push_back({request, status, std::move(error)});
}

void RecordableWebClient::OnInputPoll(Engine& engine) {
    if (m_Real) m_Real->OnInputPoll(engine);
    for (Given& given : m_Given) {
        auto waiting = std::find_if(m_Waiting.begin(), m_Waiting.end(),
                                    [&](const Pending& entry) { return entry.index == given.index; });
        if (waiting == m_Waiting.end()) {
            Log::Error("A recorded web answer is for request {}, which this run has not made", given.index);
            continue;
        }
        waiting->shown->Complete(given.status, std::move(given.error));
        m_Waiting.erase(waiting);
    }
    // Answers that matched no request are dropped too, not kept for a later poll.
    m_Given.clear();
    if (!m_Real) return;
    // Answered meanwhile on the client's thread: handed on now, oldest request first.
    for (auto entry = m_Waiting.begin(); entry != m_Waiting.end();) {
        if (!entry->real->IsDone()) {
            ++entry;
            continue;
        }
        long status = entry->real->StatusCode();
        const std::string& error = entry->real->Error();
        if (m_Observer) m_Observer(entry->index, status, error);
        entry->shown->Complete(status, error);
        // Erased last: `error` refers into the real request that this entry holds.
        entry = m_Waiting.erase(entry);
    }
}

void RecordableWebClient::OnShutdown(Engine& engine) {
    if (m_Real) m_Real->OnShutdown(engine);
}

} // namespace platform
