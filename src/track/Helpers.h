#pragma once

namespace platform {
class SceneObject;
}

// Small operations on scene objects that several screens share.
class Helpers {
public:
    // Moves every object under `root` (itself included, inactive ones too) that carries a renderer
    // to `layer`; objects without one keep theirs.
    static void SetRendererLayerRecursive(platform::SceneObject& root, int layer);
};
