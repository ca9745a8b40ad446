/*
 * Runs a list of handlers on a thread and hands the outcome back through one atomic pointer.
 * RunWorkerAsync copies the handlers and starts the thread; Work calls them there and publishes
 * the arguments object. Update, polled by the owner, finds that object, calls the completion
 * handlers, then joins the thread and frees both. A set _thread marks the worker as busy, so a
 * finished run still counts as busy until an Update has delivered it.
 */
#include "services/BackgroundWorker.h"

#include <pthread.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace Quasken::Threading {

namespace {

// Takes the place of an empty query, because calling an empty std::function throws and IsCanceled
// calls m_IsCanceled without a test.
const DoWorkEventArgs::CancelQuery& NeverCanceled() {
    static const DoWorkEventArgs::CancelQuery query = [] { return false; };
    return query;
}

void NameThisThread() {
    // Linux refuses a thread name longer than 15 characters, hence the cut below; the prefix
    // leaves 11 of them for the id.
    std::string name = "tBgW" + std::to_string(static_cast<long>(::gettid()));
    ::pthread_setname_np(::pthread_self(), name.substr(0, 15).c_str());
}

} // namespace

DoWorkEventArgs::DoWorkEventArgs(std::any argument, CancelQuery isCanceled)
    : m_Argument(std::move(argument)), m_IsCanceled(isCanceled ? std::move(isCanceled) : NeverCanceled()) {}

BackgroundWorker::~BackgroundWorker() {
    if (_thread) {
        _isCanceled = true;
        _thread->join();
    }
    // A run that no Update collected leaves its arguments here. After the join nothing can store
    // them any more.
    delete _doWorkArgs.load(std::memory_order_acquire);
}

BackgroundWorker::HandlerId BackgroundWorker::AddDoWork(DoWorkEventHandler handler) {
    // Both events draw on this one counter, so ids start at 1 and an id from one list matches
    // nothing in the other.
    m_DoWork.push_back({++m_NextId, std::move(handler)});
    return m_NextId;
}

void BackgroundWorker::RemoveDoWork(HandlerId id) {
    std::erase_if(m_DoWork, [id](const auto& entry) { return entry.id == id; });
}

BackgroundWorker::HandlerId BackgroundWorker::AddRunWorkerCompleted(RunWorkerCompletedEventHandler handler) {
    m_RunWorkerCompleted.push_back({++m_NextId, std::move(handler)});
    return m_NextId;
}

void BackgroundWorker::RemoveRunWorkerCompleted(HandlerId id) {
    std::erase_if(m_RunWorkerCompleted, [id](const auto& entry) { return entry.id == id; });
}

void BackgroundWorker::RunWorkerAsync(std::any argument) {
    if (_thread) throw std::logic_error("Background Worker is already running");
    _isCanceled = false;
    // The handlers as they are now: the worker thread never reads the lists the owner changes.
    std::vector<DoWorkEventHandler> handlers;
    for (const auto& entry : m_DoWork) handlers.push_back(entry.handler);
    _thread = std::make_unique<std::thread>(
        [this, handlers = std::move(handlers), argument = std::move(argument)]() mutable {
            NameThisThread();
            Work(std::move(handlers), std::move(argument));
        });
}

void BackgroundWorker::Work(std::vector<DoWorkEventHandler> handlers, std::any argument) {
    // With no work handler the run completes with no result, so that the worker does not stay busy.
    auto args = std::make_unique<DoWorkEventArgs>(std::move(argument), [this] { return _isCanceled.load(); });
    // A cancel that arrives before this point skips the handlers altogether; later ones are
    // noticed only by a handler that asks.
    if (!_isCanceled) {
        try {
            for (DoWorkEventHandler& handler : handlers) handler(*this, *args);
        } catch (...) {
            // An exception leaving a thread's function would end the process. It is kept for the
            // completion instead, and the handlers after the one that threw are skipped.
            args->Error(std::current_exception());
        }
    }
    _doWorkArgs.store(args.release(), std::memory_order_release);
}

void BackgroundWorker::CancelAsync() {
    if (_thread) _isCanceled = true;
}

void BackgroundWorker::Update() {
    if (!_thread) return;
    DoWorkEventArgs* finished = _doWorkArgs.load(std::memory_order_acquire);
    if (!finished) return;
    if (!m_RunWorkerCompleted.empty()) {
        // IsCanceled reads the live flag, so a cancel made after the work ended but before this
        // poll still counts. The flag is therefore cleared only at the end.
        RunWorkerCompletedEventArgs completed(finished->Result(), finished->Error(), finished->IsCanceled());
        std::vector<RunWorkerCompletedEventHandler> handlers;
        // Copied so that a completion handler may add or remove handlers without disturbing the
        // loop.
        for (const auto& entry : m_RunWorkerCompleted) handlers.push_back(entry.handler);
        for (RunWorkerCompletedEventHandler& handler : handlers) handler(*this, completed);
    }
    _thread->join();  // it has published and is returning
    _thread.reset();
    delete _doWorkArgs.exchange(nullptr, std::memory_order_acq_rel);
    _isCanceled = false;
}

} // namespace Quasken::Threading
