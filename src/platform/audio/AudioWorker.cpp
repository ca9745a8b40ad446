#include "audio/AudioWorker.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

AudioWorker::~AudioWorker() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        m_Jobs.clear();
    }
    m_Wake.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
}

void AudioWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(m_Mutex);
        m_Jobs.push_back(std::move(job));
        if (!m_Thread.joinable()) {
            m_Thread = std::thread([this] { Run(); });
            pthread_setname_np(m_Thread.native_handle(), "audio");  // as tools such as top -H show it
        }
    }
    m_Wake.notify_one();
}

void AudioWorker::Finish() {
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Jobs.empty() && !m_Busy; });
}

void AudioWorker::Run() {
    // Below the main thread: on a machine of two cores, making sounds never slows a frame down.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    std::unique_lock lock(m_Mutex);
    while (true) {
        m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
        if (m_Stopping) break;
        std::function<void()> job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        m_Busy = true;
        lock.unlock();
        job();
        lock.lock();
        m_Busy = false;
        if (m_Jobs.empty()) m_Idle.notify_all();
    }
    m_Busy = false;
    m_Idle.notify_all();
}

} // namespace platform
