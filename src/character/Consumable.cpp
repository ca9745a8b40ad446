/*
 * Gives power-ups their shared life cycle: Started resets the clock and sets off sound and
 * particles, Tick counts the time, and Ended clears up. Tick only lowers the active flag; removing
 * the power-up is left to whoever ticks it. All power-ups share the controller's powerupSource, so
 * the latest one started replaces the clip playing there.
 */
#include "character/Consumable.h"

#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

bool Consumable::CanBeUsed(CharacterInputController&) { return true; }

void Consumable::Started(CharacterInputController& c) {
    m_SinceStart = 0.0f;
    platform::AudioSource* source = c.powerupSource.Get();
    if (activatedSound && source) {
        source->SetClip(activatedSound);
        source->Play();
    }
    if (platform::ParticleEffect* particle = activatedParticle.Get()) {
        platform::Engine& engine = GetEngine();
        platform::SceneObject& spawned = engine.Copy(particle->Owner());
        m_ParticleSpawned = spawned.GetComponent<platform::ParticleEffect>();
        // A one-shot effect is scheduled to go after its own duration, while a looping one lives
        // until Ended destroys it.
        if (!particle->Loops()) engine.Destroy(spawned, particle->Duration());
        if (CharacterCollider* collider = c.characterCollider.Get()) {
            spawned.SetParent(&collider->Owner(), true);
            // The template's position is the effect's offset from the character.
            spawned.GetTransform().SetLocalPosition(particle->GetTransform().Position());
        }
    }
}

void Consumable::Tick(CharacterInputController&) {
    m_SinceStart += DeltaTime();
    // Reaching the duration exactly is enough: 10 seconds of a 10-second power-up end it.
    if (duration <= m_SinceStart) m_Active = false;
}

void Consumable::Ended(CharacterInputController& c) {
    platform::ParticleEffect* template_ = activatedParticle.Get();
    if (platform::ParticleEffect* spawned = m_ParticleSpawned.Get(); spawned && template_ && template_->Loops()) {
        GetEngine().Destroy(spawned->Owner());
    }
    platform::AudioSource* source = c.powerupSource.Get();
    if (!source) return;
    // Stops the source only if it still holds this power-up's clip, as a later one may have
    // replaced it.
    if (activatedSound && source->Clip() == activatedSound) source->Stop();
    // The sound of a power-up still running takes over; the last in the list is the one heard.
    for (const auto& entry : c.consumables()) {
        Consumable* other = entry.Get();
        if (other && other->active() && other->activatedSound) {
            source->SetClip(other->activatedSound);
            source->Play();
        }
    }
}

void Consumable::VisitRefs(platform::RefVisitor& visit) {
    visit(activatedParticle);
    visit(m_ParticleSpawned);
}
