#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class SceneObject;

// A set of root objects that is loaded and unloaded together. Besides the scenes loaded by name there
// are two of the engine's own: the scene of objects kept across loads, and the template library,
// whose objects are never active and never updated.
class Scene {
public:
    enum class Kind { Loaded, Kept, Templates };

    Scene(Engine& engine, std::string name, Kind kind);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    Kind GetKind() const { return m_Kind; }
    // Objects of a live scene can be active; a scene is not live while its builder runs.
    bool IsLive() const { return m_Live; }
    Engine& GetEngine() const { return *m_Engine; }

    SceneObject& CreateObject(std::string name);
    size_t RootCount() const { return m_Roots.size(); }
    SceneObject& Root(size_t index) const { return *m_Roots[index]; }
    // An object by path from one of the roots: "Canvas/Panel/Run Button".
    SceneObject* Find(std::string_view path) const;

private:
    friend class Engine;
    friend class SceneObject;

    void MakeLive();
    void DestroyAll();

    Engine* m_Engine;
    std::string m_Name;
    Kind m_Kind;
    bool m_Live = false;
    std::vector<std::unique_ptr<SceneObject>> m_Roots;
};

} // namespace platform
