/*
 * Keeps the settings as an ordered list with an index from key to list position, so lookups are
 * quick while the written order stays stable. Setters and deletions change memory and mark the
 * store dirty; a flush writes the whole list and clears the mark, and shutdown flushes if it is
 * still set. Code that moves entries must rebuild the index.
 */
#include "settings/SettingsStore.h"

#include "core/Log.h"
#include "settings/DurableStorage.h"

#include <algorithm>

namespace platform {

SettingsStore::SettingsStore(std::filesystem::path file) {
    if (file.empty()) return;
    m_File = std::make_unique<SettingsFile>(std::move(file));
    m_Entries = m_File->Load().entries;
    Reindex();
}

// If a key occurs twice in the entries, emplace keeps the first position, so lookups see the first
// value.
void SettingsStore::Reindex() {
    m_Index.clear();
    for (size_t i = 0; i < m_Entries.size(); ++i) m_Index.emplace(m_Entries[i].first, i);
}

// The pointer leads into m_Entries, so it must not be kept across a change to the store.
const SettingValue* SettingsStore::Lookup(std::string_view key) const {
    auto it = m_Index.find(std::string(key));
    return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
}

bool SettingsStore::HasKey(std::string_view key) const { return Lookup(key) != nullptr; }

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = m_Index.find(std::string(key));
    if (it == m_Index.end()) return;
    m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Erasing shifts the later entries: with a, b, c, deleting a moves b from position 1 to 0, so
    // the old positions would be wrong.
    Reindex();
    m_Dirty = true;
}

void SettingsStore::DeleteAll() {
    m_Entries.clear();
    m_Index.clear();
    m_Dirty = true;
}

// The list of protected keys is not part of the saved entries, so keys must be protected again
// after each start.
void SettingsStore::ProtectKey(std::string key) {
    if (!IsProtected(key)) m_Protected.push_back(std::move(key));
}

bool SettingsStore::IsProtected(std::string_view key) const {
    return std::find(m_Protected.begin(), m_Protected.end(), key) != m_Protected.end();
}

void SettingsStore::DeleteAllUnprotected() {
    std::erase_if(m_Entries, [this](const auto& entry) { return !IsProtected(entry.first); });
    Reindex();
    m_Dirty = true;
}

// An existing key keeps its place in the order, though its value and type may change. Setting an
// equal value still marks the store dirty.
void SettingsStore::Set(std::string_view key, SettingValue value) {
    m_Dirty = true;
    auto it = m_Index.find(std::string(key));
    if (it != m_Index.end()) {
        m_Entries[it->second].second = std::move(value);
        return;
    }
    // The size before the append is the position the new entry will get, so the index is filled
    // first.
    m_Index.emplace(std::string(key), m_Entries.size());
    m_Entries.emplace_back(std::string(key), std::move(value));
}

void SettingsStore::SetInt(std::string_view key, int32_t value) { Set(key, SettingValue::Int(value)); }

void SettingsStore::SetFloat(std::string_view key, float value) { Set(key, SettingValue::Float(value)); }

void SettingsStore::SetString(std::string_view key, std::string value) {
    Set(key, SettingValue::String(std::move(value)));
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
    const SettingValue* value = Lookup(key);
    // Types are not converted: a key stored as a float gives the fallback here, even if it holds
    // 3.0.
    return value && value->type == SettingValue::Type::Int ? value->intValue : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const SettingValue* value = Lookup(key);
    return value && value->type == SettingValue::Type::Float ? value->floatValue : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string fallback) const {
    const SettingValue* value = Lookup(key);
    return value && value->type == SettingValue::Type::String ? value->stringValue : fallback;
}

std::optional<SettingValue::Type> SettingsStore::TypeOf(std::string_view key) const {
    const SettingValue* value = Lookup(key);
    if (!value) return std::nullopt;
    return value->type;
}

bool SettingsStore::Save() {
    if (!m_File) {
        m_Dirty = false;
        return true;
    }
    // A failed save leaves the dirty mark, so shutdown tries once more.
    if (!m_File->Save(m_Entries)) return false;
    m_Dirty = false;
    return true;
}

bool SettingsStore::Flush() {
    if (!Save()) return false;
    if (m_File) DurableStorage::Flush();
    return true;
}

// `saved` must hold a callable, as it is invoked without a check on the failed and memory-only
// paths.
void SettingsStore::Flush(std::function<void(bool saved)> saved) {
    if (!Save()) {
        saved(false);
    } else if (!m_File) {
        saved(true);
    } else {
        DurableStorage::Flush(std::move(saved));
    }
}

void SettingsStore::OnShutdown(Engine&) {
    if (m_Dirty) Flush();
}

} // namespace platform
