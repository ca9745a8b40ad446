#pragma once

#include <cstdint>
#include <string>

// One line of the local highscore table. Entries order themselves highest score first; the name plays
// no part in the order.
struct HighscoreEntry {
    std::string name;
    int32_t score = 0;

    // The sign of (other.score - score): negative when this entry comes first.
    int CompareTo(const HighscoreEntry& other) const { return (other.score > score) - (other.score < score); }
    bool operator<(const HighscoreEntry& other) const { return CompareTo(other) < 0; }
};
