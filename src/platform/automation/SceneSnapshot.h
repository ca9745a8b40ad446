#pragma once

#include "settings/Json.h"

namespace platform {

class Engine;
class SceneObject;

// JSON views of the running game for the automation interface.
class SceneSnapshot {
public:
    // {"name","path","active","activeSelf","layer","components":{Type:{...,"enabled"}},"children":[...]}
    static Json::Value Describe(const SceneObject& object);
    // A node over every root of the live scenes; each root names its scene.
    static Json::Value DescribeAll(const Engine& engine);
};

} // namespace platform
