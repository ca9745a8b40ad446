#pragma once

namespace platform {
class SceneObject;
}
class Character;

// Small operations on scene objects that several screens share.
class Helpers {
public:
    // Moves every object under `root` (itself included, inactive ones too) that carries a renderer
    // to `layer`; objects without one keep theirs.
    static void SetRendererLayerRecursive(platform::SceneObject& root, int layer);
    // A copy of the character's template placed at `parent` (keeping its local placement), drawn on
    // `layer` and turned half round, to face a camera in front of it: the menus' character previews.
    static platform::SceneObject& ShowCharacter(const Character& character, platform::SceneObject* parent, int layer);
};
