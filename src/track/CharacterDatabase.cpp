#include "track/CharacterDatabase.h"

#include "character/Character.h"
#include "platform/core/Log.h"
#include "session/GameSession.h"
#include "track/MusicPlayer.h"

const CharacterDatabase::Catalogue* CharacterDatabase::Held() {
    GameSession* session = GameSession::Current();
    return session ? session->Find<Catalogue>() : nullptr;
}

const std::vector<platform::Ref<Character>>* CharacterDatabase::dictionary() {
    const Catalogue* held = Held();
    return held ? held->m_CharactersDict.get() : nullptr;
}

bool CharacterDatabase::loaded() {
    const Catalogue* held = Held();
    return held && held->m_Loaded;
}

platform::Routine CharacterDatabase::LoadDatabase() {
    co_await platform::NextPhysicsStep{};
    GameSession* session = GameSession::Ensure();
    if (!session) co_return;
    auto& [m_CharactersDict, s_ByName, m_Loaded] = session->Get<Catalogue>();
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
    const Catalogue* held = Held();
    if (!held || !held->m_CharactersDict) return nullptr;
    auto it = held->s_ByName.find(type);
    return it == held->s_ByName.end() ? nullptr : it->second.Get();
}
