#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class AudioClip;
class ParticleEffect;
class Sprite;
}
class CharacterInputController;

// Base of the power-up kinds: a timed effect on the running character. A template lies in the
// catalogue; an instance lies on the track or waits in the controller's inventory, and once used it is
// active: deactivated, parented under the controller and ticked by the run until its time is up.
// The base behaviour keeps the time and plays the activation sound and particle effect; the kinds add
// their effects.
class Consumable : public platform::Component {
public:
    // Stored as int32 in the saved game, so values outside the list are kept as they are. A kind added
    // after these has a value of its own past MAX_COUNT, which its class gives.
    enum class ConsumableType : int32_t {
        NONE = 0,
        COIN_MAG = 1,
        SCORE_MULTIPLAYER = 2,
        INVINCIBILITY = 3,
        EXTRALIFE = 4,
        MAX_COUNT = 5,
    };

    // What the shop sells the kind as: content, set on each template like the rest of its look.
    std::string consumableName;
    int32_t price = 0;        // in coins
    int32_t premiumCost = 0;  // in premium
    float duration = 0.0f;    // seconds
    std::string description;  // what it does and for how long, in a line for the shop
    std::shared_ptr<platform::Sprite> icon;  // shown by the run screen, the loadout and the shop
    std::shared_ptr<const platform::AudioClip> activatedSound;       // optional
    platform::Ref<platform::ParticleEffect> activatedParticle;        // optional template
    bool canBeSpawned = true;  // whether the track may place this kind

    bool active() const { return m_Active; }
    float timeActive() const { return m_SinceStart; }

    // The class is the kind; the shop's name and prices are the template's.
    virtual ConsumableType GetConsumableType() = 0;
    virtual std::string GetConsumableName() { return consumableName; }
    virtual int32_t GetPrice() { return price; }
    virtual int32_t GetPremiumCost() { return premiumCost; }
    virtual bool CanBeUsed(CharacterInputController& c);
    virtual void Started(CharacterInputController& c);
    // Adds the frame's time; the power-up stops being active once its duration is reached.
    virtual void Tick(CharacterInputController& c);
    virtual void Ended(CharacterInputController& c);

    // Gives the running power-up a full fresh duration.
    void ResetTime() { m_SinceStart = 0.0f; }

    void VisitRefs(platform::RefVisitor& visit) override;

protected:
    bool m_Active = true;
    float m_SinceStart = 0.0f;
    platform::Ref<platform::ParticleEffect> m_ParticleSpawned;
};

using ConsumableType = Consumable::ConsumableType;
