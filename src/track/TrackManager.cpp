#include "track/TrackManager.h"

platform::Ref<TrackManager> TrackManager::s_Instance;

void TrackManager::OnWake() { s_Instance = this; }

void TrackManager::StartMove(bool isRestart) {
    m_IsMoving = true;
    if (isRestart) m_Speed = minSpeed;
}

void TrackManager::StopMove() { m_IsMoving = false; }
