#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "track/NamedCatalogue.h"

#include <memory>
#include <string>
#include <vector>

class Character;

// The class-wide catalogue of character templates by name, built once per game session from the music
// player's character list.
class CharacterDatabase {
public:
    // The catalogue in the order of the source list; none until built.
    static const std::vector<platform::Ref<Character>>* dictionary();
    static bool loaded();

    // A routine that builds the catalogue after the next physics step; it changes nothing once built.
    static platform::Routine LoadDatabase();
    // The template of that exact name, or none (also before the catalogue is built).
    static Character* GetCharacter(const std::string& type);

private:
    // The catalogue as the game session keeps it.
    using Catalogue = NamedCatalogue<Character, platform::Ref<Character>>;
};
