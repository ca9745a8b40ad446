/*
 * Moves whole files between memory and disk, turning a failed system call into a readable reason.
 * Both ways of writing make the folders first and share one write loop; they differ in whether the
 * bytes go straight into the target or into a synced neighbour that is then renamed. Callers get
 * false and the reason in `error`.
 */
#include "settings/DataFile.h"

#include "settings/DurableStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace {

std::string Reason(const std::filesystem::path& path, const char* what, int code) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(code);
}

bool MakeFolders(const std::filesystem::path& path, std::string& error) {
    // A bare file name such as "a.txt" has no folder to make.
    if (!path.has_parent_path()) return true;
    std::error_code code;
    std::filesystem::create_directories(path.parent_path(), code);
    if (code) {
        error = "can't make the folder " + path.parent_path().string() + ": " + code.message();
        return false;
    }
    return true;
}

// Writes every byte to `path` and makes it reach the disk; `flags` choose how the file is opened.
bool WriteTo(const std::filesystem::path& path, std::string_view bytes, int flags, bool sync, std::string& error) {
    int fd = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason(path, "can't open", errno);
        return false;
    }
    // One write may take only part of the bytes: of 10, a first call that takes 6 leaves 4 for the
    // next round, starting at offset 6.
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) continue;
        // A step of 0 sets no errno, so it is reported as a full disk; retrying it could loop
        // forever.
        if (step <= 0) {
            error = Reason(path, "can't write", step < 0 ? errno : ENOSPC);
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(step);
    }
    // EINVAL means the descriptor does not support syncing, which is not counted as a failed
    // write.
    if (sync && ::fsync(fd) != 0 && errno != EINVAL) {
        error = Reason(path, "can't flush", errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = Reason(path, "can't close", errno);
        return false;
    }
    return true;
}

} // namespace

bool DataFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    return MakeFolders(path, error) && WriteTo(path, bytes, O_CREAT | O_TRUNC, false, error);
}

bool DataFile::Replace(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    if (!MakeFolders(path, error)) return false;
    // The temporary file sits in the target's folder, so the rename stays within one file system
    // and swaps the file in a single step.
    std::filesystem::path temporary = path.string() + ".tmp";
    if (!WriteTo(temporary, bytes, O_CREAT | O_TRUNC, true, error)) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Reason(path, "can't replace", errno);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    DurableStorage::Flush();
    return true;
}

bool DataFile::Read(const std::filesystem::path& path, std::string& bytes, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = Reason(path, "can't open", errno);
        return false;
    }
    std::ostringstream text;
    // An empty file sets the fail flag on `text`, not on `file`, so it reads as success with empty
    // bytes.
    text << file.rdbuf();
    if (file.bad()) {
        error = "can't read " + path.string();
        return false;
    }
    bytes = text.str();
    return true;
}

} // namespace platform
