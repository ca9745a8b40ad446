#include "track/CountdownSound.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

void CountdownSound::OnEnable() {
    m_Source = Owner().GetComponent<platform::AudioSource>();
    platform::AudioSource* source = m_Source.Get();
    // Without a source or a clip there is nothing to wait for: the object goes off on the next frame.
    m_TimeToDisable = source && source->Clip() ? source->Clip()->Length() : 0.0f;
    if (source) source->PlayDelayed(k_StartDelay);
}

void CountdownSound::OnFrame() {
    m_TimeToDisable -= DeltaTime();
    if (m_TimeToDisable < 0.0f) Owner().SetActive(false);
}
