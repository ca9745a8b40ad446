#pragma once

#include "sdk/ShareSheet.h"
#include "sdk/sandbox/SandboxKeys.h"
#include "sdk/sandbox/SandboxTimeline.h"

#include <filesystem>
#include <optional>

namespace platform {

// A share sheet that "sends" to the data folder. A share first shows the player what goes out (the
// picture, the subject and the text) on the sandbox overlay's sheet, as a phone's share sheet does;
// sent, it becomes shared/share-N.txt (the subject, a blank line, the text) and, with an attachment,
// shared/share-N.png beside it; the log says where. In a headless run the sheet answers by itself a
// few frames later; a script can have the player cancel it, or the writing fail.
class SandboxShareSheet final : public ShareSheet, public SandboxKeys {
public:
    enum class Outcome { Sent, Cancelled, Fail };

    // `folder` empty: nothing is ever written (the engine has no data folder).
    SandboxShareSheet(Engine& engine, std::filesystem::path folder);
    ~SandboxShareSheet() override;

    void Share(const ShareContent& content) override;
    // The player's answer on the sheet: send, or close it; nothing while none is showing.
    void Answer(bool send);
    // What the sheet shows now, if it is showing.
    const std::optional<ShareContent>& Showing() const { return m_Showing; }

    // The text file of the last share sent, or empty.
    const std::filesystem::path& LastShared() const { return m_LastShared; }
    Outcome& GetOutcome() { return m_Outcome; }

    std::string Family() const override { return "share"; }
    std::vector<Key> Keys() const override;
    void OnInputPoll(Engine& engine) override;

protected:
    std::optional<bool> Assign(const std::string& key, const std::string& value) override;

private:
    std::filesystem::path NextTextFile() const;
    void Send(const ShareContent& content);

    Engine& m_Engine;
    std::filesystem::path m_Folder;
    std::filesystem::path m_LastShared;
    std::optional<ShareContent> m_Showing;
    uint64_t m_ShareNumber = 0;
    SandboxTimeline m_Timeline;
    Outcome m_Outcome = Outcome::Sent;
    bool m_AutoAnswer = false;
    int m_LatencyFrames = 3;
};

} // namespace platform
