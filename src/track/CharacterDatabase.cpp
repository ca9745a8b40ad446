#include "track/CharacterDatabase.h"

#include "character/Character.h"
#include "platform/core/Log.h"
#include "track/MusicPlayer.h"

std::unique_ptr<std::vector<platform::Ref<Character>>> CharacterDatabase::m_CharactersDict;
std::map<std::string, platform::Ref<Character>> CharacterDatabase::s_ByName;
bool CharacterDatabase::m_Loaded = false;

platform::Routine CharacterDatabase::LoadDatabase() {
    co_await platform::NextPhysicsStep{};
    if (m_CharactersDict) co_return;
    m_CharactersDict = std::make_unique<std::vector<platform::Ref<Character>>>();
    MusicPlayer* music = MusicPlayer::instance();
    if (music) {
        for (const platform::Ref<Character>& ref : music->_character) {
            Character* character = ref.Get();
            if (!character) continue;
            // A second character of the same name would be unreachable: keep the first and say so.
            if (!s_ByName.emplace(character->characterName, ref).second) {
                platform::Log::Error("Two characters are named \"{}\"; the second is left out", character->characterName);
                continue;
            }
            m_CharactersDict->push_back(ref);
        }
    }
    m_Loaded = true;
}

Character* CharacterDatabase::GetCharacter(const std::string& type) {
    if (!m_CharactersDict) return nullptr;
    auto it = s_ByName.find(type);
    return it == s_ByName.end() ? nullptr : it->second.Get();
}

void CharacterDatabase::DiscardCatalogue() {
    m_CharactersDict.reset();
    s_ByName.clear();
    m_Loaded = false;
}
