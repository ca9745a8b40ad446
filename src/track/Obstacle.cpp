/*
 * Shared parts of the obstacle kinds: the default hit reaction, and helpers for placing copies on
 * a segment and measuring its lanes.
 */
#include "track/Obstacle.h"

#include "platform/animation/SimpleAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "track/TrackManager.h"
#include "track/TrackSegment.h"

void Obstacle::Impacted() {
    if (platform::SimpleAnimation* animation = Owner().GetComponentInChildren<platform::SimpleAnimation>(true)) {
        animation->Play();
    }
    platform::AudioSource* audio = Owner().GetComponent<platform::AudioSource>();
    if (audio && impactedSound) {
        // The source may still be looping a kind's own movement sound, so looping is turned off or
        // the hit would repeat. Without an impacted sound the old one plays on.
        audio->Stop();
        audio->SetLoop(false);
        audio->SetClip(impactedSound);
        audio->Play();
    }
}

platform::SceneObject& Obstacle::PlaceCopy(TrackSegment& segment, const glm::vec3& position,
                                           const glm::quat& rotation) {
    platform::SceneObject& copy = GetEngine().Copy(Owner(), position, rotation);
    copy.SetParent(segment.objectRoot.Get(), true);
    return copy;
}

float Obstacle::LaneOffset(const TrackSegment& segment) {
    const TrackManager* manager = segment.manager.Get();
    // Without a manager the lanes count as 1 unit apart.
    return manager ? manager->laneOffset : 1.0f;
}
