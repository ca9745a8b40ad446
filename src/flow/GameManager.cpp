/*
 * Runs the game flow as a stack of states looked up by name. Enabling fills the name map from the
 * content's list and pushes the first entry, after which each frame ticks the top state alone.
 * Changes of state call Exit on the one leaving, then Enter on the one arriving, and touch the
 * stack last, so inside those calls topState() does not yet return the arriving state. Scene loads
 * take a separate path: the request is stored in two fields and read back when the delayed call
 * fires.
 */
#include "flow/GameManager.h"

#include "character/ConsumableDatabase.h"
#include "character/PlayerData.h"
#include "flow/AState.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "session/MenuHooks.h"

#include <nlohmann/json.hpp>

using platform::Log;

SessionRef<GameManager> GameManager::s_Instance;

void GameManager::OnEnable() {
    // The record has to exist before the rest of this method: its end dereferences it, and a state
    // entered on the way may read it.
    PlayerData::Create();
    s_Instance = this;
    // The shop and the store cover the menus while a payment is under way.
    MenuHooks::SetShowLoadingOverlay([](bool shown) {
        GameManager* manager = instance();
        if (platform::SceneObject* overlay = manager ? manager->preLoader.Get() : nullptr) overlay->SetActive(shown);
    });
    if (ConsumableDatabase* database = m_ConsumableDatabase.Get()) {
        database->Load();
    } else {
        Log::Write(platform::LogLevel::Error, "The game manager has no power-up catalogue", &Owner());
    }

    // Emptied first because emplace refuses a key that is present: names left from an earlier
    // enable would make every state look like a duplicate.
    m_StateDict.clear();
    if (states.empty()) return;
    for (const platform::Ref<AState>& entry : states) {
        AState* state = entry.Get();
        if (!state) {
            Log::Write(platform::LogLevel::Error, "A state of the game manager is missing", &Owner());
            continue;
        }
        state->manager = this;
        // Names must be unique; a second state with a name already taken is not registered.
        if (!m_StateDict.emplace(state->GetName(), entry).second) {
            Log::Error("Two states are named {}: the second is ignored", state->GetName());
        }
    }

    m_StateStack.clear();
    // Pushed by name, so it goes through the map like any later change. If the first entry is
    // missing, the stack stays empty and SwitchState refuses to act.
    if (AState* first = states[0].Get()) PushState(first->GetName());

    PlayerData* record = PlayerData::instance();
    // A rerun still enters and leaves the first state before "Game" takes its place. The flag is
    // then cleared, so it serves for one start only.
    if (record->isReRun) SwitchState("Game");
    record->isReRun = false;
}

void GameManager::OnFrame() {
    if (AState* top = topState()) top->Tick();
}

AState* GameManager::topState() const { return m_StateStack.empty() ? nullptr : m_StateStack.back().Get(); }

AState* GameManager::FindState(const std::string& stateName) const {
    auto it = m_StateDict.find(stateName);
    return it == m_StateDict.end() ? nullptr : it->second.Get();
}

void GameManager::PushState(const std::string& name) {
    AState* state = FindState(name);
    if (!state) {
        Log::Error("Can't find the state named {}", name);
        return;
    }
    if (m_StateStack.empty()) {
        state->Enter(nullptr);
    } else {
        AState* previous = topState();
        if (previous) previous->Exit(state);
        state->Enter(previous);
    }
    m_StateStack.emplace_back(state);
}

void GameManager::PopState() {
    if (m_StateStack.size() < 2) {
        Log::Error("Can't pop states, only one in stack.");
        return;
    }
    AState* leaving = m_StateStack.back().Get();
    // With three states on the stack this is index 1. The size check above guarantees that it
    // exists and that the bottom state is never popped.
    AState* below = m_StateStack[m_StateStack.size() - 2].Get();
    if (leaving) leaving->Exit(below);
    if (below) below->Enter(leaving);
    m_StateStack.pop_back();
}

void GameManager::SwitchState(const std::string& newState) {
    AState* state = FindState(newState);
    if (!state) {
        Log::Error("Can't find the state named {}", newState);
        return;
    }
    // The flow only switches once start-up has pushed a state; without one there is nothing to replace.
    if (m_StateStack.empty()) {
        Log::Error("Can't switch to {}, no state in stack.", newState);
        return;
    }
    AState* leaving = topState();
    if (leaving) leaving->Exit(state);
    state->Enter(leaving);
    // Overwrites the top, so the depth stays the same: A, B switched to C becomes A, C.
    m_StateStack.back() = state;
}

void GameManager::CustomeLoadScene(const std::string& name, platform::LoadMode mode) {
    scenename = name;
    _mode = mode;
    if (platform::SceneObject* overlay = preLoader.Get()) overlay->SetActive(true);
    CallAfter(GetEngine().Random().Range(0.5f, 1.0f), &GameManager::LOADScene);
}

void GameManager::LOADScene() { GetEngine().LoadScene(scenename, _mode); }

void GameManager::VisitRefs(platform::RefVisitor& visit) {
    visit(preLoader);
    visit(states);
    visit(m_ConsumableDatabase);
    visit(m_StateStack);
    for (auto& [name, state] : m_StateDict) visit(state);
}

void GameManager::Describe(nlohmann::ordered_json& out) const {
    nlohmann::ordered_json stack = nlohmann::ordered_json::array();
    for (const auto& entry : m_StateStack) {
        if (AState* state = entry.Get()) {
            stack.push_back(state->GetName());
        } else {
            // A null entry holds the place of a state that is gone, so positions in the output
            // match the stack.
            stack.push_back(nullptr);
        }
    }
    out["stateStack"] = std::move(stack);
}
