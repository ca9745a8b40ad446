#include "audio/AudioWorker.h"

#include <emscripten/eventloop.h>

namespace platform {

namespace {

std::function<void()> TakeFirst(std::deque<std::function<void()>>& jobs) {
    std::function<void()> job = std::move(jobs.front());
    jobs.pop_front();
    return job;
}

} // namespace

// One job at a time from a timer of the page's event loop, so that the frames the browser asks for
// come in between.
AudioWorker::~AudioWorker() {
    if (m_Timer) emscripten_clear_timeout(m_Timer);
}

void AudioWorker::Post(std::function<void()> job) {
    m_Jobs.push_back(std::move(job));
    Run();
}

void AudioWorker::Finish() {
    if (m_Timer) emscripten_clear_timeout(m_Timer);
    m_Timer = 0;
    while (!m_Jobs.empty()) TakeFirst(m_Jobs)();
}

// Asks the page for a turn of its own for the next job, unless one is asked for already.
void AudioWorker::Run() {
    if (m_Timer || m_Jobs.empty()) return;
    m_Timer = emscripten_set_timeout(
        [](void* worker) {
            AudioWorker& self = *static_cast<AudioWorker*>(worker);
            self.m_Timer = 0;
            TakeFirst(self.m_Jobs)();
            self.Run();
        },
        0, this);
}

} // namespace platform
