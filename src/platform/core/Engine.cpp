/*
 * Drives one process-wide engine: it owns the scenes and systems, advances time, and calls the
 * component hooks in a fixed order each frame. Activity changes feed sorted hook lists and a start
 * queue, which the frame loop settles and drains at set points, so hooks may enable, disable or
 * create things during a pass. Destroy, LoadScene and UnloadScene only queue a request; it is
 * carried out near the end of the frame, destruction before scene changes. Queues that outlive a
 * hook call hold Refs and check them again before use, since a hook may have removed what they
 * name.
 */
#include "core/Engine.h"

#include "core/Log.h"
#include "core/ObjectCopier.h"
#include "core/RoutineRunner.h"
#include "core/Scene.h"
#include "core/SceneObject.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
// Used when a headless run sets no clockStart, so such runs all begin at the same local time.
constexpr LocalDateTime k_HeadlessClockStart{2026, 6, 1, 12, 0, 0};
// Matches the initial value of the index fields in Component, so a new component counts as
// unlisted. Both markers are negative and can't be mistaken for a position in items.
constexpr int32_t k_NotListed = -1;
// The component sits in the list's pending part and has no position yet.
constexpr int32_t k_Pending = -2;
// Tolerance when comparing accumulated time with whole physics steps.
constexpr double k_StepEpsilon = 1e-6;
}

Engine* Engine::s_Current = nullptr;

// Leaves the engine with a live, empty active scene, so CreateObject works before the first load.
Engine::Engine(EngineSettings settings) : m_Settings(std::move(settings)) {
    if (s_Current) {
        std::fprintf(stderr, "fatal: a second engine was created while one is still running\n");
        std::abort();
    }
    // Set before the scenes are built, so Current() already works for code their construction
    // runs.
    s_Current = this;
    if (m_Settings.clockStart) {
        m_Clock.StartAt(*m_Settings.clockStart, 0.0);
    } else if (m_Settings.headless) {
        m_Clock.StartAt(k_HeadlessClockStart, 0.0);
    }
    m_KeptScene = std::make_unique<Scene>(*this, "KeptAcrossLoads", Scene::Kind::Kept);
    m_KeptScene->m_Live = true;
    m_TemplateLibrary = std::make_unique<Scene>(*this, "Templates", Scene::Kind::Templates);
    m_Scenes.push_back(std::make_unique<Scene>(*this, "Untitled", Scene::Kind::Loaded));
    m_Scenes.back()->m_Live = true;
    m_ActiveScene = m_Scenes.back().get();
}

// Scenes go before systems, so hooks that run during teardown can still reach every system.
Engine::~Engine() {
    // Objects made by hooks from here on land in the kept scene, which outlives the loaded ones
    // being removed below.
    m_ActiveScene = m_KeptScene.get();
    while (!m_Scenes.empty()) {
        m_Scenes.back()->DestroyAll();
        m_Scenes.pop_back();
    }
    m_KeptScene->DestroyAll();
    m_TemplateLibrary->DestroyAll();
    // Every system hears OnShutdown while all of them still exist; only then are they destroyed.
    for (size_t i = m_Systems.size(); i-- > 0;) m_Systems[i]->OnShutdown(*this);
    // Last added goes first; one being destroyed is no longer found by the others.
    while (!m_Systems.empty()) {
        std::unique_ptr<EngineSystem> last = std::move(m_Systems.back());
        m_Systems.pop_back();
        // The entry is set to null rather than erased, so the other entries keep their positions.
        std::replace(m_SystemsById.begin(), m_SystemsById.end(), last.get(), static_cast<EngineSystem*>(nullptr));
        last.reset();
    }
    // Cleared last, because hooks and system destructors above may still call Current().
    s_Current = nullptr;
}

Engine& Engine::Current() {
    if (!s_Current) {
        std::fprintf(stderr, "fatal: the engine was used before it was created\n");
        std::abort();
    }
    return *s_Current;
}

// The counter belongs to the process, not to an engine, so ids run 0, 1, 2 and don't restart with
// a later engine.
size_t Engine::NextSystemId() {
    static size_t next = 0;
    return next++;
}

// ---- Frame loop ----

void Engine::RunFrames(int count) {
    // The quit flag is read between frames, so a frame in which a quit is asked for still runs to
    // its end.
    for (int i = 0; i < count && !m_QuitRequested; ++i) RunFrame(m_Settings.frameTime);
}

// Systems are walked by index: a hook may add one (the game's state is kept in a system made on first use).
void Engine::RunFrame(float unscaledDelta) {
    BeginFrame(unscaledDelta);
    for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->OnInputPoll(*this);
    RunPhysicsSteps();
    // RunPhysicsSteps starts components itself only when a step is due; this call covers frames
    // without a step and components enabled during the steps.
    RunPendingStarts();
    RunFrameHooks();
    m_Routines.ResumeFrameWaiters();
    for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->OnTweens(*this);
    for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->OnRender(*this);
    m_Routines.ResumeEndOfFrameWaiters();
    // Objects destroyed during the frame stay in place through rendering and the end-of-frame
    // routines, and go before any scene change is applied.
    ProcessDestruction();
    ApplySceneRequests();
    for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->OnFrameEnd(*this);
}

// Game time is capped first and scaled second; real time is neither. With maxDelta 0.1 and
// timeScale 2, a frame of 0.5 s adds 0.2 s to time and 0.5 s to realTime. A negative delta counts
// as zero.
void Engine::BeginFrame(float unscaledDelta) {
    unscaledDelta = std::max(unscaledDelta, 0.0f);
    ++m_Time.frame;
    m_Time.unscaledDelta = unscaledDelta;
    m_Time.delta = std::min(unscaledDelta, m_Time.maxDelta) * m_Time.timeScale;
    m_Time.time += m_Time.delta;
    m_Time.realTime += unscaledDelta;
    m_Routines.SetClocks(m_Time.frame, m_Time.time, m_Time.realTime);
}

// Zero stops game time and with it the physics steps, while realTime goes on; a negative scale
// becomes zero.
void Engine::SetTimeScale(float scale) {
    m_Time.timeScale = std::max(scale, 0.0f);
}

void Engine::RunPhysicsSteps() {
    m_PhysicsAccumulator += m_Time.delta;
    if (m_PhysicsAccumulator + k_StepEpsilon < m_Time.fixedStep) return;
    // Components already waiting get OnStart before the first step of this frame.
    RunPendingStarts();
    float frameDelta = m_Time.delta;
    m_Time.inPhysicsStep = true;
    // Code that reads the frame's delta inside a step must see the fixed step; the frame's own
    // value is put back after the loop.
    m_Time.delta = m_Time.fixedStep;
    while (m_PhysicsAccumulator + k_StepEpsilon >= m_Time.fixedStep) {
        m_PhysicsAccumulator -= m_Time.fixedStep;
        ++m_PhysicsSteps;
        // Settling before each step lets a component enabled in one step take part from the next
        // one.
        Settle(m_PhysicsList, &Component::m_PhysicsIndex);
        for (size_t i = 0; i < m_PhysicsList.items.size(); ++i) {
            if (Component* component = m_PhysicsList.items[i]) component->OnPhysicsStep();
        }
        for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->OnPhysicsStep(*this, m_Time.fixedStep);
        m_Routines.ResumePhysicsStepWaiters();
    }
    // The tolerance can let a step run slightly early and leave the remainder just below zero:
    // 0.0199995 minus 0.02 becomes 0 here.
    m_PhysicsAccumulator = std::max(m_PhysicsAccumulator, 0.0);
    m_Time.delta = frameDelta;
    m_Time.inPhysicsStep = false;
}

void Engine::RunPendingStarts() {
    // Starting a component may enable others; they start in the same pass.
    while (!m_StartQueue.empty()) {
        m_StartWork.clear();
        // The batch is swapped out, so a hook that queues another start appends to m_StartQueue
        // and not to the list being walked.
        std::swap(m_StartWork, m_StartQueue);
        for (const Ref<Component>& ref : m_StartWork) {
            Component* component = ref.Get();
            if (!component) continue;
            // Cleared before the checks, so a component skipped here because it is disabled can be
            // queued again when it is next enabled.
            component->m_StartQueued = false;
            if (component->m_Started || !component->m_Activated) continue;
            // Set before the hook, so a component that turns itself off and on in OnStart isn't
            // queued a second time.
            component->m_Started = true;
            component->OnStart();
        }
    }
    m_StartWork.clear();
}

void Engine::RunFrameHooks() {
    Settle(m_FrameList, &Component::m_FrameIndex);
    // Entries can turn null during the pass when a hook disables another component; the list
    // doesn't grow, since new ones wait in pending.
    for (size_t i = 0; i < m_FrameList.items.size(); ++i) {
        if (Component* component = m_FrameList.items[i]) component->OnFrame();
    }
}

// ---- Hook lists ----

void Engine::ComponentEnabled(Component& component) {
    if (component.m_Callbacks.frame) Enlist(m_FrameList, component, component.m_FrameIndex);
    if (component.m_Callbacks.physicsStep) Enlist(m_PhysicsList, component, component.m_PhysicsIndex);
    // The two flags keep a component from being queued twice or started again after it is
    // re-enabled.
    if (component.m_Callbacks.start && !component.m_Started && !component.m_StartQueued) {
        component.m_StartQueued = true;
        m_StartQueue.emplace_back(&component);
    }
}

// An entry in the start queue is left alone; RunPendingStarts drops it if the component is still
// inactive by then.
void Engine::ComponentDisabled(Component& component) {
    Delist(m_FrameList, component, component.m_FrameIndex);
    Delist(m_PhysicsList, component, component.m_PhysicsIndex);
}

void Engine::Enlist(HookList& list, Component& component, int32_t& index) {
    if (index != k_NotListed) return;
    // Joins the list at the next settle, so a component enabled during a pass waits for the next one.
    list.pending.push_back(&component);
    index = k_Pending;
}

void Engine::Delist(HookList& list, Component& component, int32_t& index) {
    if (index == k_NotListed) return;
    if (index == k_Pending) {
        auto it = std::find(list.pending.begin(), list.pending.end(), &component);
        if (it != list.pending.end()) list.pending.erase(it);
    } else {
        // A hole is left instead of erasing, so a pass in progress and the stored indexes stay
        // valid: removing B from A, B, C gives A, null, C, and C keeps index 2.
        list.items[static_cast<size_t>(index)] = nullptr;
        ++list.holes;
    }
    index = k_NotListed;
}

// Closes the holes, merges the pending components in creation order and renumbers. Sequences 1,
// null, 7 with 9 and 4 pending become 1, 4, 7, 9 at indexes 0 to 3. It moves entries, so it must
// not run while the same list is being walked.
void Engine::Settle(HookList& list, int32_t Component::*index) {
    if (list.holes == 0 && list.pending.empty()) return;
    auto bySequence = [](const Component* a, const Component* b) { return a->m_Sequence < b->m_Sequence; };
    // Holes must go before the merge, whose comparison dereferences every entry. Removing them
    // keeps the rest sorted, as the merge requires.
    if (list.holes > 0) {
        list.items.erase(std::remove(list.items.begin(), list.items.end(), nullptr), list.items.end());
        list.holes = 0;
    }
    if (!list.pending.empty()) {
        std::sort(list.pending.begin(), list.pending.end(), bySequence);
        list.scratch.clear();
        std::merge(list.items.begin(), list.items.end(), list.pending.begin(), list.pending.end(),
                   std::back_inserter(list.scratch), bySequence);
        std::swap(list.items, list.scratch);
        list.pending.clear();
    }
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->*index = static_cast<int32_t>(i);
}

// ---- Objects ----

SceneObject& Engine::CreateObject(std::string name, Scene* scene) {
    // Without a scene the object goes to the active one, which during a load is the scene being
    // built.
    Scene& target = scene ? *scene : *m_ActiveScene;
    target.m_Roots.push_back(std::make_unique<SceneObject>(*this, target, std::move(name)));
    SceneObject& object = *target.m_Roots.back();
    if (object.ComputeActiveInHierarchy()) object.PropagateActivity(true);
    return object;
}

SceneObject& Engine::CreateObject(std::string name, SceneObject& parent) {
    // Made as a root of the parent's scene first, so parent and child share a scene before they
    // are linked.
    SceneObject& object = CreateObject(std::move(name), &parent.GetScene());
    object.SetParent(&parent, false);
    return object;
}

SceneObject& Engine::Copy(const SceneObject& original, SceneObject* parent) {
    return CopyInto(original, parent, nullptr, nullptr);
}

SceneObject& Engine::Copy(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                          SceneObject* parent) {
    return CopyInto(original, parent, &position, &rotation);
}

// Position and rotation come together or not at all: only position is tested before both are read.
// Without a parent the copy goes to the active scene, wherever the original lives.
SceneObject& Engine::CopyInto(const SceneObject& original, SceneObject* parent, const glm::vec3* position,
                              const glm::quat* rotation) {
    Scene& scene = parent ? parent->GetScene() : *m_ActiveScene;
    ObjectCopier copier;
    std::unique_ptr<SceneObject> copy = copier.CopyTree(original, scene);
    SceneObject& placed = *copy;
    if (parent) {
        // Linked by hand, so that no activity change reaches the copy until it has been placed.
        placed.m_Parent = parent;
        parent->m_Children.push_back(std::move(copy));
    } else {
        scene.m_Roots.push_back(std::move(copy));
    }
    // Placed before it wakes, so its hooks see where it is.
    if (position) placed.GetTransform().SetPositionAndRotation(*position, *rotation);
    if (placed.ComputeActiveInHierarchy()) placed.PropagateActivity(true);
    return placed;
}

void Engine::Destroy(SceneObject& object, float delay) {
    if (delay > 0.0f) {
        // The delay is in game time, so it stands still at time scale zero. Asked for at time 10
        // with a delay of 2, the object goes in the first frame whose time reaches 12.
        m_DelayedDestroys.push_back({Ref<SceneObject>(object), m_Time.time + delay});
        return;
    }
    if (object.m_DestroyPending) return;
    object.m_DestroyPending = true;
    m_DestroyObjects.emplace_back(object);
}

void Engine::Destroy(Component& component) {
    // Each object relies on its Transform, so it is refused here and leaves only with its object.
    if (&component == &component.Owner().GetTransform()) {
        Log::Write(LogLevel::Error, "A Transform can't be destroyed on its own; destroy the object", &component.Owner());
        return;
    }
    if (component.m_DestroyPending) return;
    component.m_DestroyPending = true;
    m_DestroyComponents.emplace_back(component);
}

void Engine::ProcessDestruction() {
    if (!m_DelayedDestroys.empty()) {
        auto due = [&](const DelayedDestroy& entry) { return !entry.object || m_Time.time >= entry.at; };
        // Due objects move to the normal queue first; the same test then erases their entries,
        // along with those whose object is already gone.
        for (const DelayedDestroy& entry : m_DelayedDestroys) {
            if (SceneObject* object = entry.object.Get(); object && m_Time.time >= entry.at) Destroy(*object);
        }
        m_DelayedDestroys.erase(std::remove_if(m_DelayedDestroys.begin(), m_DelayedDestroys.end(), due),
                                m_DelayedDestroys.end());
    }
    // Hooks that run during destruction may destroy more; keep going until nothing is left.
    while (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()) {
        m_DestroyComponentsWork.clear();
        std::swap(m_DestroyComponentsWork, m_DestroyComponents);
        // A Ref is empty if an earlier destruction took its target along, as when a parent and its
        // child are both queued, so nothing is destroyed twice.
        for (const Ref<Component>& ref : m_DestroyComponentsWork) {
            if (Component* component = ref.Get()) DestroyNow(*component);
        }
        m_DestroyObjectsWork.clear();
        std::swap(m_DestroyObjectsWork, m_DestroyObjects);
        for (const Ref<SceneObject>& ref : m_DestroyObjectsWork) {
            if (SceneObject* object = ref.Get()) DestroyNow(*object);
        }
    }
    m_DestroyComponentsWork.clear();
    m_DestroyObjectsWork.clear();
}

namespace {

// Stops the routines of every component in the tree and calls no component hook itself.
void NotifyDestroyed(SceneObject& object, RoutineScheduler& routines) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        routines.StopAllOf(&component, true, true);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) NotifyDestroyed(object.Child(i), routines);
}

} // namespace

// Runs in stages: deactivate, stop routines, call OnDestroy, then detach and free. Hooks may
// destroy this same object at once, so `alive` is checked after the stages that run them.
void Engine::DestroyNow(SceneObject& object) {
    Ref<SceneObject> alive(object);
    object.m_DestroyPending = true;
    if (object.m_ActiveInHierarchy) object.PropagateActivity(false);
    if (!alive) return;
    NotifyDestroyed(object, m_Routines);
    // OnDestroy, children first; the tree is still whole while the hooks run. The lists are the
    // engine's, kept between calls, so that steady destruction (segments, pickups) allocates nothing;
    // taken out while in use, in case a hook destroys at once.
    std::vector<SceneObject*> stack;
    std::vector<Ref<Component>> woken;
    std::swap(stack, m_DestroyStack);
    std::swap(woken, m_DestroyWoken);
    stack.clear();
    woken.clear();
    stack.push_back(&object);
    while (!stack.empty()) {
        SceneObject* current = stack.back();
        stack.pop_back();
        for (size_t i = 0; i < current->ComponentCount(); ++i) {
            // Components that never woke get no OnDestroy.
            if (current->ComponentAt(i).m_Woken) woken.emplace_back(current->ComponentAt(i));
        }
        for (size_t i = 0; i < current->ChildCount(); ++i) stack.push_back(&current->Child(i));
    }
    // Parents were collected before their children, so walking backwards puts children first. For
    // P with children A and B the stack visits P, B, A, and the hooks run for A, B, P.
    for (auto it = woken.rbegin(); it != woken.rend(); ++it) {
        if (Component* component = it->Get()) component->OnDestroy();
    }
    woken.clear();
    std::swap(stack, m_DestroyStack);
    std::swap(woken, m_DestroyWoken);
    if (!alive) return;
    std::unique_ptr<SceneObject> owned = object.Release();
    owned.reset();
}

void Engine::DestroyNow(Component& component) {
    Ref<Component> alive(component);
    if (component.m_Activated) {
        // Cleared before the hooks, so a nested call for the same component doesn't deliver
        // OnDisable again.
        component.m_Activated = false;
        ComponentDisabled(component);
        component.OnDisable();
    }
    if (!alive) return;
    m_Routines.StopAllOf(&component, true, true);
    if (component.m_Woken) component.OnDestroy();
    if (!alive) return;
    std::unique_ptr<Component> owned = component.Owner().Detach(component);
    owned.reset();
}

// Moves the whole tree, even when given a child, because only roots belong to a scene directly. An
// object that is already kept is left as it is.
void Engine::KeepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    if (&root->GetScene() == m_KeptScene.get()) return;
    if (root->GetScene().GetKind() == Scene::Kind::Templates) {
        Log::Write(LogLevel::Error, "A template can't be kept across loads", root);
        return;
    }
    // `owned` holds the tree between the two scenes, which keeps `root` valid during the move.
    std::unique_ptr<SceneObject> owned = root->Release();
    root->MoveToScene(*m_KeptScene);
    m_KeptScene->m_Roots.push_back(std::move(owned));
}

SceneObject* Engine::Find(std::string_view path) const {
    for (Scene* scene : LiveScenes()) {
        if (SceneObject* found = scene->Find(path)) return found;
    }
    return nullptr;
}

namespace {

SceneObject* FindInTree(SceneObject& object, std::string_view name, bool includeInactive) {
    // An inactive object ends the search of its branch, since nothing below it can be active in
    // the hierarchy.
    if (!includeInactive && !object.IsActiveInHierarchy()) return nullptr;
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (SceneObject* found = FindInTree(object.Child(i), name, includeInactive)) return found;
    }
    return nullptr;
}

} // namespace

// Depth first, a parent before its children; loaded scenes come in load order and the kept scene
// last, and the first match wins.
SceneObject* Engine::FindByName(std::string_view name, bool includeInactive) const {
    for (Scene* scene : LiveScenes()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            if (SceneObject* found = FindInTree(scene->Root(i), name, includeInactive)) return found;
        }
    }
    return nullptr;
}

// Created on first use, and again if the runner has been destroyed. It lives in the kept scene, so
// a scene load doesn't end its routines.
Component& Engine::SharedRoutineRunner() {
    if (Component* runner = m_SharedRunner.Get()) return *runner;
    SceneObject& object = CreateObject("RoutineRunner", m_KeptScene.get());
    Component& runner = object.AddComponent<RoutineRunner>();
    m_SharedRunner = Ref<Component>(runner);
    return runner;
}

// ---- Scenes ----

void Engine::RegisterScene(std::string name, SceneBuilder builder) { m_Builders[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return m_Builders.find(name) != m_Builders.end(); }

// The name isn't checked until the request is applied, so an unknown scene is logged then.
void Engine::LoadScene(std::string name, LoadMode mode) { m_SceneRequests.push_back({std::move(name), mode, false}); }

void Engine::UnloadScene(std::string name) { m_SceneRequests.push_back({std::move(name), LoadMode::Additive, true}); }

void Engine::ApplySceneRequests() {
    while (!m_SceneRequests.empty()) {
        std::vector<SceneRequest> requests;
        // Requests run in the order made; those added by hooks or builders meanwhile form the next
        // batch, still in this frame.
        std::swap(requests, m_SceneRequests);
        for (const SceneRequest& request : requests) {
            if (request.unload) {
                UnloadNow(request.name);
            } else {
                LoadNow(request.name, request.mode);
            }
        }
    }
}

void Engine::LoadNow(const std::string& name, LoadMode mode) {
    auto builder = m_Builders.find(name);
    // Checked before any teardown, so an unknown name leaves the loaded scenes untouched.
    if (builder == m_Builders.end()) {
        Log::Error("There is no scene named \"{}\" to load", name);
        return;
    }
    // The new scene is active from here on, so objects made by hooks during teardown, building and
    // waking go into it (it is not live until it is built).
    auto created = std::make_unique<Scene>(*this, name, Scene::Kind::Loaded);
    Scene& scene = *created;
    Scene* previous = m_ActiveScene;
    m_ActiveScene = &scene;
    if (mode == LoadMode::Single) {
        // A single load keeps the new scene active; an additive one hands activity back to the
        // previous scene at the end.
        previous = nullptr;
        while (!m_Scenes.empty()) {
            m_Scenes.back()->DestroyAll();
            m_Scenes.pop_back();
        }
    }
    // Added only after the teardown loop, which empties m_Scenes and would take the new scene with
    // it.
    m_Scenes.push_back(std::move(created));
    builder->second(scene);
    scene.MakeLive();
    if (previous) m_ActiveScene = previous;
}

void Engine::UnloadNow(const std::string& name) {
    // Several loaded scenes may share a name; the one loaded first is taken.
    auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [&](const auto& scene) { return scene->Name() == name; });
    if (it == m_Scenes.end()) {
        Log::Error("There is no loaded scene named \"{}\" to unload", name);
        return;
    }
    // One loaded scene must remain, because the active scene is chosen from those left.
    if (m_Scenes.size() == 1) {
        Log::Error("\"{}\" is the only loaded scene and can't be unloaded", name);
        return;
    }
    Scene* scene = it->get();
    // The oldest remaining scene takes over: with A, B, C loaded, unloading an active A selects B,
    // and unloading an active C selects A.
    if (m_ActiveScene == scene) m_ActiveScene = (m_Scenes.front().get() == scene ? m_Scenes[1] : m_Scenes.front()).get();
    scene->DestroyAll();
    // Found again by address, since teardown hooks have run since the first search and names
    // needn't be unique.
    m_Scenes.erase(std::find_if(m_Scenes.begin(), m_Scenes.end(), [&](const auto& s) { return s.get() == scene; }));
}

// The template library is left out, so searches and notifications built on this list don't reach
// templates.
std::vector<Scene*> Engine::LiveScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : m_Scenes) scenes.push_back(scene.get());
    scenes.push_back(m_KeptScene.get());
    return scenes;
}

std::vector<std::string> Engine::LoadedSceneNames() const {
    std::vector<std::string> names;
    for (const auto& scene : m_Scenes) names.push_back(scene->Name());
    return names;
}

// ---- Notifications ----

namespace {

void CollectActive(SceneObject& object, std::vector<Ref<Component>>& out) {
    if (!object.IsActiveInHierarchy()) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (object.ComponentAt(i).IsActiveAndEnabled()) out.emplace_back(object.ComponentAt(i));
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectActive(object.Child(i), out);
}

} // namespace

// Collects first and calls afterwards, so hooks may change the scenes freely. A component
// destroyed or disabled by an earlier call is skipped, and one enabled meanwhile isn't called.
void Engine::ForEachActiveComponent(const std::function<void(Component&)>& call) {
    std::vector<Ref<Component>> components;
    for (Scene* scene : LiveScenes()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) CollectActive(scene->Root(i), components);
    }
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get(); component && component->IsActiveAndEnabled()) call(*component);
    }
}

void Engine::NotifyApplicationPaused(bool paused) {
    ForEachActiveComponent([paused](Component& component) { component.OnApplicationPaused(paused); });
}

void Engine::NotifyApplicationQuit() {
    ForEachActiveComponent([](Component& component) { component.OnApplicationQuit(); });
}

// Tells only the receiver, and only while it is active and enabled; the other side needs a call of
// its own.
void Engine::DispatchTriggerEntered(Component& receiver, Component& other) {
    if (receiver.IsActiveAndEnabled()) receiver.OnTriggerEntered(other);
}

} // namespace platform
