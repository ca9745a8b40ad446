#include "track/ThemeDatabase.h"

#include "platform/core/Log.h"
#include "session/GameSession.h"
#include "track/MusicPlayer.h"
#include "track/ThemeData.h"

const ThemeDatabase::Catalogue* ThemeDatabase::Held() {
    GameSession* session = GameSession::Current();
    return session ? session->Find<Catalogue>() : nullptr;
}

const std::vector<std::shared_ptr<ThemeData>>* ThemeDatabase::dictionnary() {
    const Catalogue* held = Held();
    return held ? held->themeDataList.get() : nullptr;
}

bool ThemeDatabase::loaded() {
    const Catalogue* held = Held();
    return held && held->m_Loaded;
}

platform::Routine ThemeDatabase::LoadDatabase() {
    co_await platform::NextPhysicsStep{};
    GameSession* session = GameSession::Ensure();
    if (!session) co_return;
    auto& [themeDataList, s_ByName, m_Loaded] = session->Get<Catalogue>();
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
    const Catalogue* held = Held();
    if (!held || !held->themeDataList) return nullptr;
    auto it = held->s_ByName.find(type);
    return it == held->s_ByName.end() ? nullptr : it->second;
}
