/*
 * Turns scene objects into nested JSON nodes by walking the tree from parent to children. Describe
 * makes the node of one object and calls itself for each child; DescribeAll puts the nodes of all
 * live roots under one made-up top node. Both only read the objects, and they keep the order in
 * which components and children are stored.
 */
#include "automation/SceneSnapshot.h"

#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"

namespace platform {

Json::Value SceneSnapshot::Describe(const SceneObject& object) {
    Json::Value node = Json::Value::object();
    node["name"] = object.Name();
    node["path"] = object.Path();
    node["active"] = object.IsActiveInHierarchy();
    node["activeSelf"] = object.IsActiveSelf();
    node["layer"] = object.Layer();
    Json::Value components = Json::Value::object();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        Json::Value state = Json::Value::object();
        component.Describe(state);
        // Written after the component's own fields, so it holds the real flag even if Describe set
        // a field of this name.
        state["enabled"] = component.IsEnabled();
        // A second component of the same class is shown as "Class#2", and so on.
        std::string key = component.TypeName();
        // Counts up until the key is free: three components of class Light become "Light",
        // "Light#2" and "Light#3".
        for (int n = 2; components.contains(key); ++n) key = std::string(component.TypeName()) + "#" + std::to_string(n);
        components[key] = std::move(state);
    }
    node["components"] = std::move(components);
    Json::Value children = Json::Value::array();
    for (size_t i = 0; i < object.ChildCount(); ++i) children.push_back(Describe(object.Child(i)));
    node["children"] = std::move(children);
    return node;
}

Json::Value SceneSnapshot::DescribeAll(const Engine& engine) {
    Json::Value node = Json::Value::object();
    // This node stands for no object, so its name and path are empty, and it has neither
    // "activeSelf" nor "layer".
    node["name"] = "";
    node["path"] = "";
    node["active"] = true;
    node["components"] = Json::Value::object();
    Json::Value children = Json::Value::array();
    for (Scene* scene : engine.LiveScenes()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            Json::Value root = Describe(scene->Root(i));
            // Added here and not in Describe, so nodes below a root don't carry it.
            root["scene"] = scene->Name();
            children.push_back(std::move(root));
        }
    }
    node["children"] = std::move(children);
    return node;
}

} // namespace platform
