#include "platform/core/SceneObject.h"
#include "platform/sdk/curl/CurlWebClient.h"
#include "platform/sdk/curl/HostLookup.h"
#include "platform/sdk/sandbox/SandboxNetwork.h"
#include "services/NetworkCheck.h"
#include "support/LocalHttpServer.h"
#include "support/ServicesTest.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

using namespace platform;
using testing_support::LocalHttpServer;

namespace {

class NetworkCheckTest : public testing_support::ServicesTest {
protected:
    NetworkCheckTest() {
        NetworkCheck::Speed = 0;  // so that waking is seen to set it
    }
    // The probe, with a web client of its own made first.
    NetworkCheck& MakeCheck(const std::string& baseUrl, CurlWebClient::Options options = {}) {
        web = &static_cast<CurlWebClient&>(engine().AddSystem<WebClient>(std::make_unique<CurlWebClient>(engine(), std::move(options))));
        SceneObject& object = engine().CreateObject("Network Check");
        object.SetActive(false);
        NetworkCheck& made = object.AddComponent<NetworkCheck>();
        made.BaseURL = baseUrl;
        object.SetActive(true);
        check = made;
        return made;
    }
    // Frames of virtual time. A server that answers does so within each probe's wait: the frames
    // hold on the wall clock until its answers are in (headless frames take no time at all).
    void Probe(double seconds, bool serverAnswers) {
        int frames = static_cast<int>(seconds * 30.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (serverAnswers && web->InFlight() > 0 && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    CurlWebClient* web = nullptr;
    Ref<NetworkCheck> check;
};

TEST_F(NetworkCheckTest, AnAnsweringServerKeepsTheSpeedAtOneAndTheResponseTimeAtZero) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer);
    MakeCheck(server.BaseUrl());
    EXPECT_EQ(NetworkCheck::Speed, 1);  // set on waking
    Probe(1.9, true);
    EXPECT_EQ(server.Connections(), 0);  // the first probe waits 2 s
    NetworkCheck::RespTime = 55.0f;
    Probe(2.2, true);
    EXPECT_EQ(server.Connections(), 2);  // the second probe asks at once after the first's wait
    EXPECT_EQ(NetworkCheck::Speed, 1);
    EXPECT_EQ(NetworkCheck::RespTime, 0.0f);
    EXPECT_EQ(check->MissCounter, 0);
    Probe(6.0, true);
    EXPECT_EQ(server.Connections(), 5);  // one probe every 2 s
}

TEST_F(NetworkCheckTest, ASilentServerCountsMissesAndTheThirdInARowDropsTheSpeed) {
    LocalHttpServer silent(LocalHttpServer::Mode::Silent);
    MakeCheck(silent.BaseUrl());
    Probe(2.1, false);
    struct Step {
        int misses;
        int32_t speed;
    };
    for (const Step& step : {Step{1, 1}, Step{2, 1}, Step{3, 0}, Step{4, 0}}) {
        Probe(2.0, false);
        EXPECT_EQ(check->MissCounter, step.misses);
        EXPECT_EQ(NetworkCheck::Speed, step.speed) << step.misses;
        EXPECT_EQ(NetworkCheck::RespTime, 100.0f);
    }
    // An answer again restores both.
    LocalHttpServer answering(LocalHttpServer::Mode::Answer);
    check->BaseURL = answering.BaseUrl();
    Probe(4.0, true);
    EXPECT_EQ(check->MissCounter, 0);
    EXPECT_EQ(NetworkCheck::Speed, 1);
    EXPECT_EQ(NetworkCheck::RespTime, 0.0f);
}

TEST_F(NetworkCheckTest, WithoutReachabilityItOnlyPollsAndChangesNothing) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer);
    sdks.network->SetOnline(false);
    MakeCheck(server.BaseUrl());
    NetworkCheck::Speed = 0;
    NetworkCheck::RespTime = 100.0f;
    check->MissCounter = 2;
    Probe(12.0, true);
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_EQ(NetworkCheck::Speed, 0);
    EXPECT_EQ(NetworkCheck::RespTime, 100.0f);
    EXPECT_EQ(check->MissCounter, 2);
    // Back online, the next poll (within 1 s) probes.
    sdks.network->SetOnline(true);
    Probe(1.0, true);
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(NetworkCheck::Speed, 0);
    Probe(2.0, true);
    EXPECT_EQ(NetworkCheck::Speed, 1);
}

TEST_F(NetworkCheckTest, ARobotWaitsThreeSecondsForEachAnswer) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer);
    NetworkCheck& made = MakeCheck(server.BaseUrl());
    made.is_Robot = true;
    Probe(2.0 + 3.0 * 3 + 0.1, true);
    EXPECT_EQ(server.Connections(), 4);
}

// The threads of this process now.
size_t Threads() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// A name the system never answers for, until the test ends.
class SilentNames {
public:
    ~SilentNames() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Released = true;
        m_Release.notify_all();
    }
    HostLookup::Resolver Resolver() {
        return [this](const std::string&, std::string& error) {
            std::unique_lock<std::mutex> lock(m_Mutex);
            ++m_Asked;
            m_Release.wait(lock, [&] { return m_Released; });
            error = "released";
            return std::vector<std::string>{};
        };
    }
    int Asked() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Asked;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Release;
    bool m_Released = false;
    int m_Asked = 0;
};

// Ten minutes of game time as fast as the machine runs them, as a headless run does, against an
// address that never answers: a server that takes the connection and says nothing, and a name that is
// never found. Every probe misses, on its rhythm, and the client holds one fetch and two threads.
class NetworkCheckBurstTest : public NetworkCheckTest, public ::testing::WithParamInterface<int> {};

TEST_P(NetworkCheckBurstTest, TenMinutesUncappedAgainstAnAddressThatNeverAnswersKeepsTheThreadsBounded) {
    LocalHttpServer silent(LocalHttpServer::Mode::Silent);
    SilentNames names;
    const size_t before = Threads();
    struct Case {
        const char* what;
        std::string baseUrl;
        HostLookup::Resolver resolver;
    } cases[] = {{"a silent server", silent.BaseUrl(), nullptr},
                 {"a name never found", "http://probe.never-answers.invalid/", names.Resolver()}};
    const Case& c = cases[GetParam()];
    CurlWebClient::Options options;
    options.resolver = c.resolver;
    MakeCheck(c.baseUrl, options);
    size_t most = 0;
    size_t mostTransfers = 0;
    const int frames = 10 * 60 * 30 + 15;  // and half a second, past the last probe's wait
    for (int i = 0; i < frames; ++i) {
        Frames(1);
        if (i % 300 == 0) {
            most = std::max(most, Threads());
            mostTransfers = std::max(mostTransfers, web->Transfers());
        }
    }
    SCOPED_TRACE(c.what);
    EXPECT_LE(most, before + 2) << "the client's thread and its name lookup's";
    EXPECT_LE(mostTransfers, 1u);
    // A probe every 2 s after the first 2 s, all missed.
    EXPECT_EQ(check->MissCounter, 299);
    EXPECT_EQ(NetworkCheck::Speed, 0);
    if (c.resolver) {
        EXPECT_EQ(names.Asked(), 1) << "one lookup of the name, still waiting";
    }
}
INSTANTIATE_TEST_SUITE_P(SilentServerAndSilentName, NetworkCheckBurstTest, ::testing::Values(0, 1));

} // namespace
