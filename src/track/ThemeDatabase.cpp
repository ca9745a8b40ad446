/*
 * Answers every lookup from one shared catalogue, which a routine fills from the music player's
 * theme list.
 */
#include "track/ThemeDatabase.h"

#include "track/MusicPlayer.h"
#include "track/ThemeData.h"

const std::vector<std::shared_ptr<ThemeData>>* ThemeDatabase::dictionnary() { return Catalogue::List(); }

bool ThemeDatabase::loaded() { return Catalogue::Loaded(); }

platform::Routine ThemeDatabase::LoadDatabase() {
    co_await platform::NextPhysicsStep{};
    // Looked up after the wait, so a player that appears during it still counts.
    MusicPlayer* music = MusicPlayer::instance();
    Catalogue::Build(music ? &music->_themeData : nullptr, [](const ThemeData& t) -> const std::string& { return t.themeName; },
                     "themes");
}

ThemeData* ThemeDatabase::GetThemeData(const std::string& type) { return Catalogue::Find(type); }
