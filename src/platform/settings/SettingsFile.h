#pragma once

#include "settings/Json.h"
#include "settings/SettingValue.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using SettingEntries = std::vector<std::pair<std::string, SettingValue>>;

// The settings store on disk: a JSON file with a checksum, written durably (temporary file flushed
// to disk, the previous good file kept as a backup, rename, directory sync). Reading falls back to
// the backup when the main file is damaged, and moves every damaged file aside instead of deleting it.
// Only regular files of at most k_MaxFileSize bytes are read: a pipe, a device, a folder or a huge
// file in the save's place is damage like any other.
class SettingsFile {
public:
    // A real save is a few kilobytes.
    static constexpr uintmax_t k_MaxFileSize = 16u << 20;
    // Flushes a file or folder to disk, as fsync(2) does: 0, or -1 with errno set.
    using SyncCall = int (*)(int fd);

    // `sync` is fsync unless a test needs a disk that fails.
    explicit SettingsFile(std::filesystem::path path, SyncCall sync = nullptr);

    enum class Source { None, Main, Backup };
    struct LoadResult {
        SettingEntries entries;
        Source source = Source::None;
    };

    // Never fails: what cannot be read is reported in the log and kept aside.
    LoadResult Load() const;
    // False, with a log line, when the file could not be written or not made durable (the folder
    // could not be synced); the previous file is then intact, or the new one is in place but may not
    // survive a power cut.
    bool Save(const SettingEntries& entries) const;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path BackupPath() const;

    static std::string Encode(const SettingEntries& entries);
    // The checksum that a file with this "entries" array carries.
    static std::string ChecksumOf(const Json::Value& entries);
    // False with a reason when the text is not a complete, intact settings file.
    static bool Decode(const std::string& text, SettingEntries& entries, std::string& reason);

private:
    bool ReadFile(const std::filesystem::path& path, SettingEntries& entries) const;
    void MoveAside(const std::filesystem::path& path) const;
    void RefreshBackup() const;
    bool SyncDirectory(const std::filesystem::path& directory) const;

    std::filesystem::path m_Path;
    SyncCall m_Sync;
};

} // namespace platform
