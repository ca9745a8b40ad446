/*
 * Plays a share by writing files. `Share` looks at the scripted outcome first: a cancel ends it
 * before anything is written, a failure skips the writing but is still logged as an error, and
 * otherwise the text file and then the optional image are written. The outcome stays in force for
 * later shares until it is changed.
 */
#include "sdk/sandbox/SandboxShareSheet.h"

#include "core/Log.h"
#include "settings/DataFile.h"

#include <system_error>

namespace platform {

namespace {

// Used for listing, showing and reading the outcome alike: a new Outcome needs a row here before a
// script can choose it.
const std::pair<SandboxShareSheet::Outcome, const char*> k_OutcomeNames[] = {
    {SandboxShareSheet::Outcome::Sent, "sent"},
    {SandboxShareSheet::Outcome::Cancelled, "cancelled"},
    {SandboxShareSheet::Outcome::Fail, "fail"},
};

} // namespace

// Counts up from 1 to the first free name: with share-1.txt and share-2.txt present it gives
// share-3.txt. A lookup that fails counts as free, which ends the loop.
std::filesystem::path SandboxShareSheet::NextTextFile() const {
    for (int number = 1;; ++number) {
        std::filesystem::path candidate = m_Folder / ("share-" + std::to_string(number) + ".txt");
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) return candidate;
    }
}

void SandboxShareSheet::Share(const ShareContent& content) {
    if (m_Outcome == Outcome::Cancelled) {
        Log::Info("Sandbox share sheet: the player closed it without sharing");
        return;
    }
    std::string error;
    std::filesystem::path textFile = m_Folder.empty() ? std::filesystem::path() : NextTextFile();
    std::string attachment;
    // The order of the tests keeps anything from being written without a folder or under a
    // scripted failure.
    bool sent = !m_Folder.empty() && m_Outcome != Outcome::Fail &&
                DataFile::Write(textFile, content.subject + "\n\n" + content.text + "\n", error);
    if (sent && !content.filePath.empty()) {
        std::filesystem::path image = textFile;
        image.replace_extension(".png");
        std::string bytes;
        sent = DataFile::Read(content.filePath, bytes, error) && DataFile::Write(image, bytes, error);
        attachment = " with " + image.filename().string();
    }
    if (!sent) {
        if (m_Folder.empty()) error = "there is no data folder";
        // Tested last, so the script is the reason given even when there is no folder either.
        if (m_Outcome == Outcome::Fail) error = "the script made it fail";
        Log::Error("Sandbox share sheet: nothing was shared ({})", error);
        return;
    }
    m_LastShared = textFile;
    Log::Info("Sandbox share sheet: shared \"{}\" as {}{}", content.subject, textFile.string(), attachment);
}

std::vector<SandboxKeys::Key> SandboxShareSheet::Keys() const {
    return {{"outcome", Alternatives(k_OutcomeNames), NameOf(k_OutcomeNames, m_Outcome)}};
}

// An empty optional stands for an unknown key; for the known one the answer is that of
// `ReadChoice`.
std::optional<bool> SandboxShareSheet::Assign(const std::string& key, const std::string& value) {
    if (key != "outcome") return std::nullopt;
    return ReadChoice(value, k_OutcomeNames, m_Outcome);
}

} // namespace platform
