#pragma once

#include "platform/core/Routine.h"
#include "track/NamedCatalogue.h"

#include <memory>
#include <string>
#include <vector>

struct ThemeData;

// The class-wide catalogue of themes by name, built once per game session from the music player's theme list.
class ThemeDatabase {
public:
    // The catalogue in the order of the source list; none until built.
    static const std::vector<std::shared_ptr<ThemeData>>* dictionnary();
    static bool loaded();

    // A routine that builds the catalogue after the next physics step; it changes nothing once built.
    static platform::Routine LoadDatabase();
    // The theme of that exact name, or none (also before the catalogue is built).
    static ThemeData* GetThemeData(const std::string& type);

private:
    // The catalogue as the game session keeps it.
    using Catalogue = NamedCatalogue<ThemeData, std::shared_ptr<ThemeData>>;
};
