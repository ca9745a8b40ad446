#pragma once

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "session/GameSession.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// What the character and theme catalogues share: a list of `Entry` (a handle of an `Item`) by name,
// built once per game session from the music player's list. Each catalogue is its own instance of the
// template, so the game session keeps one of each.
template <class Item, class Entry>
class NamedCatalogue {
public:
    // The catalogue in the order of the source list; none until built.
    static const std::vector<Entry>* List() {
        const NamedCatalogue* held = Held();
        return held ? held->m_List.get() : nullptr;
    }
    static bool Loaded() {
        const NamedCatalogue* held = Held();
        return held && held->m_Loaded;
    }
    // The item of that exact name, or none (also before the catalogue is built).
    static Item* Find(const std::string& name) {
        const NamedCatalogue* held = Held();
        if (!held || !held->m_List) return nullptr;
        auto it = held->m_ByName.find(name);
        return it == held->m_ByName.end() ? nullptr : ItemOf(it->second);
    }
    // Builds the game session's catalogue from `source` (none: an empty one) unless it is built. Entries
    // that are none are skipped; a second entry of a name would be unreachable: the first is kept and
    // the error names the `items`.
    template <class NameOf>
    static void Build(const std::vector<Entry>* source, NameOf nameOf, const char* items) {
        GameSession* session = GameSession::Ensure();
        if (!session) return;
        NamedCatalogue& held = session->Get<NamedCatalogue>();
        if (held.m_List) return;
        held.m_List = std::make_unique<std::vector<Entry>>();
        static const std::vector<Entry> none;
        for (const Entry& entry : source ? *source : none) {
            Item* item = ItemOf(entry);
            if (!item) continue;
            const std::string& name = nameOf(*item);
            if (!held.m_ByName.emplace(name, entry).second) {
                platform::Log::Error("Two {} are named \"{}\"; the second is left out", items, name);
                continue;
            }
            held.m_List->push_back(entry);
        }
        held.m_Loaded = true;
    }

private:
    static Item* ItemOf(const platform::Ref<Item>& entry) { return entry.Get(); }
    static Item* ItemOf(const std::shared_ptr<Item>& entry) { return entry.get(); }
    static const NamedCatalogue* Held() {
        GameSession* session = GameSession::Current();
        return session ? session->Find<NamedCatalogue>() : nullptr;
    }

    std::unique_ptr<std::vector<Entry>> m_List;
    std::map<std::string, Entry> m_ByName;
    bool m_Loaded = false;
};
