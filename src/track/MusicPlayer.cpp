#include "track/MusicPlayer.h"

platform::Ref<MusicPlayer> MusicPlayer::s_Instance;

void MusicPlayer::OnWake() {
    if (!s_Instance) s_Instance = this;
}
