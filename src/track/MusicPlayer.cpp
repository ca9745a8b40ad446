#include "track/MusicPlayer.h"

#include "track/CharacterDatabase.h"
#include "track/ThemeDatabase.h"

platform::Ref<MusicPlayer> MusicPlayer::s_Instance;

void MusicPlayer::OnWake() {
    if (!s_Instance) s_Instance = this;
}

void MusicPlayer::LoadCharacterAndThemeData() {
    StartRoutine(ThemeDatabase::LoadDatabase());
    StartRoutine(CharacterDatabase::LoadDatabase());
}

void MusicPlayer::UpdateVolumes(float) {
    // The stems come with the music work.
}
