#pragma once

#include <filesystem>

namespace app {

// The files an installed program ships with (its font, its documentation), found from where the
// program itself lies, so that an install under any prefix works and nothing is read from the source
// tree. A program in a build folder has none beside it and uses the system's.
class ProgramFiles {
public:
    // The running program's own file, links resolved; empty when the system can't say.
    static std::filesystem::path Program();
    // <prefix>/share/vontels-runner of an installed program; empty when there is none.
    static std::filesystem::path DataFolder();
    // <prefix>/share/doc/vontels-runner of an installed program; empty when there is none.
    static std::filesystem::path DocumentationFolder();
    // The folder at `relative` from the folder of `program`, when it exists; empty otherwise.
    static std::filesystem::path Beside(const std::filesystem::path& program, const std::filesystem::path& relative);
};

} // namespace app
