/*
 * Stores the settings as a checksummed JSON document and keeps the previous one as a backup.
 * `Save` writes and syncs a temporary file, makes the current main file the backup, renames the
 * temporary file over the main one and syncs the folder, in that order, so that an interruption
 * between steps leaves a complete file to read. `Load` tries the main file, then the backup, and
 * moves aside whichever it can't use. `Encode` and `Decode` must stay mirror images, because the
 * checksum is recomputed from the parsed entries.
 */
#include "settings/SettingsFile.h"

#include "core/FloatText.h"

#include "core/Log.h"
#include "settings/Json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <set>

namespace platform {

namespace {

// `Encode` writes both and `Decode` wants them exactly: a file with another format or version is
// refused and moved aside, so raising the version drops existing settings unless `Decode` learns
// to read the old one.
constexpr const char* k_Format = "vontels-runner settings";
constexpr int k_Version = 1;

// Rebuilds each code point and refuses stray or missing continuation bytes, overlong forms,
// surrogates and codes above 0x10FFFF. The bytes E2 82 AC, for example, start as 0x2, become 0x82
// and then 0x20AC, which is above the three-byte minimum of 0x800.
bool IsValidUtf8(std::string_view text) {
    // Indexed by the number of continuation bytes: the smallest code that needs that many. C0 80
    // decodes to 0, below 0x80, and is refused as overlong.
    static const uint32_t k_Minimum[] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        size_t extra;
        uint32_t code;
        if (byte < 0x80) {
            ++i;
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            extra = 1;
            code = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            extra = 2;
            code = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            extra = 3;
            code = byte & 0x07;
        } else {
            return false;
        }
        // `i + extra` is the last byte of the sequence, so reaching the size means that the text
        // ends inside it.
        if (i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < k_Minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string ToHex(std::string_view bytes) {
    static const char* k_Digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // A plain char may be negative, which would index outside the digits.
        auto byte = static_cast<unsigned char>(c);
        hex.push_back(k_Digits[byte >> 4]);
        hex.push_back(k_Digits[byte & 0xF]);
    }
    return hex;
}

// Reads back what `ToHex` writes, so capital digits are refused; 4a gives 4 * 16 + 10 = 74. After
// a failure `bytes` may hold the part read so far.
bool FromHex(std::string_view hex, std::string& bytes) {
    if (hex.size() % 2 != 0) return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = digit(hex[i]);
        int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

// Strings that are not UTF-8 have no JSON form: they are stored as hex under "<name>Hex".
void PutString(Json::Value& entry, const std::string& name, const std::string& text) {
    if (IsValidUtf8(text)) {
        entry[name] = text;
    } else {
        entry[name + "Hex"] = ToHex(text);
    }
}

// Undoes `PutString`: the hex member is tried only when the plain one is missing or not a string.
bool GetString(const Json::Value& entry, const std::string& name, std::string& text) {
    if (Json::Read(entry, name, text)) return true;
    std::string hex;
    return Json::Read(entry, name + "Hex", hex) && FromHex(hex, text);
}

// A 64-bit FNV-1a hash of the entries' compact text, padded to 16 hex digits. The indentation of
// the file does not count, but the order of the entries and of their members does.
std::string Checksum(const Json::Value& entries) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : Json::Write(entries)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return fmt::format("{:016x}", hash);
}

// JSON has no numbers for these values, and `Json::Float` would make them null, which
// `DecodeFloat` refuses; as words they can be read back.
Json::Value EncodeFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return Json::Float(value);
}

bool DecodeFloat(const Json::Value& value, float& out) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") out = std::numeric_limits<float>::quiet_NaN();
        else if (text == "Infinity") out = std::numeric_limits<float>::infinity();
        else if (text == "-Infinity") out = -std::numeric_limits<float>::infinity();
        else return false;
        return true;
    }
    if (!value.is_number()) return false;
    return FloatFromDouble(value.get<double>(), out);
}

bool DecodeEntry(const Json::Value& entry, std::pair<std::string, SettingValue>& out) {
    std::string type;
    if (!entry.is_object() || !GetString(entry, "key", out.first) || !Json::Read(entry, "type", type)) return false;
    // This may be the end iterator, since a string stored as hex has no `value` member; each
    // branch makes its own check before using it.
    auto value = entry.find("value");
    if (type == "int") {
        int32_t number = 0;
        // The read succeeds only when `value` exists, which makes the dereference after it valid.
        // It would take 5.0 as 5; the second test refuses that, as `Encode` writes ints without a
        // fraction.
        if (!Json::Read(entry, "value", number) || !value->is_number_integer()) return false;
        out.second = SettingValue::Int(number);
    } else if (type == "float") {
        float number = 0.0f;
        if (value == entry.end() || !DecodeFloat(*value, number)) return false;
        out.second = SettingValue::Float(number);
    } else if (type == "string") {
        std::string text;
        if (!GetString(entry, "value", text)) return false;
        out.second = SettingValue::String(std::move(text));
    } else {
        return false;
    }
    return true;
}

// Local time to the second, so two calls can give the same text and `MoveAside` has to tell such
// names apart.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// Goes on after partial writes and interruptions. On false, errno still holds the reason, which
// `Save` logs.
bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

const char* KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The whole text of a regular file of at most `limit` bytes; false, and why, for anything else. Opened
// without blocking, so that a named pipe cannot stall the start.
bool ReadRegularFile(const std::filesystem::path& path, uintmax_t limit, std::string& text, std::string& reason) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::string("it can't be opened: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file that is checked is the one that is read.
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!regular) {
        reason = std::string("it is ") + KindOfFile(info.st_mode) + ", not a saved game";
    } else if (static_cast<uintmax_t>(info.st_size) > limit) {
        reason = fmt::format("it is {} bytes, far more than any saved game", info.st_size);
        regular = false;
    }
    text.clear();
    // A file that grows while it is read is cut off one byte past the limit.
    char buffer[65536];
    // `regular` doubles as the result: a failed check above skips the loop, and each path still
    // reaches the close below.
    while (regular) {
        ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::string("it can't be read: ") + std::strerror(errno);
            regular = false;
        } else if (n == 0) {
            break;
        } else if (text.append(buffer, static_cast<size_t>(n)).size() > limit) {
            reason = "it grew beyond any saved game while it was read";
            regular = false;
        }
    }
    ::close(fd);
    return regular;
}

// Whether anything (a file, a folder, a link even to nothing) stands at `path`.
bool Occupied(const std::filesystem::path& path) {
    std::error_code error;
    // The link itself is examined, so a dangling one counts as present. A lookup that fails for a
    // reason other than a missing path answers false.
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found && !error;
}

} // namespace

// These words are stored as each entry's `type` and compared in `DecodeEntry`; changing one makes
// existing files unreadable.
const char* SettingTypeName(SettingValue::Type type) {
    switch (type) {
    case SettingValue::Type::Int: return "int";
    case SettingValue::Type::Float: return "float";
    case SettingValue::Type::String: return "string";
    }
    return "int";
}

bool SettingValue::operator==(const SettingValue& other) const {
    if (type != other.type) return false;
    switch (type) {
    case Type::Int: return intValue == other.intValue;
    case Type::Float:
        // Equal bits make a NaN equal to itself, which == alone denies; the second test makes 0.0
        // equal to -0.0, whose bits differ.
        return std::memcmp(&floatValue, &other.floatValue, sizeof(float)) == 0 ||
               (floatValue == other.floatValue && !std::isnan(floatValue));
    case Type::String: return stringValue == other.stringValue;
    }
    return false;
}

// A null `sync` falls back to fsync; any other call takes its place for the file and the folder
// alike.
SettingsFile::SettingsFile(std::filesystem::path path, SyncCall sync)
    : m_Path(std::move(path)), m_Sync(sync ? sync : ::fsync) {}

std::string SettingsFile::ChecksumOf(const Json::Value& entries) { return Checksum(entries); }

std::filesystem::path SettingsFile::BackupPath() const { return m_Path.string() + ".bak"; }

std::string SettingsFile::Encode(const SettingEntries& entries) {
    Json::Value list = Json::Value::array();
    for (const auto& [key, value] : entries) {
        Json::Value entry = Json::Value::object();
        PutString(entry, "key", key);
        entry["type"] = SettingTypeName(value.type);
        switch (value.type) {
        case SettingValue::Type::Int: entry["value"] = value.intValue; break;
        case SettingValue::Type::Float: entry["value"] = EncodeFloat(value.floatValue); break;
        case SettingValue::Type::String: PutString(entry, "value", value.stringValue); break;
        }
        list.push_back(std::move(entry));
    }
    Json::Value document = Json::Value::object();
    document["format"] = k_Format;
    document["version"] = k_Version;
    // Must be taken before the next line moves the list away.
    document["checksum"] = Checksum(list);
    document["entries"] = std::move(list);
    // Indented by one space per level. This dump throws on invalid UTF-8, which can't reach it
    // because `PutString` has turned such text into hex.
    return document.dump(1) + "\n";
}

// Checks from the outside in: JSON, format, version, shape, checksum, then each entry. `entries`
// is untouched until the checksum matches, but a bad entry leaves it partly filled, so it must not
// be used after false.
bool SettingsFile::Decode(const std::string& text, SettingEntries& entries, std::string& reason) {
    std::string error;
    std::optional<Json::Value> document = Json::Parse(text, &error);
    if (document && !document->is_object()) error = "the text is not a JSON object";
    if (!document || !document->is_object()) {
        reason = error + " (truncated or damaged)";
        return false;
    }
    std::string format;
    std::string checksum;
    int32_t version = 0;
    if (!Json::Read(*document, "format", format) || format != k_Format) {
        reason = "it is not a settings file of this game";
        return false;
    }
    if (!Json::Read(*document, "version", version) || version != k_Version) {
        reason = "its format version is not one this build reads";
        return false;
    }
    auto list = document->find("entries");
    if (list == document->end() || !list->is_array() || !Json::Read(*document, "checksum", checksum)) {
        reason = "it has no entries or no checksum";
        return false;
    }
    // The parsed list is written out again to be hashed, so floats, strings and member order have
    // to survive the round trip unchanged.
    if (Checksum(*list) != checksum) {
        reason = "its checksum does not match its contents";
        return false;
    }
    entries.clear();
    std::set<std::string> seen;
    for (const Json::Value& item : *list) {
        std::pair<std::string, SettingValue> entry;
        if (!DecodeEntry(item, entry) || !seen.insert(entry.first).second) {
            reason = "an entry is malformed or repeated";
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

// Whatever the failure, even a file that can't be opened, the file is moved aside; this also keeps
// a later `Save` from making it the backup.
bool SettingsFile::ReadFile(const std::filesystem::path& path, SettingEntries& entries) const {
    std::string text;
    std::string reason;
    if (!ReadRegularFile(path, k_MaxFileSize, text, reason) || !Decode(text, entries, reason)) {
        Log::Error("The settings file {} can't be used: {}", path.string(), reason);
        MoveAside(path);
        return false;
    }
    return true;
}

void SettingsFile::MoveAside(const std::filesystem::path& path) const {
    std::error_code error;
    std::filesystem::path aside;
    // A rename would replace a damaged file kept earlier in the same second, so names are tried
    // until one is free: first without a number, then with -1, -2 and so on.
    for (int attempt = 0;; ++attempt) {
        aside = path.string() + ".damaged-" + Timestamp() + (attempt ? "-" + std::to_string(attempt) : "");
        if (!Occupied(aside)) break;
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        Log::Error("The damaged settings file {} could not be moved aside: {}", path.string(), error.message());
    } else {
        Log::Warning("The damaged settings file was kept as {}", aside.string());
    }
}

SettingsFile::LoadResult SettingsFile::Load() const {
    LoadResult result;
    std::error_code error;
    // Left by a save that was cut short before its rename; it may be incomplete and is never read.
    std::filesystem::remove(m_Path.string() + ".tmp", error);
    // A dangling link counts as occupied, so it is reported and moved aside instead of passing for
    // a first start.
    if (Occupied(m_Path)) {
        if (ReadFile(m_Path, result.entries)) {
            result.source = Source::Main;
            return result;
        }
    }
    std::filesystem::path backup = BackupPath();
    if (Occupied(backup)) {
        if (ReadFile(backup, result.entries)) {
            Log::Warning("The settings were restored from the backup {}", backup.string());
            result.source = Source::Backup;
            return result;
        }
    }
    // A failed `Decode` may have left some entries behind.
    result.entries.clear();
    return result;
}

bool SettingsFile::Save(const SettingEntries& entries) const {
    std::error_code error;
    std::filesystem::path directory = m_Path.parent_path();
    if (!directory.empty()) std::filesystem::create_directories(directory, error);
    std::string text = Encode(entries);
    std::string temporary = m_Path.string() + ".tmp";

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("The settings can't be written to {}: {}", temporary, std::strerror(errno));
        return false;
    }
    // The contents must be on disk before the rename, or a power loss could leave the main name on
    // an incomplete file.
    bool written = WriteAll(fd, text) && m_Sync(fd) == 0;
    // Kept at once, since close and unlink may change errno.
    int writeErrno = errno;
    ::close(fd);
    if (!written) {
        Log::Error("The settings could not be written to disk: {}", std::strerror(writeErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    // Has to come before the rename, while the main path still holds the previous settings, and
    // after the new file is complete.
    RefreshBackup();
    if (::rename(temporary.c_str(), m_Path.c_str()) != 0) {
        Log::Error("The settings file {} could not be replaced: {}", m_Path.string(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename is sure to outlast a power loss only once the folder is synced. False from here
    // does not mean that the old settings are still in place: the new file has already taken over.
    return SyncDirectory(directory.empty() ? std::filesystem::path(".") : directory);
}

void SettingsFile::RefreshBackup() const {
    // The file being replaced was good (it was read or written by us): it becomes the backup. A hard
    // link keeps the main file in place the whole time.
    std::error_code error;
    // On a first save, or after a damaged main file was moved aside, there is nothing to keep and
    // an existing backup stays.
    if (!std::filesystem::is_regular_file(m_Path, error)) return;
    // A link can't replace an existing name, so it is made under a staging name and renamed over
    // the backup. A leftover staging file has to go first, or the link would fail.
    std::string staged = BackupPath().string() + ".new";
    ::unlink(staged.c_str());
    if (::link(m_Path.c_str(), staged.c_str()) == 0) {
        std::filesystem::rename(staged, BackupPath(), error);
        if (error) ::unlink(staged.c_str());
    } else {
        // Where no hard link can be made, as on file systems without them, the backup is a copy.
        std::filesystem::copy_file(m_Path, BackupPath(), std::filesystem::copy_options::overwrite_existing, error);
    }
    // The save goes on: the main file is what counts, and the old backup stays as it was.
    if (error) Log::Warning("The backup {} could not be refreshed: {}", BackupPath().string(), error.message());
}

bool SettingsFile::SyncDirectory(const std::filesystem::path& directory) const {
    // A folder can't be opened for writing, but a read-only descriptor is enough to sync it.
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // EINVAL: a file system that has nothing to sync for folders.
    bool synced = fd >= 0 && (m_Sync(fd) == 0 || errno == EINVAL);
    int syncErrno = errno;
    if (fd >= 0) ::close(fd);
    if (!synced) {
        Log::Error("The settings were written but the folder {} could not be synced to disk: {}", directory.string(),
                   std::strerror(syncErrno));
    }
    return synced;
}

} // namespace platform
