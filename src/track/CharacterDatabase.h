#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Character;

// The class-wide catalogue of character templates by name, built once per process from the music
// player's character list.
class CharacterDatabase {
public:
    // The catalogue in the order of the source list; none until built.
    static const std::vector<platform::Ref<Character>>* dictionary() { return m_CharactersDict.get(); }
    static bool loaded() { return m_Loaded; }

    // A routine that builds the catalogue after the next physics step; it changes nothing once built.
    static platform::Routine LoadDatabase();
    // The template of that exact name, or none (also before the catalogue is built).
    static Character* GetCharacter(const std::string& type);

    // Forgets the catalogue, as a new process would start without one; tests run many games in one process.
    static void DiscardCatalogue();

private:
    static std::unique_ptr<std::vector<platform::Ref<Character>>> m_CharactersDict;
    static std::map<std::string, platform::Ref<Character>> s_ByName;
    static bool m_Loaded;
};
