/*
 * Plays a phone's share sheet by writing what is shared into a folder. Share puts the content on
 * show, Answer takes it off again, and on a yes Send writes the files. The answer comes from the
 * player's buttons or, with automatic answers on, from a timeline entry that OnInputPoll runs when
 * it is due.
 */
#include "sdk/sandbox/SandboxShareSheet.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "settings/DataFile.h"

#include <system_error>

namespace platform {

namespace {

const std::pair<SandboxShareSheet::Outcome, const char*> k_OutcomeNames[] = {
    {SandboxShareSheet::Outcome::Sent, "sent"},
    {SandboxShareSheet::Outcome::Cancelled, "cancelled"},
    {SandboxShareSheet::Outcome::Fail, "fail"},
};

} // namespace

// A headless run has nobody to press a button, so automatic answers start switched on there.
SandboxShareSheet::SandboxShareSheet(Engine& engine, std::filesystem::path folder)
    : m_Engine(engine), m_Folder(std::move(folder)), m_AutoAnswer(engine.Settings().headless) {}

// Pending entries capture this object, so they are dropped before it goes.
SandboxShareSheet::~SandboxShareSheet() { m_Timeline.Clear(); }

void SandboxShareSheet::OnInputPoll(Engine& engine) { m_Timeline.RunDue(engine); }

// Takes the lowest free number, so earlier shares are not overwritten: with share-1.txt and
// share-3.txt present it gives share-2.txt.
std::filesystem::path SandboxShareSheet::NextTextFile() const {
    for (int number = 1;; ++number) {
        std::filesystem::path candidate = m_Folder / ("share-" + std::to_string(number) + ".txt");
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) return candidate;
    }
}

void SandboxShareSheet::Share(const ShareContent& content) {
    m_Showing = content;
    uint64_t number = ++m_ShareNumber;
    if (!m_AutoAnswer) return;
    m_Timeline.After(m_Engine, m_LatencyFrames, [this, number] {
        // A newer share may have replaced this one during the wait; the number keeps the old entry
        // from answering it. The outcome is read now, not when the share began, and a scripted
        // failure still counts as sending, since Send makes it fail.
        if (m_Showing && m_ShareNumber == number) Answer(m_Outcome != Outcome::Cancelled);
    });
}

void SandboxShareSheet::Answer(bool send) {
    if (!m_Showing) return;
    // Taken off the sheet before anything is sent, so a second answer finds nothing to do.
    ShareContent content = std::move(*m_Showing);
    m_Showing.reset();
    if (!send) {
        Log::Info("Sandbox share sheet: the player closed it without sharing");
        return;
    }
    Send(content);
}

void SandboxShareSheet::Send(const ShareContent& content) {
    std::string error;
    std::filesystem::path textFile = m_Folder.empty() ? std::filesystem::path() : NextTextFile();
    std::string attachment;
    // The conditions run in order: with no folder or a scripted failure, no file is written.
    bool sent = !m_Folder.empty() && m_Outcome != Outcome::Fail &&
                DataFile::Write(textFile, content.subject + "\n\n" + content.text + "\n", error);
    if (sent && !content.filePath.empty()) {
        std::filesystem::path image = textFile;
        // The picture gets the text's number: share-4.txt goes with share-4.png. Its bytes are
        // copied as they are.
        image.replace_extension(".png");
        std::string bytes;
        sent = DataFile::Read(content.filePath, bytes, error) && DataFile::Write(image, bytes, error);
        attachment = " with " + image.filename().string();
    }
    if (!sent) {
        if (m_Folder.empty()) error = "there is no data folder";
        // Checked last, so the scripted failure is the reason logged even when the folder is
        // missing too.
        if (m_Outcome == Outcome::Fail) error = "the script made it fail";
        Log::Error("Sandbox share sheet: nothing was shared ({})", error);
        return;
    }
    m_LastShared = textFile;
    Log::Info("Sandbox share sheet: shared \"{}\" as {}{}", content.subject, textFile.string(), attachment);
}

std::vector<SandboxKeys::Key> SandboxShareSheet::Keys() const {
    return {{"outcome", Alternatives(k_OutcomeNames), NameOf(k_OutcomeNames, m_Outcome)},
            {"autoAnswer", "yes|no", YesNo(m_AutoAnswer)},
            {"latency", "FRAMES (1-600)", std::to_string(m_LatencyFrames)}};
}

// An unknown key gives none, while a known key with a refused value gives false and keeps its old
// setting.
std::optional<bool> SandboxShareSheet::Assign(const std::string& key, const std::string& value) {
    if (key == "outcome") return ReadChoice(value, k_OutcomeNames, m_Outcome);
    if (key == "autoAnswer") return ReadYesNo(value, m_AutoAnswer);
    if (key == "latency") return ReadFrames(value, m_LatencyFrames);
    return std::nullopt;
}

} // namespace platform
