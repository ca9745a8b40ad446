/*
 * Finds or installs the current engine's session, numbers the piece types and destroys the pieces
 * newest first, so that a piece goes before those that were made earlier.
 */
#include "session/GameSession.h"

#include "platform/core/Engine.h"

GameSession::~GameSession() { Reset(); }

GameSession& GameSession::Of(platform::Engine& engine) {
    if (GameSession* session = engine.FindSystem<GameSession>()) return *session;
    return engine.AddSystem(std::make_unique<GameSession>());
}

GameSession* GameSession::Current() {
    platform::Engine* engine = platform::Engine::TryCurrent();
    return engine ? engine->FindSystem<GameSession>() : nullptr;
}

GameSession* GameSession::Ensure() {
    platform::Engine* engine = platform::Engine::TryCurrent();
    return engine ? &Of(*engine) : nullptr;
}

void GameSession::Reset() {
    // A piece's destructor may still ask the session for another piece, even make one: take each out first.
    while (!m_Made.empty()) {
        size_t slot = m_Made.back();
        m_Made.pop_back();
        std::shared_ptr<void> piece = std::move(m_Slots[slot]);
        piece.reset();
    }
}

// Called once per type, by the static in SlotOf, so a type keeps its number across all sessions of
// the process.
size_t GameSession::NextSlot() {
    static size_t next = 0;
    return next++;
}
