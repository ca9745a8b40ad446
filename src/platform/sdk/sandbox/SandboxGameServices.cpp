/*
 * Plays a phone's game services inside the process: sign-in with a consent panel, best scores for
 * each leaderboard, and the state of a leaderboard screen. Initialize must come before Activate,
 * and Activate before a sign-in can succeed; reporting scores and showing a board need that
 * sign-in. Delayed answers wait in the timeline until OnInputPoll runs those that are due. Consent
 * and scores are loaded on construction and written back when they are set, and the keys script
 * how the next calls turn out.
 */
#include "sdk/sandbox/SandboxGameServices.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "sdk/NetworkReachability.h"
#include "settings/DataFile.h"
#include "settings/Json.h"

#include <algorithm>

namespace platform {

namespace {

// Keys and Assign both use these tables, so the words offered and the words accepted stay the
// same.
const std::pair<SandboxGameServices::SignIn, const char*> k_SignInNames[] = {
    {SandboxGameServices::SignIn::Accept, "accept"},
    {SandboxGameServices::SignIn::Cancel, "cancel"},
    {SandboxGameServices::SignIn::Fail, "fail"},
};

const std::pair<SandboxGameServices::Installed, const char*> k_InstalledNames[] = {
    {SandboxGameServices::Installed::Yes, "yes"},
    {SandboxGameServices::Installed::No, "no"},
    {SandboxGameServices::Installed::Error, "error"},
};

const std::pair<bool, const char*> k_ReportNames[] = {{true, "ok"}, {false, "fail"}};

} // namespace

SandboxGameServices::SandboxGameServices(Engine& engine, std::filesystem::path file)
    : m_Engine(engine), m_File(std::move(file)) {
    // A headless run has no player to press the panel's buttons, so consent is answered by itself
    // there unless the autoAnswer key changes that.
    m_Behaviour.autoAnswer = engine.Settings().headless;
    Load();
}

void SandboxGameServices::Initialize(const GameServicesConfig& config) {
    m_Config = config;
    m_Initialized = true;
}

void SandboxGameServices::SetDebugLog(bool on) { m_DebugLog = on; }

void SandboxGameServices::Activate() {
    if (!m_Initialized) {
        Log::Error("Sandbox game services: activated before they were initialised");
        return;
    }
    m_Activated = true;
    if (m_DebugLog) Log::Info("Sandbox game services: active as the social platform");
}

bool SandboxGameServices::Online() const { return NetworkReachability::IsReachable(m_Engine); }

void SandboxGameServices::Later(std::function<void()> answer) {
    m_Timeline.After(m_Engine, m_Behaviour.latencyFrames, std::move(answer));
}

// Joins the caller to the list of waiting answers, which the next FinishSignIn empties with one
// result for all. Consent kept from an earlier run makes the sign-in silent: online and active, it
// succeeds without a panel unless signIn is set to fail. A player already signed in succeeds even
// then, but still gets a failure while offline.
void SandboxGameServices::Authenticate(Answer answer) {
    m_SignInAnswers.push_back(std::move(answer));
    if (!m_Activated || !Online() || m_SignedIn || m_Consented) {
        // Answered without asking the player: refused while inactive or offline, else silent.
        bool success = m_Activated && Online() && (m_SignedIn || m_Behaviour.signIn != SignIn::Fail);
        Later([this, success] { FinishSignIn(success, success ? "accepted (silently)" : "failed"); });
        return;
    }
    // A request made while the panel is open has already joined the list, and is settled by the
    // same press.
    if (m_ConsentShowing) return;
    m_ConsentShowing = true;
    uint64_t number = ++m_ConsentNumber;
    if (m_Behaviour.autoAnswer) {
        Later([this, number] {
            // If panel 1 is answered by hand and panel 2 opens before the delayed answer to 1 is
            // due, that answer holds number 1 while the count is 2, so it leaves panel 2 alone.
            if (number != m_ConsentNumber || !m_ConsentShowing) return;
            // Only Cancel refuses here; Fail goes through as a yes, and AnswerConsent turns it
            // into a failure.
            AnswerConsent(m_Behaviour.signIn != SignIn::Cancel);
        });
    }
}

void SandboxGameServices::AnswerConsent(bool accept) {
    if (!m_ConsentShowing) return;
    // Lowered before the answers run, so a callback that calls Authenticate again can open a new
    // panel.
    m_ConsentShowing = false;
    if (!accept) {
        FinishSignIn(false, "cancelled");
    } else if (m_Behaviour.signIn == SignIn::Fail || !Online()) {
        FinishSignIn(false, "failed");
    } else {
        m_Consented = true;
        Save();
        FinishSignIn(true, "accepted");
    }
}

void SandboxGameServices::FinishSignIn(bool success, const char* how) {
    if (success) m_SignedIn = true;
    Log::Info("Sandbox game services: sign-in {}", how);
    // Taken out of the member first: a callback may call Authenticate, which appends to the member
    // and would otherwise disturb this loop.
    std::vector<Answer> answers = std::move(m_SignInAnswers);
    m_SignInAnswers.clear();
    for (Answer& answer : answers) {
        if (answer) answer(success);
    }
}

// The outcome is decided and the score saved at once; only the answer is delayed, so going offline
// in between does not change it.
void SandboxGameServices::ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) {
    bool success = m_SignedIn && Online() && m_Behaviour.reportsSucceed && !leaderboardId.empty();
    if (success) {
        // The first score is stored as it is, even a negative one. After that only a higher one
        // counts: with a best of 120, a report of 90 leaves 120 and one of 150 replaces it, and
        // both are answered with success.
        int64_t& best = m_Scores[leaderboardId].try_emplace(k_PlayerName, score).first->second;
        best = std::max(best, score);
        Save();
    }
    Later([answer = std::move(answer), success] {
        if (answer) answer(success);
    });
}

void SandboxGameServices::ShowLeaderboard(const std::string& leaderboardId) {
    if (!m_SignedIn) {
        Log::Info("Sandbox game services: the leaderboard screen needs a signed-in player");
        return;
    }
    m_LeaderboardShown = leaderboardId;
    m_LeaderboardShowing = true;
}

void SandboxGameServices::CloseLeaderboard() { m_LeaderboardShowing = false; }

LaunchIntentAnswer SandboxGameServices::LaunchIntentForPackage(const std::string& packageName) {
    if (m_Behaviour.installed == Installed::Error) {
        return {false, "SecurityException: the package manager refused the query for " + packageName};
    }
    // An app that is not installed gives false with an empty error, which sets it apart from the
    // refused query above.
    return {m_Behaviour.installed == Installed::Yes && packageName == k_AppPackage, {}};
}

std::vector<SandboxGameServices::Row> SandboxGameServices::Scores(const std::string& leaderboardId) const {
    std::vector<Row> rows;
    auto board = m_Scores.find(leaderboardId);
    if (board == m_Scores.end()) return rows;
    for (const auto& [player, score] : board->second) rows.push_back({player, score});
    // Highest first; players with equal scores keep the order in which the board lists them.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    return rows;
}

SandboxGameServices::View SandboxGameServices::GetView() const {
    View view;
    view.consentShowing = m_ConsentShowing;
    view.leaderboardShowing = m_LeaderboardShowing;
    if (!m_LeaderboardShowing) return view;  // the overlay asks every frame: nothing to copy
    view.leaderboardId = m_LeaderboardShown;
    auto named = m_LeaderboardNames.find(m_LeaderboardShown);
    // A board that was given no name is shown under its id.
    view.leaderboardName = named == m_LeaderboardNames.end() ? m_LeaderboardShown : named->second;
    view.rows = Scores(m_LeaderboardShown);
    return view;
}

void SandboxGameServices::NameLeaderboard(const std::string& leaderboardId, std::string name) {
    m_LeaderboardNames[leaderboardId] = std::move(name);
}

void SandboxGameServices::OnInputPoll(Engine& engine) { m_Timeline.RunDue(engine); }

void SandboxGameServices::Load() {
    // No file yet is an ordinary first start and is passed over without a warning.
    if (m_File.empty() || !std::filesystem::exists(m_File)) return;
    std::string text;
    std::string error;
    std::optional<Json::Value> stored;
    if (DataFile::Read(m_File, text, error)) stored = Json::Parse(text, &error);
    if (!stored || !stored->is_object()) {
        Log::Warning("Sandbox game services: {} is unreadable ({}); starting with no scores", m_File.string(), error);
        return;
    }
    Json::Read(*stored, "consented", m_Consented);
    const Json::Value& boards = (*stored)["leaderboards"];
    if (!boards.is_object()) return;
    for (auto board = boards.begin(); board != boards.end(); ++board) {
        if (!board.value().is_object()) continue;
        for (auto entry = board.value().begin(); entry != board.value().end(); ++entry) {
            // An entry that is not a whole number is skipped by itself, and the rest of the board
            // is still read.
            if (entry.value().is_number_integer()) m_Scores[board.key()][entry.key()] = entry.value().get<int64_t>();
        }
    }
}

// Writes consent and all boards anew each time. Being signed in is not stored, so each run has to
// call Authenticate again. With an empty path everything stays in memory, and a failed write is
// only logged, leaving the scores in memory as they were.
void SandboxGameServices::Save() const {
    if (m_File.empty()) return;
    Json::Value stored = Json::Value::object();
    stored["consented"] = m_Consented;
    Json::Value boards = Json::Value::object();
    for (const auto& [board, players] : m_Scores) {
        Json::Value entries = Json::Value::object();
        for (const auto& [player, score] : players) entries[player] = score;
        boards[board] = std::move(entries);
    }
    stored["leaderboards"] = std::move(boards);
    std::string error;
    if (!DataFile::Replace(m_File, Json::Write(stored), error)) {
        Log::Error("Sandbox game services: the scores could not be kept: {}", error);
    }
}

std::vector<SandboxKeys::Key> SandboxGameServices::Keys() const {
    return {
        {"signIn", Alternatives(k_SignInNames), NameOf(k_SignInNames, m_Behaviour.signIn)},
        {"installed", Alternatives(k_InstalledNames), NameOf(k_InstalledNames, m_Behaviour.installed)},
        {"reports", Alternatives(k_ReportNames), NameOf(k_ReportNames, m_Behaviour.reportsSucceed)},
        {"latency", "FRAMES (1-600)", std::to_string(m_Behaviour.latencyFrames)},
        {"autoAnswer", "yes|no", YesNo(m_Behaviour.autoAnswer)},
    };
}

// An empty result means the key is not one of these; otherwise the reader's own result is passed
// on. A key added here needs its entry in Keys too, or it will not be listed.
std::optional<bool> SandboxGameServices::Assign(const std::string& key, const std::string& value) {
    if (key == "signIn") {
        return ReadChoice(value, k_SignInNames, m_Behaviour.signIn);
    }
    if (key == "installed") {
        return ReadChoice(value, k_InstalledNames, m_Behaviour.installed);
    }
    if (key == "reports") {
        return ReadChoice(value, k_ReportNames, m_Behaviour.reportsSucceed);
    }
    if (key == "latency") {
        return ReadFrames(value, m_Behaviour.latencyFrames);
    }
    if (key == "autoAnswer") {
        return ReadYesNo(value, m_Behaviour.autoAnswer);
    }
    return std::nullopt;
}

} // namespace platform
