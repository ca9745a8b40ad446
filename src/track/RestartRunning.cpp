#include "track/RestartRunning.h"

#include "platform/animation/Animator.h"
#include "platform/core/NameHash.h"
#include "track/TrackManager.h"

const int32_t RestartRunning::s_DeadHash = platform::NameHash("Dead");

void RestartRunning::OnStateExit(platform::Animator& animator) {
    if (animator.GetBool(s_DeadHash)) return;
    // Outside a run (a preview, say) there is no track to restart.
    if (TrackManager* track = TrackManager::instance()) track->StartMove(true);
}
