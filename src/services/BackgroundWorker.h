#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace Quasken::Threading {

class BackgroundWorker;

// The base of the worker's event arguments.
class EventArgs {
public:
    virtual ~EventArgs() = default;
};

// What the work handler gets: the argument it was started with, where to put its result, and a
// question whether it was asked to stop early.
class DoWorkEventArgs : public EventArgs {
public:
    using CancelQuery = std::function<bool()>;

    // Without a cancel query, IsCanceled always answers false.
    DoWorkEventArgs(std::any argument, CancelQuery isCanceled);

    const std::any& Argument() const { return m_Argument; }
    void Argument(std::any value) { m_Argument = std::move(value); }
    const std::any& Result() const { return m_Result; }
    void Result(std::any value) { m_Result = std::move(value); }
    // The exception that escaped the work handler, or none.
    const std::exception_ptr& Error() const { return m_Error; }
    void Error(std::exception_ptr error) { m_Error = std::move(error); }
    bool IsCanceled() const { return m_IsCanceled(); }

private:
    std::any m_Argument;
    std::any m_Result;
    std::exception_ptr m_Error;
    CancelQuery m_IsCanceled;
};

// What the completion handler gets, on the thread that polls the worker.
class RunWorkerCompletedEventArgs : public EventArgs {
public:
    RunWorkerCompletedEventArgs(std::any result, std::exception_ptr error, bool canceled)
        : m_Result(std::move(result)), m_Error(std::move(error)), m_IsCanceled(canceled) {}

    bool IsCanceled() const { return m_IsCanceled; }
    void IsCanceled(bool value) { m_IsCanceled = value; }
    const std::any& Result() const { return m_Result; }
    void Result(std::any value) { m_Result = std::move(value); }
    const std::exception_ptr& Error() const { return m_Error; }
    void Error(std::exception_ptr error) { m_Error = std::move(error); }

private:
    std::any m_Result;
    std::exception_ptr m_Error;
    bool m_IsCanceled;
};

using DoWorkEventHandler = std::function<void(BackgroundWorker& sender, DoWorkEventArgs& e)>;
using RunWorkerCompletedEventHandler = std::function<void(BackgroundWorker& sender, RunWorkerCompletedEventArgs& e)>;

// Runs work on a thread of its own, named "tBgW" and its thread id, and hands the completion to the
// owner's thread when the owner polls it (Update, once per frame). One run at a time. A worker
// destroyed while busy asks its work to stop and waits for the handler to return: the thread never
// outlives the worker it reports to.
class BackgroundWorker {
public:
    using HandlerId = uint64_t;

    BackgroundWorker() = default;
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // The two multicast events: handlers run in the order added; removing takes the id adding gave.
    HandlerId AddDoWork(DoWorkEventHandler handler);
    void RemoveDoWork(HandlerId id);
    HandlerId AddRunWorkerCompleted(RunWorkerCompletedEventHandler handler);
    void RemoveRunWorkerCompleted(HandlerId id);

    void RunWorkerAsync() { RunWorkerAsync(std::any()); }
    // Throws std::logic_error("Background Worker is already running") while busy.
    void RunWorkerAsync(std::any argument);
    // Asks the running work to stop early; nothing when idle.
    void CancelAsync();
    // Delivers a finished run's completion and makes the worker idle again. An exception from a
    // completion handler propagates, and the worker then stays as it was.
    void Update();
    bool IsBusy() const { return static_cast<bool>(_thread); }

private:
    void Work(std::vector<DoWorkEventHandler> handlers, std::any argument);

    template <class Handler>
    struct Entry {
        HandlerId id;
        Handler handler;
    };

    std::vector<Entry<DoWorkEventHandler>> m_DoWork;
    std::vector<Entry<RunWorkerCompletedEventHandler>> m_RunWorkerCompleted;
    HandlerId m_NextId = 0;
    std::unique_ptr<std::thread> _thread;
    // Written once by the worker thread (release), taken by Update (acquire).
    std::atomic<DoWorkEventArgs*> _doWorkArgs{nullptr};
    std::atomic<bool> _isCanceled{false};
};

} // namespace Quasken::Threading
