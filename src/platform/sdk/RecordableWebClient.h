#pragma once

#include "sdk/WebClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Web GETs whose answers reach the game only at the start of a frame (the input poll), in the order
// they were asked for, so that the frame an answer arrives on can be recorded and played again. It
// forwards each request to a real client and tells an observer every answer it hands on; replaying,
// it asks nobody and hands on the answers it is given, at the frames they are given for.
class RecordableWebClient final : public WebClient {
public:
    // The n-th request of the run (from 0), answered with `status` and `error`.
    using AnswerObserver = std::function<void(uint64_t request, long status, const std::string& error)>;

    // Forwards to `real`; none: every request waits for an answer given by Answer.
    explicit RecordableWebClient(std::unique_ptr<WebClient> real);
    ~RecordableWebClient() override;

    std::shared_ptr<WebRequest> Get(const std::string& url) override;
    void SetObserver(AnswerObserver observer) { m_Observer = std::move(observer); }
    // Replaying: request `request` gets this answer at the next input poll.
    void Answer(uint64_t request, long status, std::string error);
    size_t Waiting() const { return m_Waiting.size(); }

    void OnInputPoll(Engine& engine) override;
    void OnShutdown(Engine& engine) override;

private:
    struct Pending {
        uint64_t index;
        std::shared_ptr<WebRequest> shown;  // what the game holds
        std::shared_ptr<WebRequest> real;   // none when replaying
    };
    struct Given {
        uint64_t index;
        long status;
        std::string error;
    };

    std::unique_ptr<WebClient> m_Real;
    std::vector<Pending> m_Waiting;
    std::vector<Given> m_Given;
    uint64_t m_Next = 0;
    AnswerObserver m_Observer;
};

} // namespace platform
