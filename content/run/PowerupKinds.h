#pragma once

#include "character/Consumable.h"
#include "content/audio/SynthBuffer.h"
#include "content/ui/GameIcons.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace content {

// One power-up kind as the game sells, shows and plays it: all of it but its behaviour, which is its
// class. The power-up catalogue's templates are built from these rows, and the shop, the loadout and
// the run screen read the values off the templates; the automation reads its names here. A new kind
// is its class and one row.
struct PowerupKind {
    // One piece of the kind's spinning model on the track.
    struct Part {
        enum class Shape { Box, Sphere, Disc };
        Shape shape;
        glm::vec3 position;
        glm::vec3 size;
        float degrees;   // turned this much about `axis`
        glm::vec3 axis;
        bool pale;       // a light grey instead of the kind's colour
    };
    // A soft two-second loop of repeated notes, heard while the power-up runs.
    struct Loop {
        const char* name;
        std::vector<int> notes;  // MIDI note numbers
        SynthBuffer::Wave wave;
    };

    ConsumableType type;                            // the one its class gives
    Consumable& (*addClass)(platform::SceneObject&);  // puts the kind's class on a template
    const char* kindName;  // the automation's status names the kind so
    const char* word;      // and begin-run's --powerup asks for it so
    const char* name;      // in the shop and the status
    int32_t price;         // coins
    int32_t premiumCost;
    const char* objectName;  // of its template and the pickups made from it
    float duration;          // seconds
    const char* effect;      // what the shop says it does; "{}" stands for the seconds it lasts
    ui::IconShape icon;
    glm::vec4 colour;        // of the icon, the model and the sparkles
    std::optional<Loop> sound;
    bool sparklesLoop;       // sparkles around the character while it lasts, or one burst
    std::vector<Part> model;
};

// Puts the class `Kind` on a template: a row's `addClass`.
template <class Kind>
Consumable& AddKindClass(platform::SceneObject& object) {
    return object.AddComponent<Kind>();
}

// The game's power-up kinds, in the order of their values.
std::span<const PowerupKind> PowerupKinds();
// The row of `type` among `kinds`, or none.
const PowerupKind* FindPowerupKind(std::span<const PowerupKind> kinds, ConsumableType type);

} // namespace content
