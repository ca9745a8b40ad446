#pragma once

#include "sdk/ShareSheet.h"
#include "sdk/sandbox/SandboxKeys.h"

#include <filesystem>

namespace platform {

// A share sheet that "sends" to the data folder: each share becomes shared/share-N.txt (the subject,
// a blank line, the text) and, with an attachment, shared/share-N.png beside it; the log says where.
// A script can have the player cancel the sheet, or the writing fail.
class SandboxShareSheet final : public ShareSheet, public SandboxKeys {
public:
    enum class Outcome { Sent, Cancelled, Fail };

    // `folder` empty: nothing is ever written (the engine has no data folder).
    explicit SandboxShareSheet(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

    void Share(const ShareContent& content) override;

    // The text file of the last share sent, or empty.
    const std::filesystem::path& LastShared() const { return m_LastShared; }
    Outcome& GetOutcome() { return m_Outcome; }

    std::string Family() const override { return "share"; }
    std::vector<Key> Keys() const override;

protected:
    std::optional<bool> Assign(const std::string& key, const std::string& value) override;

private:
    std::filesystem::path NextTextFile() const;

    std::filesystem::path m_Folder;
    std::filesystem::path m_LastShared;
    Outcome m_Outcome = Outcome::Sent;
};

} // namespace platform
