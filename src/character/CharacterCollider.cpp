/*
 * Sorts trigger contacts by layer and applies their effects to the controller's counters, while
 * two other jobs run beside this: the blinking invincibility routine and the per-frame pull on
 * magnet coins. A coin in magnetCoins is only moved here; it is counted when it touches the box
 * and arrives in OnTriggerEntered like the others. OnStart finds the box and the audio source, and
 * Init must run before a blink because it looks up the shader property. The controller pairs the
 * Slide calls and reads the outcome of a fatal hit through deathData.
 */
#include "character/CharacterCollider.h"

#include "character/Character.h"
#include "character/CharacterInputController.h"
#include "character/Consumable.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Digest.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ShaderGlobals.h"
#include "track/Coin.h"
#include "track/Obstacle.h"
#include "track/Pooler.h"
#include "track/ThemeData.h"
#include "track/TrackManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

int32_t CharacterCollider::s_BlinkingValueHash = 0;

namespace {

constexpr float k_BlinkPeriod = 0.1f;  // seconds between blink toggles, strictly exceeded

void SetBlinking(int32_t id, float value) { platform::ShaderGlobals::SetGlobalFloat(id, value); }

int32_t BlinkingValueId() { return platform::ShaderGlobals::PropertyToId("_BlinkingValue"); }

} // namespace

platform::BoxCollider* CharacterCollider::collider() const { return m_Collider.Get(); }

platform::AudioSource* CharacterCollider::audio() const { return m_Audio.Get(); }

void CharacterCollider::OnStart() {
    m_Collider = Owner().GetComponent<platform::BoxCollider>();
    m_Audio = Owner().GetComponent<platform::AudioSource>();
}

// Clearing m_Invincible also ends an InvincibleTimer left from before, since its loop tests the
// flag on every pass.
void CharacterCollider::Init() {
    if (platform::ParticleEffect* particle = koParticle.Get()) particle->Owner().SetActive(false);
    s_BlinkingValueHash = BlinkingValueId();
    m_Invincible = false;
}

// Calls must alternate, beginning with true: a second true would save the halved box as the
// standing one, and a false without a true would restore the fields' initial values. The
// controller's m_Sliding flag keeps this order.
void CharacterCollider::Slide(bool sliding) {
    platform::BoxCollider* box = m_Collider.Get();
    if (!box) return;
    // The box keeps its bottom: the upper half goes while sliding and comes back after.
    if (sliding) {
        m_StandingCenter = box->Center();
        m_StandingSize = box->Size();
        glm::vec3 size = box->Size() * k_SlidingColliderScale;
        box->SetSize(size);
        // size.y is already halved here, so half of it is the drop that keeps the bottom in place.
        // A box 1 high centred at 0.5 becomes 0.5 high centred at 0.25, with its bottom still at
        // 0.
        box->SetCenter(box->Center() - glm::vec3(0.0f, size.y * 0.5f, 0.0f));
    } else {
        // Raising the centre by half the sliding height and doubling the height is the inverse, but
        // floats round: the standing box is put back as it was, so that slides never make it drift.
        box->SetCenter(m_StandingCenter);
        box->SetSize(m_StandingSize);
    }
}

void CharacterCollider::SetInvincible(float timer) { StartRoutine(InvincibleTimer(timer)); }

// Runs as a coroutine, one loop pass per frame. Either the time runs out or someone clears
// m_Invincible, for instance through SetInvincibleExplicit(false). A timer of 0 or less skips the
// loop and leaves the flag false.
platform::Routine CharacterCollider::InvincibleTimer(float timer) {
    m_Invincible = true;
    float time = 0.0f;
    float currentBlink = 1.0f;
    float lastBlink = 0.0f;
    while (time < timer && m_Invincible) {
        SetBlinking(s_BlinkingValueHash, currentBlink);
        co_await platform::NextFrame{};
        float delta = DeltaTime();
        time += delta;
        lastBlink += delta;
        if (lastBlink > k_BlinkPeriod) {
            lastBlink = 0.0f;
            currentBlink = 1.0f - currentBlink;
        }
    }
    // The blink value is shared by the shaders, so it goes back to 0 however the loop ended;
    // otherwise the last toggle could stay visible.
    SetBlinking(s_BlinkingValueHash, 0.0f);
    m_Invincible = false;
}

void CharacterCollider::OnFrame() {
    glm::vec3 target = GetTransform().Position();
    float step = k_MagnetSpeed * DeltaTime();
    for (const auto& entry : magnetCoins) {
        if (platform::SceneObject* coin = entry.Get()) {
            platform::Transform& placed = coin->GetTransform();
            placed.SetPosition(platform::MoveTowards(placed.Position(), target, step));
        }
    }
}

void CharacterCollider::OnTriggerEntered(platform::Component& otherCollider) {
    platform::SceneObject& other = otherCollider.Owner();
    switch (other.Layer()) {
    case k_CoinsLayerIndex:
        CollectCoin(other);
        break;
    case k_ObstacleLayerIndex:
        HitObstacle(otherCollider);
        break;
    case k_PowerupLayerIndex:
        if (Consumable* powerup = other.GetComponent<Consumable>()) {
            if (CharacterInputController* owner = controller.Get()) owner->UseConsumable(*powerup);
        }
        break;
    default:
        break;
    }
}

void CharacterCollider::CollectCoin(platform::SceneObject& coin) {
    // The coin leaves the magnet's list before it goes back to the pool. Left in, it would still
    // be dragged toward the character after the pool hands it out again.
    auto pulled = std::find_if(magnetCoins.begin(), magnetCoins.end(),
                               [&coin](const auto& entry) { return entry.Get() == &coin; });
    if (pulled != magnetCoins.end()) magnetCoins.erase(pulled);

    CharacterInputController* owner = controller.Get();
    Coin* pickup = coin.GetComponent<Coin>();
    platform::AudioSource* source = m_Audio.Get();
    if (pickup && pickup->isPremium) {
        // Premium coins are destroyed and never go to coinPool, which takes ordinary coins only.
        GetEngine().Destroy(coin);
        if (owner) owner->premium(owner->premium() + 1);
        if (source && premiumSound) source->PlayOneShot(premiumSound);
        return;
    }
    if (Coin::coinPool) {
        Coin::coinPool->Free(coin);
    } else {
        GetEngine().Destroy(coin);
    }
    if (owner) owner->coins(owner->coins() + 1);
    if (source && coinSound) source->PlayOneShot(coinSound);
}

void CharacterCollider::HitObstacle(platform::Component& otherCollider) {
    CharacterInputController* owner = controller.Get();
    // The timed flag and the cheat flag are separate, and either one ignores the hit entirely: the
    // obstacle stays enabled and the track keeps moving.
    if (!owner || m_Invincible || owner->IsCheatInvincible()) return;

    // The track stops on every counted hit, not just on the fatal one.
    owner->StopMoving();
    // The same obstacle can't hit twice.
    otherCollider.SetEnabled(false);
    platform::SceneObject& other = otherCollider.Owner();
    Obstacle* obstacle = other.GetComponent<Obstacle>();
    if (obstacle) {
        obstacle->Impacted();
    } else {
        GetEngine().Destroy(other);
    }

    // The life is taken before the branch below, so a hit at 2 lives leaves 1 and starts the
    // blink, while a hit at 1 leaves 0 and records the death.
    owner->currentLife(owner->currentLife() - 1);
    Character* character = owner->character.Get();
    if (platform::Animator* animator = character ? character->animator.Get() : nullptr) animator->SetTrigger(s_HitHash);

    platform::AudioSource* source = m_Audio.Get();
    if (owner->currentLife() > 0) {
        if (source && character && character->hitSound) source->PlayOneShot(character->hitSound);
        StartRoutine(InvincibleTimer(k_DefaultInvinsibleTime));
        return;
    }
    if (source && character && character->deathSound) source->PlayOneShot(character->deathSound);
    TrackManager* track = owner->trackManager.Get();
    // A snapshot of the run as it stands at the fatal hit. It is filled only here, so a survived
    // hit leaves the earlier data in place; a missing character, theme or obstacle component gives
    // an empty string, and a missing track gives zeros.
    m_DeathData.character = character ? character->characterName : std::string();
    m_DeathData.themeUsed = track && track->currentTheme() ? track->currentTheme()->themeName : std::string();
    m_DeathData.obstacleType = obstacle ? obstacle->TypeName() : std::string();
    m_DeathData.coins = owner->coins();
    m_DeathData.premium = owner->premium();
    m_DeathData.score = track ? track->score() : 0;
    m_DeathData.worldDistance = track ? track->worldDistance() : 0.0f;
}

void CharacterCollider::AddStateTo(platform::Digest& digest) const {
    digest.Add(m_Invincible);
    if (const platform::BoxCollider* box = m_Collider.Get()) {
        for (float value : {box->Size().x, box->Size().y, box->Size().z, box->Center().x, box->Center().y, box->Center().z}) {
            digest.Add(value);
        }
    }
    // Widened to a fixed 64 bits, so that the digest doesn't depend on the platform's size_t.
    digest.Add(static_cast<uint64_t>(magnetCoins.size()));
}

void CharacterCollider::VisitRefs(platform::RefVisitor& visit) {
    visit(controller);
    visit(koParticle);
    visit(magnetCoins);
    visit(m_Collider);
    visit(m_Audio);
}

void CharacterCollider::Describe(nlohmann::ordered_json& out) const {
    out["invincible"] = m_Invincible;
    out["magnetCoins"] = magnetCoins.size();
}
