/*
 * Two coroutines work together through isPongReceived. Probe clears the flag, starts Request and
 * waits a fixed time; Request sets the flag when the web call ends, and Evaluate then turns it
 * into the miss count, Speed and RespTime. The verdict falls at the end of the wait, however early
 * the answer came.
 */
#include "services/NetworkCheck.h"

#include "platform/core/Engine.h"
#include "platform/sdk/NetworkReachability.h"
#include "platform/sdk/WebClient.h"

#include <nlohmann/json.hpp>

SessionValue<float> NetworkCheck::RespTime{0.0f};
SessionValue<int32_t> NetworkCheck::Speed{1};

namespace {

// A fixed mark for a miss: no time is measured, and Evaluate stores either 0 or this.
constexpr float k_MissedResponseTime = 100.0f;

} // namespace

bool NetworkCheck::IsInternetConnection() {
    platform::Engine* engine = platform::Engine::TryCurrent();
    return engine && platform::NetworkReachability::IsReachable(*engine);
}

void NetworkCheck::OnWake() { Speed = 1; }

void NetworkCheck::OnStart() { StartRoutine(Probe(platform::Ref<NetworkCheck>(this))); }

// Takes a Ref and fetches the component again after each wait, because the component may be gone
// by then.
platform::Routine NetworkCheck::Probe(platform::Ref<NetworkCheck> self) {
    co_await platform::RealSeconds{k_FirstWait};
    for (;;) {
        NetworkCheck* check = self.Get();
        if (!check) co_return;
        // Being offline is not a miss: no request goes out, and the counter and both results keep
        // their last values.
        if (!IsInternetConnection()) {
            co_await platform::RealSeconds{k_OfflineWait};
            continue;
        }
        // Cleared before the request starts, or the previous probe's answer would count for this
        // one.
        check->isPongReceived = false;
        check->StartRoutine(Request(self));
        co_await platform::RealSeconds{check->is_Robot ? k_RobotAnswerWait : k_AnswerWait};
        if (NetworkCheck* evaluated = self.Get()) evaluated->Evaluate();
    }
}

// An answer that comes after its probe's wait counts for the probe in flight then.
platform::Routine NetworkCheck::Request(platform::Ref<NetworkCheck> self) {
    NetworkCheck* check = self.Get();
    if (!check) co_return;
    platform::WebClient* web = platform::WebClient::Of(check->GetEngine());
    if (!web) {
        check->isPongReceived = false;
        co_return;
    }
    auto request = web->Get(check->BaseURL + "check");
    while (!request->IsDone()) co_await platform::NextFrame{};
    // A completed request without an error is enough; the content of the answer isn't looked at.
    if (NetworkCheck* answered = self.Get()) answered->isPongReceived = request->Error().empty();
}

void NetworkCheck::Evaluate() {
    if (isPongReceived) {
        Speed = 1;
        MissCounter = 0;
        RespTime = 0.0f;
        return;
    }
    ++MissCounter;
    // With 2 misses allowed, the first and second leave Speed alone and the third (3 > 2) sets it
    // to 0. One answer starts the count again.
    if (MissCounter > k_AllowedMisses) Speed = 0;
    RespTime = k_MissedResponseTime;
}

void NetworkCheck::Describe(nlohmann::ordered_json& out) const {
    out["BaseURL"] = BaseURL;
    out["MissCounter"] = MissCounter;
    out["isPongReceived"] = isPongReceived;
    out["Speed"] = Speed.get();
    out["RespTime"] = RespTime.get();
}
