#pragma once

#include "platform/core/Component.h"
#include "session/GameSession.h"

#include <cstdint>
#include <string>

// Probes a web address at a steady rhythm of real time and keeps two results for the game session:
// a response time and a speed flag. Nothing in the game reads them yet.
class NetworkCheck final : public platform::Component {
    PLATFORM_COMPONENT(NetworkCheck)
public:
    static SessionValue<float> RespTime;  // 0 after an answered probe, 100 after an unanswered one
    static SessionValue<int32_t> Speed;   // 1 (set on waking and by every answer); 0 after more than 2 misses in a row

    int32_t MissCounter = 0;      // unanswered probes in a row
    bool isPongReceived = false;  // the probe in flight has completed without an error
    bool is_Robot = false;        // waits longer for each answer
    std::string BaseURL;          // ends in "/"; the probe asks for BaseURL + "check"

    static constexpr float k_FirstWait = 2.0f;
    static constexpr float k_OfflineWait = 1.0f;
    static constexpr float k_AnswerWait = 2.0f;
    static constexpr float k_RobotAnswerWait = 3.0f;
    static constexpr int32_t k_AllowedMisses = 2;

    // The device reports some network reachability.
    static bool IsInternetConnection();

    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnWake() override;
    void OnStart() override;

private:
    static platform::Routine Probe(platform::Ref<NetworkCheck> self);
    static platform::Routine Request(platform::Ref<NetworkCheck> self);
    void Evaluate();
};
