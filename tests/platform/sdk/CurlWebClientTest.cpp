/*
 * Runs the curl web client against small HTTP servers on this machine, with real sockets and the
 * wall clock. Get returns a request at once: one refused up front is already done, the others are
 * finished later by the client's thread, so the tests poll IsDone before reading status or error.
 * Counts from servers and client show how many fetches went out and that none is left over.
 */
#include "sdk/curl/CurlWebClient.h"
#include "sdk/sandbox/SandboxNetwork.h"
#include "support/EngineTest.h"
#include "support/LocalHttpServer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace platform;
using testing_support::LocalHttpServer;

namespace {

class CurlWebClientTest : public testing_support::EngineTest {
protected:
    CurlWebClientTest() {
        network = &static_cast<SandboxNetwork&>(engine().AddSystem<NetworkReachability>(std::make_unique<SandboxNetwork>()));
        CurlWebClient::Options options;
        options.connectTimeoutMs = 500;
        // Shorter than the connection limit, so a server that accepts and then says nothing costs
        // a test about 400 ms.
        options.timeoutMs = 400;
        web = &static_cast<CurlWebClient&>(engine().AddSystem<WebClient>(std::make_unique<CurlWebClient>(engine(), options)));
    }
    // Waits on the wall clock for the client's thread, while the frames go on.
    static bool WaitDone(const WebRequest& request) {
        // Ten seconds is far beyond the limits set above, so running into it means a request that
        // hangs; the caller then gets false instead of a test that never ends.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.IsDone() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return request.IsDone();
    }
    SandboxNetwork* network = nullptr;
    CurlWebClient* web = nullptr;
};

TEST_F(CurlWebClientTest, AnAnswerCompletesWithoutAnErrorAndEveryFailureSaysWhy) {
    LocalHttpServer answering(LocalHttpServer::Mode::Answer);
    LocalHttpServer missing(LocalHttpServer::Mode::NotFound);
    LocalHttpServer silent(LocalHttpServer::Mode::Silent);
    struct Case {
        std::string url;
        // Stays 0 when no HTTP answer came. A 404 is an answer, so it keeps its status and is an
        // error as well.
        long status;
        std::string error;  // empty: none; otherwise a part of it
    };
    std::string byName = answering.BaseUrl();
    byName.replace(byName.find("127.0.0.1"), 9, "localhost");  // looked up first
    const Case cases[] = {
        {answering.BaseUrl() + "check", 200, ""},
        {byName + "check", 200, ""},
        {missing.BaseUrl() + "check", 404, "HTTP 404"},
        {silent.BaseUrl() + "check", 0, "Timeout"},
        {"http://127.0.0.1:9/check", 0, "connect"},
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const Case& c : cases) requests.push_back(web->Get(c.url));
    EXPECT_EQ(web->InFlight(), 5u);
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_TRUE(WaitDone(*requests[i]));
        EXPECT_EQ(requests[i]->StatusCode(), cases[i].status);
        if (cases[i].error.empty()) {
            EXPECT_EQ(requests[i]->Error(), "");
        } else {
            EXPECT_NE(requests[i]->Error().find(cases[i].error), std::string::npos) << requests[i]->Error();
        }
    }
    // The numeric and the named address are different URLs, so they do not share a fetch.
    EXPECT_EQ(answering.Connections(), 2);
    EXPECT_EQ(web->InFlight(), 0u);
}

TEST_F(CurlWebClientTest, OnlyWebAddressesAreAskedForAndNothingWhileOffline) {
    LocalHttpServer answering(LocalHttpServer::Mode::Answer);
    // The last has a right scheme but no host. Nobody waits here, so the refusal must be complete
    // when Get returns.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/check", "", "http://"}) {
        auto request = web->Get(url);
        EXPECT_TRUE(request->IsDone()) << url;
        EXPECT_EQ(request->Error(), "only http:// and https:// addresses are requested") << url;
    }
    network->SetOnline(false);
    auto offline = web->Get(answering.BaseUrl() + "check");
    EXPECT_TRUE(offline->IsDone());
    EXPECT_EQ(offline->Error(), "the network is not reachable");
    EXPECT_EQ(answering.Connections(), 0);
}

TEST_F(CurlWebClientTest, GetsOfAnAddressBeingFetchedShareItsAnswer) {
    LocalHttpServer silent(LocalHttpServer::Mode::Silent);
    LocalHttpServer answering(LocalHttpServer::Mode::Answer);
    std::vector<std::shared_ptr<WebRequest>> quiet;
    // The server never answers, so the four later Gets find the first fetch still under way and
    // join it.
    for (int i = 0; i < 5; ++i) quiet.push_back(web->Get(silent.BaseUrl() + "check"));
    auto other = web->Get(answering.BaseUrl() + "check");
    for (const auto& request : quiet) ASSERT_TRUE(WaitDone(*request));
    for (const auto& request : quiet) EXPECT_NE(request->Error().find("Timeout"), std::string::npos) << request->Error();
    ASSERT_TRUE(WaitDone(*other));
    EXPECT_EQ(other->Error(), "");
    EXPECT_EQ(silent.Connections(), 1) << "one fetch for the five";
    EXPECT_EQ(web->InFlight(), 0u);
    EXPECT_EQ(web->Transfers(), 0u);
}

// A name the system does not answer for: each request gives up at its connection time limit, and
// the name is asked for once, on the lookup's own thread, however many wait for it.
TEST_F(CurlWebClientTest, ANameNeverFoundIsAskedForOnceAndItsRequestsGiveUpInTime) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    int asked = 0;
    CurlWebClient::Options options;
    options.connectTimeoutMs = 200;
    options.resolver = [&](const std::string&, std::string& error) {
        // The count and the flag are shared with the test's thread, hence the mutex; waiting gives
        // it up, so the test can read the count while the lookup is still held.
        std::unique_lock<std::mutex> lock(mutex);
        ++asked;
        released.wait(lock, [&] { return release; });
        error = "released";
        return std::vector<std::string>{};
    };
    {
        // The flag is set only after this block, so the client is destroyed with its lookup still
        // held; a destructor that waited for the resolver would never return.
        CurlWebClient named(engine(), options);
        auto started = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<WebRequest>> requests;
        for (int i = 0; i < 20; ++i) requests.push_back(named.Get("http://never.invalid/" + std::to_string(i)));
        for (const auto& request : requests) {
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!request->IsDone() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ASSERT_TRUE(request->IsDone());
            EXPECT_EQ(request->Error(), "the host name never.invalid was not found in time");
        }
        // One after another, twenty limits of 200 ms would take 4 s; ending within 3 s shows that
        // they run side by side.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        EXPECT_EQ(named.InFlight(), 0u);
        EXPECT_EQ(named.WaitingForNames(), 0u);
    }
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(asked, 1);
    release = true;
    released.notify_all();
}

TEST_F(CurlWebClientTest, RequestsInFlightAtShutdownCompleteAsStopped) {
    LocalHttpServer silent(LocalHttpServer::Mode::Silent);
    auto request = web->Get(silent.BaseUrl() + "check");
    // The open request is checked right after this without a wait, so OnShutdown has to complete
    // it before returning.
    web->OnShutdown(engine());
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "the web client has stopped");
    auto late = web->Get(silent.BaseUrl() + "check");
    EXPECT_EQ(late->Error(), "the web client has stopped");
}

} // namespace
