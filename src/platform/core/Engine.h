#pragma once

#include "core/EngineSystem.h"
#include "core/EngineTime.h"
#include "core/LayerNames.h"
#include "core/LocalClock.h"
#include "core/Random.h"
#include "core/Ref.h"
#include "core/RoutineScheduler.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class Scene;
class SceneObject;

// How the engine is set up; each field with its unit and default.
struct EngineSettings {
    bool headless = true;              // no window: the frame time below is used for every frame
    float frameTime = 1.0f / 30.0f;    // seconds per headless frame (also virtual real time per frame)
    std::filesystem::path dataDirectory;  // the settings store and the game's files; empty: none on disk
    std::filesystem::path filesDirectory; // the files the program ships with (its font); empty: the system's
    std::string productName;           // the application's name, for window titles and the game's texts
    std::string version;               // the application's version, as the game shows it
    std::string desktopId;             // the desktop's name for the program (its menu entry); empty: none
    std::filesystem::path windowIcon;  // a PNG a window shows as its icon; empty: the desktop's default
    // The local time the date-and-time clock starts at. None: 2026-06-01 12:00 in a headless run, so that
    // it is the same run every time; the system's local time otherwise.
    std::optional<LocalDateTime> clockStart;
};

enum class LoadMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

// The runtime: scenes and their objects, the frame loop, time, routines, the random generator and
// the facilities plugged in as systems. One engine exists at a time; Current() reaches it from code
// that is not a component (the player record, pools), and stops the program when there is none.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent() { return s_Current; }

    // One frame of the loop, in the order the game relies on: input, physics steps, starts,
    // per-frame updates, frame and timed routines, tweens, render, end-of-frame routines,
    // destruction, scene loads.
    void RunFrame(float unscaledDelta);
    // Headless frames of the configured frame time.
    void RunFrames(int count);
    const EngineTime& Time() const { return m_Time; }
    void SetTimeScale(float scale);
    uint64_t PhysicsStepCount() const { return m_PhysicsSteps; }

    // Objects. A new object goes into `scene`, or the active scene when none is given.
    SceneObject& CreateObject(std::string name, Scene* scene = nullptr);
    SceneObject& CreateObject(std::string name, SceneObject& parent);
    // Deep copy of `original` and its subtree; references inside the subtree point into the copy.
    // The copy goes under `parent` (keeping its local placement) or becomes a root of the active scene,
    // and wakes and is enabled before this returns when it is active.
    SceneObject& Copy(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& Copy(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                      SceneObject* parent = nullptr);
    // Takes effect at the end of the frame (or `delay` seconds of game time later); until then the
    // object is still there and answers.
    void Destroy(SceneObject& object, float delay = 0.0f);
    void Destroy(Component& component);
    // Moves the object's root into the scene kept across loads.
    void KeepAcrossLoads(SceneObject& object);
    // By path from a root of any live scene ("Canvas/Panel/Button"), active or not.
    SceneObject* Find(std::string_view path) const;
    // First object with this name, depth first through the live scenes.
    SceneObject* FindByName(std::string_view name, bool includeInactive = false) const;

    // Scenes are built by functions registered by name. Loads and unloads apply at the end of the frame.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    void LoadScene(std::string name, LoadMode mode = LoadMode::Single);
    void UnloadScene(std::string name);
    // Applies the loads and unloads asked for so far, now; for start-up and tests.
    void ApplySceneRequests();
    Scene& ActiveScene() const { return *m_ActiveScene; }
    Scene& KeptScene() const { return *m_KeptScene; }
    Scene& TemplateLibrary() const { return *m_TemplateLibrary; }
    std::vector<Scene*> LiveScenes() const;   // loaded scenes in load order, then the kept scene
    std::vector<std::string> LoadedSceneNames() const;

    RoutineScheduler& Routines() { return m_Routines; }
    // A component on an object kept across loads; routines started on it survive scene loads.
    Component& SharedRoutineRunner();

    // Named as the type is: the type is written platform::Random inside this class.
    platform::Random& Random() { return m_Random; }
    // Dates and times of day: the game reads them here, never from the system.
    const LocalClock& Clock() const { return m_Clock; }
    LocalDateTime Now() const { return m_Clock.Now(m_Time.realTime); }
    int64_t NowTicks() const { return m_Clock.NowTicks(m_Time.realTime); }
    LayerNames& Layers() { return m_Layers; }
    const EngineSettings& Settings() const { return m_Settings; }

    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& added = *system;
        size_t id = SystemId<T>();
        if (m_SystemsById.size() <= id) m_SystemsById.resize(id + 1, nullptr);
        m_SystemsById[id] = &added;
        m_Systems.push_back(std::move(system));
        return added;
    }
    template <class T>
    T* FindSystem() const {
        size_t id = SystemId<T>();
        return id < m_SystemsById.size() ? static_cast<T*>(m_SystemsById[id]) : nullptr;
    }

    // Tells every active component that the application was paused (true) or resumed (false).
    void NotifyApplicationPaused(bool paused);
    // Tells every active component that the program is ending, before the engine goes: what must
    // outlive it is kept then (the settings store is flushed when the engine ends).
    void NotifyApplicationQuit();
    // Called by the physics system for each new trigger contact.
    void DispatchTriggerEntered(Component& receiver, Component& other);

    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }
    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { m_TargetFrameRate = framesPerSecond; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;

    // Calls `call` on every component that is active and enabled now, in the order of the scenes.
    void ForEachActiveComponent(const std::function<void(Component&)>& call);

    // Components whose class has a per-frame (or per-step) hook, kept in creation order.
    struct HookList {
        std::vector<Component*> items;
        std::vector<Component*> pending;
        std::vector<Component*> scratch;
        size_t holes = 0;
    };
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double at;
    };
    struct SceneRequest {
        std::string name;
        LoadMode mode;
        bool unload;
    };

    static size_t NextSystemId();
    template <class T>
    static size_t SystemId() {
        static const size_t id = NextSystemId();
        return id;
    }

    // Called by objects as components become active and enabled, or stop being so.
    void ComponentEnabled(Component& component);
    void ComponentDisabled(Component& component);
    static void Enlist(HookList& list, Component& component, int32_t& index);
    static void Delist(HookList& list, Component& component, int32_t& index);
    static void Settle(HookList& list, int32_t Component::*index);
    uint64_t NextSequence() { return ++m_Sequence; }

    SceneObject& CopyInto(const SceneObject& original, SceneObject* parent, const glm::vec3* position,
                          const glm::quat* rotation);
    void BeginFrame(float unscaledDelta);
    void RunPhysicsSteps();
    void RunPendingStarts();
    void RunFrameHooks();
    void ProcessDestruction();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void LoadNow(const std::string& name, LoadMode mode);
    void UnloadNow(const std::string& name);

    static Engine* s_Current;

    EngineSettings m_Settings;
    EngineTime m_Time;
    double m_PhysicsAccumulator = 0.0;
    uint64_t m_PhysicsSteps = 0;
    uint64_t m_Sequence = 0;
    platform::Random m_Random;
    LocalClock m_Clock;
    LayerNames m_Layers;
    RoutineScheduler m_Routines;

    std::vector<std::unique_ptr<EngineSystem>> m_Systems;
    std::vector<EngineSystem*> m_SystemsById;

    std::map<std::string, SceneBuilder, std::less<>> m_Builders;
    std::vector<std::unique_ptr<Scene>> m_Scenes;  // loaded scenes, in load order
    std::unique_ptr<Scene> m_KeptScene;
    std::unique_ptr<Scene> m_TemplateLibrary;
    Scene* m_ActiveScene = nullptr;
    std::vector<SceneRequest> m_SceneRequests;

    HookList m_FrameList;
    HookList m_PhysicsList;
    std::vector<Ref<Component>> m_StartQueue;
    std::vector<Ref<Component>> m_StartWork;
    std::vector<Ref<SceneObject>> m_DestroyObjects;
    std::vector<Ref<Component>> m_DestroyComponents;
    std::vector<Ref<SceneObject>> m_DestroyObjectsWork;
    std::vector<Ref<Component>> m_DestroyComponentsWork;
    std::vector<DelayedDestroy> m_DelayedDestroys;
    std::vector<SceneObject*> m_DestroyStack;      // DestroyNow's walk of the tree
    std::vector<Ref<Component>> m_DestroyWoken;    // DestroyNow's components to tell

    Ref<Component> m_SharedRunner;
    int m_TargetFrameRate = 30;
    bool m_QuitRequested = false;
};

} // namespace platform
