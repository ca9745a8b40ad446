/*
 * Locates installed folders by resolving the running executable through /proc/self/exe and joining
 * a relative path fixed at compile time to its folder; a failed lookup becomes an empty path that
 * Beside passes on.
 */
#include "app/ProgramFiles.h"

namespace app {

std::filesystem::path ProgramFiles::Program() {
    std::error_code code;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", code);
    return code ? std::filesystem::path() : program;
}

std::filesystem::path ProgramFiles::DataFolder() { return Beside(Program(), VR_DATA_FROM_PROGRAM); }

std::filesystem::path ProgramFiles::DocumentationFolder() { return Beside(Program(), VR_DOCS_FROM_PROGRAM); }

std::filesystem::path ProgramFiles::Beside(const std::filesystem::path& program, const std::filesystem::path& relative) {
    if (program.empty()) return {};
    // Normalised as text: /opt/bin/game with ../share gives /opt/share.
    std::filesystem::path folder = (program.parent_path() / relative).lexically_normal();
    std::error_code code;
    return std::filesystem::is_directory(folder, code) ? folder : std::filesystem::path();
}

} // namespace app
