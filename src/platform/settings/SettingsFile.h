#pragma once

#include "settings/SettingValue.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using SettingEntries = std::vector<std::pair<std::string, SettingValue>>;

// The settings store on disk: a JSON file with a checksum, written durably (temporary file flushed
// to disk, the previous good file kept as a backup, rename, directory sync). Reading falls back to
// the backup when the main file is damaged, and moves every damaged file aside instead of deleting it.
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path);

    enum class Source { None, Main, Backup };
    struct LoadResult {
        SettingEntries entries;
        Source source = Source::None;
    };

    // Never fails: what cannot be read is reported in the log and kept aside.
    LoadResult Load() const;
    // False, with a log line, when the file could not be written; the previous file is then intact.
    bool Save(const SettingEntries& entries) const;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path BackupPath() const;

    static std::string Encode(const SettingEntries& entries);
    // False with a reason when the text is not a complete, intact settings file.
    static bool Decode(const std::string& text, SettingEntries& entries, std::string& reason);

private:
    bool ReadFile(const std::filesystem::path& path, SettingEntries& entries) const;
    void MoveAside(const std::filesystem::path& path) const;

    std::filesystem::path m_Path;
};

} // namespace platform
