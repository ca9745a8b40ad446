#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
class Engine;
}

// The game's process-wide state in one owner that lives and dies with the engine: the player record,
// the character, theme and power-up catalogues, the coin pool and the class-wide instances
// (GameManager::instance(), GS::Inst...). Each piece keeps the name game code reaches it by; the name
// asks the session of the current engine, so a new engine (the next test, a restart) begins without any
// of them, and nothing of the game outlives the engine that held it.
//
// A piece is a value of its own type, made on first use: a class keeps its state in a type private to
// its source file and names it nowhere else.
class GameSession final : public platform::EngineSystem {
public:
    ~GameSession() override;

    // The session of `engine`, made and installed when it has none.
    static GameSession& Of(platform::Engine& engine);
    // The current engine's session; none without an engine or before anything of the game was kept.
    static GameSession* Current();
    // The current engine's session, made when it has none; none without an engine.
    static GameSession* Ensure();

    // The session's one T, default-made on first use and destroyed with the session.
    template <class T>
    T& Get() {
        size_t slot = SlotOf<T>();
        if (m_Slots.size() <= slot) m_Slots.resize(slot + 1);
        if (!m_Slots[slot]) {
            m_Slots[slot] = std::make_shared<T>();
            m_Made.push_back(slot);
        }
        return *static_cast<T*>(m_Slots[slot].get());
    }
    // The session's one T, or none when nothing made it yet.
    template <class T>
    T* Find() const {
        size_t slot = SlotOf<T>();
        return slot < m_Slots.size() ? static_cast<T*>(m_Slots[slot].get()) : nullptr;
    }

    // Drops every piece, as a fresh start has none; for tests that play a restart within one engine.
    void Reset();

private:
    static size_t NextSlot();
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }

    std::vector<std::shared_ptr<void>> m_Slots;  // by SlotOf<T>()
    std::vector<size_t> m_Made;                  // slots in the order their pieces were made: they go in reverse
};

// A class-wide instance the game session keeps: it stands where a static Ref<T> would (`Inst = this`,
// `Inst.Get()`, `Inst->...`, `if (Inst)`) and reads none without a session or once the object is gone.
template <class T>
class SessionRef {
public:
    T* Get() const {
        GameSession* session = GameSession::Current();
        const Held* held = session ? session->Find<Held>() : nullptr;
        return held ? held->ref.Get() : nullptr;
    }
    T* operator->() const { return platform::Ref<T>(Get()).operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    SessionRef& operator=(T* object) {
        if (GameSession* session = GameSession::Ensure()) session->Get<Held>().ref = object;
        return *this;
    }
    void Reset() { *this = nullptr; }

private:
    struct Held {
        platform::Ref<T> ref;
    };
};

// A class-wide object the game session owns: it stands where a static std::unique_ptr<T> would
// (`pool = std::make_unique<T>(...)`, `pool->...`, `if (pool)`, `pool.reset()`).
template <class T>
class SessionPtr {
public:
    T* get() const {
        GameSession* session = GameSession::Current();
        const Held* held = session ? session->Find<Held>() : nullptr;
        return held ? held->owned.get() : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    SessionPtr& operator=(std::unique_ptr<T> object) {
        if (GameSession* session = GameSession::Ensure()) session->Get<Held>().owned = std::move(object);
        return *this;
    }
    void reset() {
        GameSession* session = GameSession::Current();
        if (Held* held = session ? session->Find<Held>() : nullptr) held->owned.reset();
    }

private:
    struct Held {
        std::unique_ptr<T> owned;
    };
};

// A class-wide value the game session keeps, starting at `initial` in every session: it stands where a
// static T would (`Speed = 0`, `if (Speed == 1)`, `float t = RespTime`).
template <class T>
class SessionValue {
public:
    explicit SessionValue(T initial) : m_Initial(std::move(initial)) {}

    T get() const {
        GameSession* session = GameSession::Current();
        const Held* held = session ? session->Find<Held>() : nullptr;
        return held && held->set ? held->value : m_Initial;
    }
    operator T() const { return get(); }
    SessionValue& operator=(T value) {
        if (GameSession* session = GameSession::Ensure()) session->Get<Held>() = {std::move(value), true};
        return *this;
    }

private:
    struct Held {
        T value{};
        bool set = false;
    };
    const T m_Initial;  // what every session starts with
};
