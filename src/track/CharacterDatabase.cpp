/*
 * Forwards character lookups to the session's shared catalogue, which LoadDatabase builds after
 * one physics step; if no music player exists by then, the catalogue is built empty and stays so
 * for the session.
 */
#include "track/CharacterDatabase.h"

#include "character/Character.h"
#include "track/MusicPlayer.h"

const std::vector<platform::Ref<Character>>* CharacterDatabase::dictionary() { return Catalogue::List(); }

bool CharacterDatabase::loaded() { return Catalogue::Loaded(); }

platform::Routine CharacterDatabase::LoadDatabase() {
    co_await platform::NextPhysicsStep{};
    MusicPlayer* music = MusicPlayer::instance();
    Catalogue::Build(music ? &music->_character : nullptr, [](const Character& c) -> const std::string& { return c.characterName; },
                     "characters");
}

Character* CharacterDatabase::GetCharacter(const std::string& type) { return Catalogue::Find(type); }
