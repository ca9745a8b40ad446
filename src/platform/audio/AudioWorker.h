#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// The audio layer's own thread: it runs jobs one at a time in the order they were posted (opening
// the sound device, making deferred clips), so that none of them holds up the window's first
// frames. It starts with the first job. Destroying it waits for the job under way and drops the rest.
// The browser build has no threads: there the jobs run on the main thread, one per turn of the
// page's event loop, between frames.
class AudioWorker {
public:
    AudioWorker() = default;
    ~AudioWorker();
    AudioWorker(const AudioWorker&) = delete;
    AudioWorker& operator=(const AudioWorker&) = delete;

    void Post(std::function<void()> job);
    // Waits until every job posted so far has run.
    void Finish();

private:
    void Run();

    std::deque<std::function<void()>> m_Jobs;
#ifdef __EMSCRIPTEN__
    long m_Timer = 0;  // the page's timer that runs the next job
#else
    std::mutex m_Mutex;
    std::condition_variable m_Wake;  // a job was posted, or the worker is stopping
    std::condition_variable m_Idle;  // the queue ran dry
    bool m_Busy = false;
    bool m_Stopping = false;
    std::thread m_Thread;
#endif
};

} // namespace platform
