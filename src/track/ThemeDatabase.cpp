#include "track/ThemeDatabase.h"

#include "platform/core/Log.h"
#include "track/MusicPlayer.h"
#include "track/ThemeData.h"

std::unique_ptr<std::vector<std::shared_ptr<ThemeData>>> ThemeDatabase::themeDataList;
std::map<std::string, ThemeData*> ThemeDatabase::s_ByName;
bool ThemeDatabase::m_Loaded = false;

platform::Routine ThemeDatabase::LoadDatabase() {
    co_await platform::NextPhysicsStep{};
    if (themeDataList) co_return;
    themeDataList = std::make_unique<std::vector<std::shared_ptr<ThemeData>>>();
    MusicPlayer* music = MusicPlayer::instance();
    if (music) {
        for (const std::shared_ptr<ThemeData>& theme : music->_themeData) {
            if (!theme) continue;
            // A second theme of the same name would be unreachable: keep the first and say so.
            if (!s_ByName.emplace(theme->themeName, theme.get()).second) {
                platform::Log::Error("Two themes are named \"{}\"; the second is left out", theme->themeName);
                continue;
            }
            themeDataList->push_back(theme);
        }
    }
    m_Loaded = true;
}

ThemeData* ThemeDatabase::GetThemeData(const std::string& type) {
    if (!themeDataList) return nullptr;
    auto it = s_ByName.find(type);
    return it == s_ByName.end() ? nullptr : it->second;
}

void ThemeDatabase::DiscardCatalogue() {
    themeDataList.reset();
    s_ByName.clear();
    m_Loaded = false;
}
