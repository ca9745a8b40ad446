/*
 * Holds the root objects of one scene: finds them by path, switches them on when the scene goes
 * live and has the engine destroy them. Until MakeLive runs, a root counts as inactive whatever
 * its own switch says.
 */
#include "core/Scene.h"

#include "core/Engine.h"
#include "core/SceneObject.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name, Kind kind) : m_Engine(&engine), m_Name(std::move(name)), m_Kind(kind) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) { return m_Engine->CreateObject(std::move(name), this); }

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Roots may share a name, so one that lacks the rest of the path doesn't end the search.
    for (const auto& root : m_Roots) {
        if (root->Name() != rootName) continue;
        if (SceneObject* found = root->FindChild(rest)) return found;
    }
    return nullptr;
}

void Scene::MakeLive() {
    if (m_Live || m_Kind == Kind::Templates) return;
    m_Live = true;
    for (size_t i = 0; i < m_Roots.size();) {
        SceneObject* root = m_Roots[i].get();
        if (root->IsActiveSelf()) root->PropagateActivity(true);
        // A root that left while waking (kept across loads) gave its place to the next one.
        if (i < m_Roots.size() && m_Roots[i].get() == root) ++i;
    }
}

// The loop relies on DestroyNow taking the root out of m_Roots.
void Scene::DestroyAll() {
    while (!m_Roots.empty()) m_Engine->DestroyNow(*m_Roots.back());
}

} // namespace platform
