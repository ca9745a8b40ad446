/*
 * Checks a worker that runs its work handlers on a separate thread and hands the outcome back when
 * its owner calls Update. The fixture's completion handler records each delivery, and
 * PollUntilCompleted stands in for the owner's frame loop. A run goes from RunWorkerAsync through
 * the work to the Update that delivers it, and the worker stays busy until that delivery ends
 * without an exception. Flags read while the work may still run are atomic; plain locals the work
 * writes are read only after a completion.
 */
#include "services/BackgroundWorker.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

using namespace Quasken::Threading;

namespace {

// What one completion delivered, and on which thread.
struct Completion {
    std::any result;
    std::exception_ptr error;
    bool canceled = false;
    std::thread::id thread;
};

class BackgroundWorkerTest : public ::testing::Test {
protected:
    BackgroundWorkerTest() {
        // Registered before a test can add its own completion handler, which the last test relies
        // on: this one has already recorded the run when a later one throws.
        worker.AddRunWorkerCompleted([this](BackgroundWorker&, RunWorkerCompletedEventArgs& e) {
            completions.push_back({e.Result(), e.Error(), e.IsCanceled(), std::this_thread::get_id()});
        });
    }
    // Polls as a frame loop would until a completion came (or a long while passed).
    void PollUntilCompleted() {
        size_t before = completions.size();
        // 20000 rounds of at least 500 microseconds give a run some ten seconds before the check
        // below fails, so a stuck worker can't hang the test.
        for (int i = 0; i < 20000 && completions.size() == before; ++i) {
            worker.Update();
            if (completions.size() == before) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // Exactly one more, so a run delivered twice by one Update would also fail.
        ASSERT_EQ(completions.size(), before + 1);
    }
    BackgroundWorker worker;
    std::vector<Completion> completions;
};

TEST_F(BackgroundWorkerTest, TheWorkRunsOnANamedThreadAndItsCompletionComesOnThePollingThread) {
    std::thread::id workThread;
    std::string name;
    worker.AddDoWork([&](BackgroundWorker& sender, DoWorkEventArgs& e) {
        EXPECT_EQ(&sender, &worker);
        workThread = std::this_thread::get_id();
        // Linux limits a thread name to 16 bytes with its terminating zero, so this buffer holds
        // any name.
        char buffer[16] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof(buffer));
        name = buffer;
        e.Result(std::any_cast<int>(e.Argument()) * 2);
    });
    worker.RunWorkerAsync(21);
    EXPECT_TRUE(worker.IsBusy());
    PollUntilCompleted();
    EXPECT_FALSE(worker.IsBusy());
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(completions[0].thread, std::this_thread::get_id());
    // With a start position of 0, rfind can match only at the beginning, so this tests for a
    // prefix; the next check asks for something after it.
    EXPECT_EQ(name.rfind("tBgW", 0), 0u) << name;
    EXPECT_GT(name.size(), 4u);
    EXPECT_EQ(std::any_cast<int>(completions[0].result), 42);
    EXPECT_FALSE(completions[0].error);
    EXPECT_FALSE(completions[0].canceled);
}

TEST_F(BackgroundWorkerTest, AnExceptionFromTheWorkIsTheCompletionsErrorWithWhateverResultWasSet) {
    worker.AddDoWork([](BackgroundWorker&, DoWorkEventArgs& e) {
        // Set before the throw, to show that an exception doesn't discard a result already given.
        e.Result(std::string("partial"));
        throw std::runtime_error("the work failed");
    });
    worker.RunWorkerAsync();
    PollUntilCompleted();
    ASSERT_TRUE(completions[0].error);
    try {
        std::rethrow_exception(completions[0].error);
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "the work failed");
    }
    EXPECT_EQ(std::any_cast<std::string>(completions[0].result), "partial");
}

TEST_F(BackgroundWorkerTest, ASecondStartSucceedsOnlyAfterTheUpdateThatDeliveredTheFirst) {
    // Atomic because the work thread increments it while the test thread waits on it.
    std::atomic<int> runs{0};
    worker.AddDoWork([&](BackgroundWorker&, DoWorkEventArgs&) { ++runs; });
    worker.RunWorkerAsync();
    while (runs.load() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    // Finished but not yet delivered: still busy.
    try {
        // No Update has been called since the first start, so the worker is busy however far its
        // thread has got.
        worker.RunWorkerAsync();
        ADD_FAILURE() << "a busy worker started again";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Background Worker is already running");
    }
    PollUntilCompleted();
    worker.RunWorkerAsync();
    PollUntilCompleted();
    // Two runs, not three: the refused start was not queued for later.
    EXPECT_EQ(runs.load(), 2);
    EXPECT_EQ(completions.size(), 2u);
}

TEST_F(BackgroundWorkerTest, CancellingIsSeenByTheWorkAndReportedByTheCompletion) {
    // Lets the test cancel only once the work has begun, so that it is the running work that sees
    // the request.
    std::atomic<bool> running{false};
    worker.AddDoWork([&](BackgroundWorker&, DoWorkEventArgs& e) {
        running = true;
        while (!e.IsCanceled()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    worker.CancelAsync();  // idle: nothing to cancel, the next run is not cancelled
    worker.RunWorkerAsync();
    while (!running) std::this_thread::sleep_for(std::chrono::microseconds(200));
    worker.CancelAsync();
    PollUntilCompleted();
    EXPECT_TRUE(completions[0].canceled);
    // The work never sets a result, and cancelling doesn't supply one.
    EXPECT_FALSE(completions[0].result.has_value());
}

TEST_F(BackgroundWorkerTest, HandlersAreAddedAndRemovedAndAWorkerWithoutWorkStillCompletes) {
    std::vector<std::string> heard;
    auto first = worker.AddDoWork([&](BackgroundWorker&, DoWorkEventArgs&) { heard.push_back("first"); });
    worker.AddDoWork([&](BackgroundWorker&, DoWorkEventArgs&) { heard.push_back("second"); });
    // The value AddDoWork returned identifies the handler to remove; the other one stays
    // registered.
    worker.RemoveDoWork(first);
    worker.RunWorkerAsync();
    PollUntilCompleted();
    EXPECT_EQ(heard, std::vector<std::string>{"second"});

    BackgroundWorker idle;
    bool completed = false;
    // Becomes true only for an empty result, so it also shows that the argument 5 is not passed
    // through as the result.
    idle.AddRunWorkerCompleted([&](BackgroundWorker&, RunWorkerCompletedEventArgs& e) { completed = !e.Result().has_value(); });
    idle.RunWorkerAsync(5);
    for (int i = 0; i < 20000 && !completed; ++i) {
        idle.Update();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(completed);
    EXPECT_FALSE(idle.IsBusy());
}

TEST_F(BackgroundWorkerTest, AnExceptionFromACompletionHandlerLeavesTheRunToBeDeliveredAgain) {
    worker.AddDoWork([](BackgroundWorker&, DoWorkEventArgs& e) { e.Result(1); });
    int calls = 0;
    auto failing = worker.AddRunWorkerCompleted([&](BackgroundWorker&, RunWorkerCompletedEventArgs&) {
        ++calls;
        throw std::runtime_error("the handler failed");
    });
    worker.RunWorkerAsync();
    bool thrown = false;
    // Polls until Update lets the handler's exception out to its caller, for at least four seconds
    // before giving up.
    for (int i = 0; i < 20000 && !thrown; ++i) {
        try {
            worker.Update();
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(thrown);
    EXPECT_TRUE(worker.IsBusy());
    // Removed before the next Update, which would otherwise call it again and throw out of the
    // test.
    worker.RemoveRunWorkerCompleted(failing);
    worker.Update();
    EXPECT_FALSE(worker.IsBusy());
    EXPECT_EQ(calls, 1);
    // The handler before the failing one heard the run at both updates.
    EXPECT_EQ(completions.size(), 2u);
}

} // namespace
