#include "sdk/RecordableWebClient.h"
#include "support/EngineTest.h"

#include <tuple>

namespace {

using namespace platform;

// A web client whose requests are answered when the test says, as if from another thread.
class HeldWebClient final : public WebClient {
public:
    std::shared_ptr<WebRequest> Get(const std::string& url) override {
        requests.push_back(std::make_shared<WebRequest>(url));
        return requests.back();
    }
    std::vector<std::shared_ptr<WebRequest>> requests;
};

using Heard = std::tuple<uint64_t, long, std::string>;

class RecordableWebClientTest : public testing_support::EngineTest {};

TEST_F(RecordableWebClientTest, AnswersReachTheGameAtTheNextFrameInTheOrderAsked) {
    auto held = std::make_unique<HeldWebClient>();
    HeldWebClient& real = *held;
    auto& web = static_cast<RecordableWebClient&>(engine().AddSystem<WebClient>(std::make_unique<RecordableWebClient>(std::move(held))));
    std::vector<Heard> heard;
    web.SetObserver([&](uint64_t request, long status, const std::string& error) { heard.emplace_back(request, status, error); });
    auto first = web.Get("https://a.invalid/");
    auto second = web.Get("https://b.invalid/");
    ASSERT_EQ(real.requests.size(), 2u);
    real.requests[1]->Complete(0, "no route");
    real.requests[0]->Complete(200, "");
    // Answered on the other thread, not yet seen by the game.
    EXPECT_FALSE(first->IsDone());
    EXPECT_FALSE(second->IsDone());
    Frames(1);
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(second->Error(), "no route");
    EXPECT_EQ(heard, (std::vector<Heard>{{0, 200, ""}, {1, 0, "no route"}}));
    EXPECT_EQ(web.Waiting(), 0u);
}

TEST_F(RecordableWebClientTest, ReplayingItGivesTheAnswersItIsHandedAndAsksNobody) {
    auto& web = static_cast<RecordableWebClient&>(engine().AddSystem<WebClient>(std::make_unique<RecordableWebClient>(nullptr)));
    auto first = web.Get("https://a.invalid/");
    auto second = web.Get("https://b.invalid/");
    web.Answer(1, 503, "busy");
    Frames(3);
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(second->StatusCode(), 503);
    EXPECT_EQ(second->Error(), "busy");
    // An answer for a request the run never made is a replay that went astray: said, and dropped.
    web.Answer(9, 200, "");
    Frames(1);
    EXPECT_TRUE(log().Contains("request 9"));
    EXPECT_EQ(web.Waiting(), 1u);
}

} // namespace
