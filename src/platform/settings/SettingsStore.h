#pragma once

#include "core/EngineSystem.h"
#include "settings/SettingsFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// The key-value settings store of the player's preferences and progress: int, float and string values
// under string keys, in the order keys were first written. Changes stay in memory until Flush, which
// writes the whole store durably. Without a file (empty path) it lives in memory only.
class SettingsStore final : public EngineSystem {
public:
    explicit SettingsStore(std::filesystem::path file = {});

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // A key that DeleteAllUnprotected leaves in place, with its value: what must outlive a player
    // deleting their data, such as a purchase paid for and not yet credited. Kept by this store.
    void ProtectKey(std::string key);
    bool IsProtected(std::string_view key) const;
    // Deletes every key that is not protected.
    void DeleteAllUnprotected();

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    // The stored value, or `fallback` when the key is missing or holds another type.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    std::optional<SettingValue::Type> TypeOf(std::string_view key) const;

    const SettingEntries& Entries() const { return m_Entries; }
    // Writes the store to disk; false (and a log line) when that failed. In the browser the write then
    // goes on to its storage in the background (DurableStorage).
    bool Flush();
    // The same, and `saved` is told whether the store is now complete in storage: at once on the
    // desktop; in the browser once its storage holds it. What must not be said before the save is
    // durable (a purchase consumed) waits for it.
    void Flush(std::function<void(bool saved)> saved);
    bool HasUnflushedChanges() const { return m_Dirty; }
    const SettingsFile* File() const { return m_File.get(); }

    void OnShutdown(Engine&) override;

private:
    bool Save();
    void Set(std::string_view key, SettingValue value);
    const SettingValue* Lookup(std::string_view key) const;
    void Reindex();

    std::unique_ptr<SettingsFile> m_File;
    SettingEntries m_Entries;
    std::unordered_map<std::string, size_t> m_Index;
    std::vector<std::string> m_Protected;
    bool m_Dirty = false;
};

} // namespace platform
